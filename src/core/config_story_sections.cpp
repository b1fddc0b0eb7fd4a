#include "core/config_story_sections.h"


#include <optional>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/vb/vb_convert.h"
#include "core/status_messages.h"

namespace qb {

QString gNotesName;
QString gNotesToolTipText;
bool gNotesVisible;
bool gManageAllNotes;
int gHeadLineRecipient;
int gTextRecipient;
QString gNewsCategoriesName;
QString gNewsAllCategories;

StorySectionEntries gStorySection;
bool gNewsServicesVisible;
QString gNewsServicesName;
QList<NewsServiceEntry> gNewsServices;
std::array<QStringList, 2> lstNewsCategories;

namespace {

// ---- Story parts ---------------------------------------------------------------------------

StoryPartEntry ReadPart(int part, const XmlNode& element) {
    StoryPartEntry entry;
    entry.present = true;
    entry.name = AttributeText(element, QStringLiteral("Name")).trimmed();
    const QString height = AttributeText(element, QStringLiteral("Height")).trimmed();
    if (IsNumeric(height)) entry.heightTwips = CLng(Val(height));
    entry.hidden = AttributeText(element, QStringLiteral("Visible")).trimmed() == u"false";
    if (gNewsMLMappingTextBox[part].isEmpty()) gNewsMLMappingTextBox[part] = entry.name;
    return entry;
}

SignatureEntry ReadSignature(const XmlNode& signature) {
    SignatureEntry entry;
    if (signature.isNull()) return entry;
    entry.present = true;
    entry.name = AttributeText(signature, QStringLiteral("Name"));
    entry.shown = AttributeText(signature, QStringLiteral("Visible")) != u"false";
    return entry;
}

void ReadNotes(const XmlNode& notes) {
    if (notes.isNull()) return;
    gStorySection.notesPresent = true;
    gNotesName = AttributeTextOr(notes, QStringLiteral("Name"), QStringLiteral("Notes"));
    gStorySection.notesAddHere = AttributeTextOr(notes, QStringLiteral("AddHere"), QStringLiteral("Add note here"));
    gNotesToolTipText = AttributeTextOr(notes, QStringLiteral("ToolTipText"),
                                        QStringLiteral("Enter key to add / Del key to delete"));
    gNotesVisible = AttributeText(notes, QStringLiteral("Visible")) != u"false";
    gManageAllNotes = AttributeText(notes, QStringLiteral("ManageAllNotes")) != u"false";
}

// ---- News services -------------------------------------------------------------------------

// A part number 1 to 7 as a part index; nothing for another value, which names no part.
std::optional<int> RecipientPart(const QString& text) {
    bool overflow = false;
    const int part = CInt(Val(text) - 1, &overflow);
    if (overflow || part < 0 || part >= kStoryPartCount) return std::nullopt;
    return part;
}

// Reads one recipient into target; returns a complaint for a value that names no part.
QString ReadRecipient(const XmlNode& newsServices, const char* attribute, int defaultPart, int& target) {
    const QString text = AttributeText(newsServices, QString::fromLatin1(attribute));
    const std::optional<int> part = text.isEmpty() ? defaultPart : RecipientPart(text);
    target = part.value_or(defaultPart);
    if (part.has_value()) return {};
    return QStringLiteral("%1 \"%2\" is not a part from 1 to 7, part %3 is used")
        .arg(QString::fromLatin1(attribute), text)
        .arg(defaultPart + 1);
}

void ReadRecipients(const XmlNode& newsServices) {
    QStringList complaints;
    for (const QString& complaint :
         {ReadRecipient(newsServices, "HeadLineRecipient", kDefaultHeadLineRecipient, gHeadLineRecipient),
          ReadRecipient(newsServices, "TextRecipient", kDefaultTextRecipient, gTextRecipient)}) {
        if (!complaint.isEmpty()) complaints << complaint;
    }
    if (!complaints.isEmpty())
        ShowStatusMessage(QStringLiteral("News services: ") + complaints.join(QStringLiteral("; ")), /*error*/ true);
}

QString WithFinalBackslash(const QString& folder) {
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

NewsServiceEntry ReadNewsService(const XmlNode& service) {
    NewsServiceEntry entry;
    entry.name = AttributeText(service, QStringLiteral("Name"));
    const QString repository = AttributeText(service, QStringLiteral("Repository"));
    const QString archives = AttributeText(service, QStringLiteral("ArchivesRepository"));
    if (!repository.isEmpty()) {
        entry.folders = archives.isEmpty() ? WithFinalBackslash(repository)
                                           : WithFinalBackslash(repository) + u'|' + WithFinalBackslash(archives);
    }
    return entry;
}

void ReadNewsCategories(const XmlNode& newsServices) {
    const XmlNode categories = ChildElement(newsServices, QStringLiteral("Categories"));
    if (categories.isNull()) return;
    gNewsCategoriesName = AttributeText(categories, QStringLiteral("Name"));
    gNewsAllCategories = AttributeText(categories, QStringLiteral("AllCategories"));
    QStringList& names = lstNewsCategories[0];
    QStringList& codes = lstNewsCategories[1];
    names.clear();
    codes.clear();
    for (const XmlNode& category : ChildElements(categories, QStringLiteral("Category"))) {
        const QString name = category.text();
        const QString code = AttributeText(category, QStringLiteral("FormalName"));
        if (name.isEmpty() || code.isEmpty()) continue;
        names.append(name);
        codes.append(code);
    }
}

}  // namespace

void ParseStorySection(const XmlNode& story) {
    gStorySection = StorySectionEntries();
    for (int part = 0; part < kStoryPartCount; ++part) {
        const XmlNode element = ChildElement(story, QStringLiteral("TextBox") + QString::number(part + 1));
        if (!element.isNull()) gStorySection.parts[part] = ReadPart(part, element);
    }
    gStorySection.signature = ReadSignature(ChildElement(story, QStringLiteral("Signature")));
    ReadNotes(ChildElement(story, QStringLiteral("Notes")));
}

void ParseNewsServices(const XmlNode& root) {
    const XmlNode newsServices = ChildElement(root, QStringLiteral("NewsServices"));
    gNewsServicesVisible =
        !newsServices.isNull() && AttributeText(newsServices, QStringLiteral("Visible")) != u"false";
    if (!gNewsServicesVisible) return;
    gNewsServicesName = AttributeText(newsServices, QStringLiteral("Name"));
    ReadRecipients(newsServices);
    gNewsServices.clear();
    const QList<XmlNode> services = ChildElements(newsServices, QStringLiteral("NewsService"));
    for (int place = 0; place < services.size() && place < kNewsServiceCount; ++place)
        gNewsServices.append(ReadNewsService(services.at(place)));
    ReadNewsCategories(newsServices);
}

void ResetStorySectionSettings() {
    gNotesName.clear();
    gNotesToolTipText.clear();
    gNotesVisible = false;
    gManageAllNotes = false;
    gHeadLineRecipient = 0;
    gTextRecipient = 0;
    gNewsCategoriesName.clear();
    gNewsAllCategories.clear();
    gStorySection = StorySectionEntries();
    gNewsServicesVisible = false;
    gNewsServicesName.clear();
    gNewsServices.clear();
    for (QStringList& list : lstNewsCategories) list.clear();
}

}  // namespace qb
