#include "core/config_forms.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <optional>

#include "core/config_marks.h"
#include "core/config_reading.h"
#include "core/config_sections.h"
#include "core/globals.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "shell/frm_quillbox.h"
#include "texts/interface_texts.h"

namespace qb {

QStringList gImageSizeStoryType;
QList<int> gImageSize;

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

// The record's lists; all null without a main window.
struct StoryTypeLists {
    QLabel* label = nullptr;
    QComboBox* names = nullptr;
    QListWidget* allCaps = nullptr;
    QListWidget* minImages = nullptr;
    QListWidget* maxImages = nullptr;
    std::array<QListWidget*, kStoryPartCount> numberOfChars{};

    static StoryTypeLists OfMainWindow() {
        if (!HasMainWindow()) return {};
        frmQuillbox& w = MainWindow();
        return {w.lblStoryTypes, w.lstStoryTypes, w.lstAllCaps, w.lstMinImages, w.lstMaxImages, w.lstNumberOfChars};
    }

    void Clear() const {
        if (names == nullptr) return;
        names->clear();
        for (QListWidget* list : {allCaps, minImages, maxImages}) list->clear();
        for (QListWidget* list : numberOfChars) list->clear();
    }
};

void AddItem(QListWidget* list, const QString& text) {
    if (list != nullptr) list->addItem(text);
}

// "min-max": the least as written before the first "-", the most converted after it.
void AddCharacterLimits(QListWidget* list, const QString& limits) {
    if (list == nullptr) return;
    const qsizetype dash = limits.indexOf(u'-');
    if (dash < 0) {
        list->addItem(QString());
        return;
    }
    list->addItem(limits.left(dash));
    SetItemData(list, list->count() - 1, WholeNumber(limits.mid(dash + 1)).value_or(0));
}

void ReadFormsField(const StoryTypeLists& lists, const XmlNode& forms) {
    if (lists.names == nullptr) return;
    SetCaption(lists.label, AttributeText(forms, QStringLiteral("Name")));

    const bool shown = AttributeText(forms, QStringLiteral("Visible")) != u"false";
    SetShown(lists.label, shown);
    SetShown(lists.names, shown);
    SetTag(lists.names, shown ? QString() : JoinInvisibleMark(Tag(lists.names)));

    if (const std::optional<int> width = ListWidthFromText(AttributeText(forms, QStringLiteral("Width"))))
        SetWidthTwips(lists.names, *width);

    if (AttributeText(forms, QStringLiteral("Mandatory")) == u"true") SetTag(lists.label, kMandatoryMark);
}

void AppendImageSizes(const XmlNode& form, const QString& typeName, int imageCount) {
    for (int n = 1; n <= imageCount; ++n) {
        const QString size = AttributeText(form, QStringLiteral("ImageSize") + QString::number(n));
        if (size.isEmpty()) continue;
        gImageSizeStoryType.append(typeName);
        gImageSize.append(LeadingNumber(size));
    }
}

void ReadForm(const StoryTypeLists& lists, const XmlNode& form) {
    const QString name = AttributeText(form, QStringLiteral("Name"));
    if (lists.names != nullptr) {
        lists.names->addItem(name);
        SetItemData(lists.names, lists.names->count() - 1,
                    WholeNumber(AttributeText(form, QStringLiteral("TextBoxes"))).value_or(0));
    }
    AddItem(lists.allCaps, AttributeText(form, QStringLiteral("AllCaps")));
    AddItem(lists.minImages, AttributeTextOr(form, QStringLiteral("MinImages"), QStringLiteral("0")));
    const QString maxImages = AttributeTextOr(form, QStringLiteral("MaxImages"), QStringLiteral("-1"));
    AddItem(lists.maxImages, maxImages);
    for (int part = 0; part < kStoryPartCount; ++part) {
        AddCharacterLimits(lists.numberOfChars[part],
                           AttributeText(form, QStringLiteral("NumberOfChars") + QString::number(part + 1)));
    }
    AppendImageSizes(form, name, ImageCount(maxImages));
}

}  // namespace

void ParseForms(const XmlNode& metadata) {
    const StoryTypeLists lists = StoryTypeLists::OfMainWindow();
    // The list's click handler applies a story type to the story; filling the list is no choice.
    const QSignalBlocker quiet(lists.names);
    lists.Clear();
    gImageSizeStoryType = QStringList{QString()};
    gImageSize = QList<int>{0};
    gStoryTypeIndex = -1;
    gImagesVisible = true;  // the Interface section, read later, may turn the images view off

    const XmlNode forms = ChildElement(metadata, QStringLiteral("Forms"));
    if (forms.isNull()) return;
    ReadFormsField(lists, forms);

    const QList<XmlNode> types = ChildElements(forms, QStringLiteral("Form"));
    for (const XmlNode& form : types) ReadForm(lists, form);
    if (types.isEmpty()) return;
    if (lists.names != nullptr) lists.names->setCurrentIndex(0);
    gStoryTypeIndex = 0;
}

void ResetFormSettings() {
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
