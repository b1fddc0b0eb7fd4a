#include "core/config_forms.h"

#include <algorithm>


#include <optional>

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "core/globals.h"
#include "platform/vb/vb_convert.h"

namespace qb {

bool gImagesVisible = true;
QStringList gImageSizeStoryType;
QList<int> gImageSize;
StoryTypesField gStoryTypesField;
QList<StoryTypeEntry> gStoryTypes;
QStringList lstAllCaps;
QStringList lstMinImages;
QStringList lstMaxImages;
std::array<QList<CharacterLimits>, kStoryPartCount> lstNumberOfChars;

namespace {

// A whole 32-bit number: a number text rounded half to even; nothing for an empty text, a text
// that is not a number, or a value beyond 32 bits.
std::optional<int> WholeNumber(const QString& text) {
    if (!IsNumeric(text)) return std::nullopt;
    bool overflow = false;
    const qint32 value = CLng(Val(text), &overflow);
    if (overflow) return std::nullopt;
    return value;
}

// The leading number of the text, rounded into 32 bits; 0 when there is none or it does not fit.
int LeadingNumber(const QString& text) {
    bool overflow = false;
    const qint32 value = CLng(Val(text), &overflow);
    return overflow ? 0 : value;
}

// The image count of MaxImages: its leading number as a 16-bit count, 0 when it does not fit.
int ImageCount(const QString& maxImages) {
    bool overflow = false;
    const qint16 value = CInt(Val(maxImages), &overflow);
    return overflow ? 0 : value;
}

// "min-max": the least as written before the first "-", the most converted after it.
CharacterLimits ReadCharacterLimits(const QString& limits) {
    const qsizetype dash = limits.indexOf(u'-');
    if (dash < 0) return {};
    return {limits.left(dash), WholeNumber(limits.mid(dash + 1)).value_or(0)};
}

StoryTypesField ReadFormsField(const XmlNode& forms) {
    StoryTypesField field;
    field.present = true;
    field.caption = AttributeText(forms, QStringLiteral("Name"));
    field.shown = AttributeText(forms, QStringLiteral("Visible")) != u"false";
    field.widthTwips = ListWidthFromText(AttributeText(forms, QStringLiteral("Width")));
    field.mandatory = AttributeText(forms, QStringLiteral("Mandatory")) == u"true";
    return field;
}

void AppendImageSizes(const XmlNode& form, const QString& typeName, int imageCount) {
    for (int n = 1; n <= imageCount; ++n) {
        const QString size = AttributeText(form, QStringLiteral("ImageSize") + QString::number(n));
        if (size.isEmpty()) continue;
        gImageSizeStoryType.append(typeName);
        gImageSize.append(LeadingNumber(size));
    }
}

void ReadForm(const XmlNode& form) {
    const QString name = AttributeText(form, QStringLiteral("Name"));
    gStoryTypes.append({name, WholeNumber(AttributeText(form, QStringLiteral("TextBoxes"))).value_or(0)});
    lstAllCaps.append(AttributeText(form, QStringLiteral("AllCaps")));
    lstMinImages.append(AttributeTextOr(form, QStringLiteral("MinImages"), QStringLiteral("0")));
    const QString maxImages = AttributeTextOr(form, QStringLiteral("MaxImages"), QStringLiteral("-1"));
    lstMaxImages.append(maxImages);
    for (int part = 0; part < kStoryPartCount; ++part) {
        lstNumberOfChars[part].append(
            ReadCharacterLimits(AttributeText(form, QStringLiteral("NumberOfChars") + QString::number(part + 1))));
    }
    AppendImageSizes(form, name, ImageCount(maxImages));
}

void ClearStoryTypeTables() {
    gStoryTypesField = StoryTypesField();
    gStoryTypes.clear();
    for (QStringList* list : {&lstAllCaps, &lstMinImages, &lstMaxImages}) list->clear();
    for (QList<CharacterLimits>& list : lstNumberOfChars) list.clear();
}

}  // namespace

void ParseForms(const XmlNode& metadata) {
    ClearStoryTypeTables();
    gImageSizeStoryType = QStringList{QString()};
    gImageSize = QList<int>{0};
    gStoryTypeIndex = -1;
    gImagesVisible = true;  // the Interface section, read later, may turn the images view off

    const XmlNode forms = ChildElement(metadata, QStringLiteral("Forms"));
    if (forms.isNull()) return;
    gStoryTypesField = ReadFormsField(forms);

    const QList<XmlNode> types = ChildElements(forms, QStringLiteral("Form"));
    for (const XmlNode& form : types) ReadForm(form);
    if (types.isEmpty()) return;
    gStoryTypeIndex = 0;
}

void ResetFormSettings() {
    ClearStoryTypeTables();
    gImageSizeStoryType = QStringList{QString()};
    gImageSize = QList<int>{0};
}

// Entry 0 of the table holds nothing; a type's sizes follow each other in image order.
int SumImageSizesForStoryType(const QString& storyType, int imageCount) {
    const qsizetype upper = std::min(gImageSizeStoryType.size(), gImageSize.size()) - 1;
    int sum = 0;
    int k = 0;
    for (qsizetype i = 1; i <= upper; ++i) {
        if (gImageSizeStoryType.at(i) != storyType)
            continue;
        if (++k > imageCount)
            break;
        sum += gImageSize.at(i);
    }
    return sum;
}

}  // namespace qb
