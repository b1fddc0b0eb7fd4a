/*
 * Writes a staged story as a NewsML document of indented lines. NewsMLDocument reads the clock
 * once and gathers body, metadata, keywords and topics into a StoryView. It then emits, in fixed
 * order, the envelope, identification, management, topic set, news lines, administrative,
 * descriptive and publishing blocks, then the content components, and closes the outer elements.
 * Management also calls ReadLogStoryFile and ReadPublicationLevels, so both have run before the
 * later blocks. A story without Metadata skips the metadata-only blocks, while the rest are still
 * written with empty values. ExportNewsML parses the staged copy and writes the result.
 */
#include "export/newsml_export.h"

#include <array>

#include "core/config_export_exchange.h"
#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/xml/xml_document.h"
#include "story/story_writer.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

QString E(const QString& text) { return EncodeXMLText(text); }
QString Text(const XmlNode& parent, const char* name) { return ChildElement(parent, QLatin1String(name)).text(); }
bool Has(const XmlNode& parent, const char* name) { return !ChildElement(parent, QLatin1String(name)).isNull(); }

// The Z is a literal and nothing converts the time here, so the caller must pass a UTC time.
QString Stamp(const QDateTime& utc) { return utc.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); }

struct StoryView {
    XmlNode body;
    XmlNode metadata;  // null when the story has none: every value below is then empty
    QList<XmlNode> keywords;
    QList<XmlNode> topics;
};

// Keywords and topics are gathered once, so TopicSet, NewsLines and Descriptive all see the same
// lists. The nth keyword is both topicN in TopicSet and #topicN in its TopicOccurrence.
StoryView ViewOf(const XmlNode& root) {
    StoryView view{ChildElement(root, QStringLiteral("Body")), ChildElement(root, QStringLiteral("Metadata")), {}, {}};
    view.keywords = view.metadata.selectNodes(QStringLiteral("Keywords/Keyword"));
    view.topics = view.metadata.selectNodes(QStringLiteral("Taxonomy/Topic"));
    return view;
}

// The most specific element comes first, local before general, and the first with non-empty text
// wins. An element that is present but empty is passed over.
QString NameLabel(const XmlNode& metadata) {
    for (const char* element : {"SubSectionLocal", "SubSectionGeneral", "SectionLocal", "SectionGeneral"}) {
        const QString text = Text(metadata, element);
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// The element's FormalItem attribute is returned even when it is empty. The fallback is used only
// when the attribute is absent.
QString AttributeOr(const XmlNode& metadata, const char* element, const QString& fallback) {
    const std::optional<QString> value =
        ChildElement(metadata, QLatin1String(element)).attribute(QStringLiteral("FormalItem"));
    return value ? *value : fallback;
}

void Envelope(ExportLines& lines, const QString& stamp) {
    lines.Line(0, StoriesInUtf8() ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                                  : QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    lines.Line(0, QStringLiteral("<NewsML>"));
    lines.Line(1, QStringLiteral("<Catalog Href=\"") + E(gNewsMLCatalog) + QStringLiteral("\"/>"));
    lines.Line(1, QStringLiteral("<NewsEnvelope>"));
    lines.Line(2, QStringLiteral("<DateAndTime>") + stamp + QStringLiteral("</DateAndTime>"));
    lines.Line(1, QStringLiteral("</NewsEnvelope>"));
    lines.Line(1, QStringLiteral("<NewsItem>"));
}

void Identification(ExportLines& lines, const StoryView& story, const QDateTime& now) {
    const QString dateId = now.toString(QStringLiteral("yyyyMMdd"));
    // The item id pairs the initials with the local time. Initials "ab" at 09:41:07 give
    // "ab-094107", and the public identifier then ends with "ab-094107:1".
    const QString itemId = E(gInitials) + QLatin1Char('-') + now.toString(QStringLiteral("HHmmss"));
    lines.Line(2, QStringLiteral("<Identification>"));
    lines.Line(3, QStringLiteral("<NewsIdentifier>"));
    lines.Line(4, QStringLiteral("<ProviderId>") + E(gNewsMLProviderId) + QStringLiteral("</ProviderId>"));
    lines.Line(4, QStringLiteral("<DateId>") + dateId + QStringLiteral("</DateId>"));
    lines.Line(4, QStringLiteral("<NewsItemId>") + itemId + QStringLiteral("</NewsItemId>"));
    // The revision is always 1 with no previous revision, matching the ":1" that ends the public
    // identifier.
    lines.Line(4, QStringLiteral("<RevisionId PreviousRevision=\"0\" Update=\"N\">1</RevisionId>"));
    lines.Line(4, QStringLiteral("<PublicIdentifier>urn:newsml:") + E(gNewsMLProviderId) + QLatin1Char(':') + dateId +
                      QLatin1Char(':') + itemId + QStringLiteral(":1</PublicIdentifier>"));
    lines.Line(3, QStringLiteral("</NewsIdentifier>"));
    const QString label = NameLabel(story.metadata);
    if (!label.isEmpty())
        lines.Line(3, QStringLiteral("<NameLabel>") + E(label) + QStringLiteral("</NameLabel>"));
    lines.Line(2, QStringLiteral("</Identification>"));
}

void Management(ExportLines& lines, const StoryView& story, const QString& stamp) {
    lines.Line(2, QStringLiteral("<NewsManagement>"));
    lines.Line(3, QStringLiteral("<NewsItemType FormalName=\"News\"/>"));
    lines.Line(3, QStringLiteral("<FirstCreated>") + stamp + QStringLiteral("</FirstCreated>"));
    lines.Line(3, QStringLiteral("<ThisRevisionCreated>") + stamp + QStringLiteral("</ThisRevisionCreated>"));
    // Both readers need the metadata and are skipped without it. They run here, before the
    // descriptive and publishing blocks are built.
    if (!story.metadata.isNull()) {
        ReadLogStoryFile(story.metadata);
        ReadPublicationLevels(story.metadata);
    }
    // The status comes from the Status element's FormalItem attribute, or "Usable" when that
    // attribute is absent.
    lines.Line(3, QStringLiteral("<Status FormalName=\"") + E(AttributeOr(story.metadata, "Status", QStringLiteral("Usable"))) +
                      QStringLiteral("\"/>"));
    lines.Line(2, QStringLiteral("</NewsManagement>"));
    // Opens the story's NewsComponent, which NewsMLDocument closes after the content components.
    lines.Line(2, QStringLiteral("<NewsComponent>"));
}

void TopicSet(ExportLines& lines, const StoryView& story, const ExportLabels& labels) {
    if (story.keywords.isEmpty())
        return;
    // One Topic is written per keyword, numbered from 1, with its CategoryName as the type. There
    // is no TopicSet without keywords.
    lines.Line(3, QStringLiteral("<TopicSet Duid=\"LocalTopicSet\" FormalName=\"") + E(labels.keywordsRoot) +
                      QStringLiteral("\">"));
    int n = 0;
    for (const XmlNode& keyword : story.keywords) {
        lines.Line(4, QStringLiteral("<Topic Duid=\"topic%1\">").arg(++n));
        lines.Line(5, QStringLiteral("<TopicType FormalName=\"") + E(keyword.getAttribute(QStringLiteral("CategoryName"))) +
                          QStringLiteral("\"/>"));
        lines.Line(5, QStringLiteral("<FormalName>") + E(keyword.text()) + QStringLiteral("</FormalName>"));
        lines.Line(4, QStringLiteral("</Topic>"));
    }
    lines.Line(3, QStringLiteral("</TopicSet>"));
}

// The first of the parts 0 to 5 that the story has, even an empty one; null when none.
XmlNode HeadLinePart(const XmlNode& body) {
    // The loop stops one short of kStoryPartCount, so the last part never serves as the headline.
    for (int part = 0; part < kStoryPartCount - 1; ++part) {
        const XmlNode element = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
        if (!element.isNull())
            return element;
    }
    return XmlNode();
}

QString Slug(const QList<XmlNode>& keywords) {
    QStringList texts;
    for (const XmlNode& keyword : keywords)
        texts << keyword.text();
    // Keywords "Sport" and "Football" give "Sport-Football".
    return texts.join(QLatin1Char('-'));
}

void NewsLines(ExportLines& lines, const StoryView& story, const QDateTime& now) {
    lines.Line(3, QStringLiteral("<NewsLines>"));
    const XmlNode head = HeadLinePart(story.body);
    if (!head.isNull())
        lines.Line(4, QStringLiteral("<HeadLine>") + E(head.text()) + QStringLiteral("</HeadLine>"));
    // A Signature element, even an empty one, takes precedence over the metadata Author.
    const QString byLine = Has(story.body, "Signature") ? Text(story.body, "Signature") : Text(story.metadata, "Author");
    lines.Line(4, QStringLiteral("<ByLine>") + E(byLine) + QStringLiteral("</ByLine>"));
    // The sign is not passed through E. With UTF-8 stories, Utf8ByteCharacters converts it first;
    // otherwise it stays as the single character U+00A9.
    const QString copyright = StoriesInUtf8() ? Utf8ByteCharacters(QStringLiteral("\u00A9")) : QStringLiteral("\u00A9");
    lines.Line(4, QStringLiteral("<CopyrightLine>") + copyright + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy")) +
                      QLatin1Char(' ') + E(gNewsMLProvider) + QStringLiteral("</CopyrightLine>"));
    if (!story.keywords.isEmpty())
        lines.Line(4, QStringLiteral("<SlugLine>") + E(Slug(story.keywords)) + QStringLiteral("</SlugLine>"));
    lines.Line(3, QStringLiteral("</NewsLines>"));
}

// tabs sets the indent of the role element, and its one Party sits one level deeper.
void Party(ExportLines& lines, int tabs, const char* role, const QString& name) {
    lines.Line(tabs, QStringLiteral("<%1>").arg(QLatin1String(role)));
    lines.Line(tabs + 1, QStringLiteral("<Party FormalName=\"") + E(name) + QStringLiteral("\"/>"));
    lines.Line(tabs, QStringLiteral("</%1>").arg(QLatin1String(role)));
}

void Administrative(ExportLines& lines, const StoryView& story) {
    lines.Line(3, QStringLiteral("<AdministrativeMetadata>"));
    // The provider party is written only when gClient is set, yet it names gNewsMLProvider. The
    // Creator is always written, with an empty name when there is no Author.
    if (!gClient.isEmpty())
        Party(lines, 4, "Provider", gNewsMLProvider);
    Party(lines, 4, "Creator", Text(story.metadata, "Author"));
    lines.Line(3, QStringLiteral("</AdministrativeMetadata>"));
}

QString Interest(const XmlNode& metadata) {
    // Publication "Daily" with Classification "News" and SectionLocal "City" gives
    // "Daily--News--City". An element that is present but empty still adds "--".
    QString interest = Text(metadata, "Publication");
    for (const char* element : {"Classification", "SectionGeneral", "SubSectionGeneral", "SectionLocal", "SubSectionLocal"}) {
        if (Has(metadata, element))
            interest += QStringLiteral("--") + Text(metadata, element);
    }
    return interest;
}

void Descriptive(ExportLines& lines, const StoryView& story) {
    // The whole block, language and genre included, is left out when there are neither keywords
    // nor topics.
    if (story.keywords.isEmpty() && story.topics.isEmpty())
        return;
    lines.Line(3, QStringLiteral("<DescriptiveMetadata>"));
    lines.Line(4, QStringLiteral("<Language FormalName=\"") + E(gNewsMLLanguage) + QStringLiteral("\"/>"));
    lines.Line(4, QStringLiteral("<Genre FormalName=\"") + E(AttributeOr(story.metadata, "Genre", QStringLiteral("Current"))) +
                      QStringLiteral("\"/>"));
    for (const XmlNode& topic : story.topics) {
        const QString code = topic.getAttribute(QStringLiteral("FormalItem"));
        lines.Line(4, QStringLiteral("<SubjectCode>"));
        // SubjectCodeLevel chooses the element name from the code's trailing zeros.
        lines.Line(5, QLatin1Char('<') + SubjectCodeLevel(code) + QStringLiteral(" Scheme=\"IptcSubjectCodes\" FormalName=\"") +
                          E(code) + QStringLiteral("\"/>"));
        lines.Line(4, QStringLiteral("</SubjectCode>"));
    }
    lines.Line(4, QStringLiteral("<OfInterestTo FormalName=\"") + E(Interest(story.metadata)) + QStringLiteral("\"/>"));
    // n counts over the same keyword list that TopicSet numbered, so each occurrence points at an
    // existing topicN.
    for (int n = 1; n <= story.keywords.size(); ++n)
        lines.Line(4, QStringLiteral("<TopicOccurrence Topic=\"#topic%1\"/>").arg(n));
    lines.Line(3, QStringLiteral("</DescriptiveMetadata>"));
}

struct PropertyRow {
    // element is the metadata child to read, and label is the ExportLabels member that names the
    // property. With always set, the property is written even when the element is missing, with an
    // empty value.
    const char* element;
    QString ExportLabels::*label;
    bool always;
};

// Properties are written in this order, and only Publication is always present.
constexpr std::array<PropertyRow, 11> kProperties{{
    {"Publication", &ExportLabels::publication, true},
    {"Classification", &ExportLabels::classification, false},
    {"SectionGeneral", &ExportLabels::sectionGeneral, false},
    {"SubSectionGeneral", &ExportLabels::subSectionGeneral, false},
    {"SectionLocal", &ExportLabels::sectionLocal, false},
    {"SubSectionLocal", &ExportLabels::subSectionLocal, false},
    {"CodeLocal1", &ExportLabels::codeLocal1, false},
    {"CodeLocal2", &ExportLabels::codeLocal2, false},
    {"PublicationDate", &ExportLabels::publicationDate, false},
    {"PublicationNumber", &ExportLabels::publicationNumber, false},
    {"Form", &ExportLabels::storyTypes, false},
}};

void Publishing(ExportLines& lines, const StoryView& story, const ExportLabels& labels) {
    lines.Line(3, QStringLiteral("<Metadata>"));
    lines.Line(4, QStringLiteral("<MetadataType FormalName =\"PublishingMetadata\"/>"));
    for (const PropertyRow& row : kProperties) {
        if (row.always || Has(story.metadata, row.element))
            lines.Line(4, QStringLiteral("<Property FormalName =\"") + E(labels.*row.label) + QStringLiteral("\" Value=\"") +
                              E(Text(story.metadata, row.element)) + QStringLiteral("\"/>"));
    }
    lines.Line(3, QStringLiteral("</Metadata>"));
}

}  // namespace

// The six-zero test must come first, because such a code also ends in three zeros. 15000000 is
// Subject, 15054000 is SubjectMatter and 15054001 is SubjectDetail; an empty code is
// SubjectDetail.
QString SubjectCodeLevel(const QString& code) {
    if (code.endsWith(QLatin1String("000000")))
        return QStringLiteral("Subject");
    if (code.endsWith(QLatin1String("000")))
        return QStringLiteral("SubjectMatter");
    return QStringLiteral("SubjectDetail");
}

QString NewsMLDocument(const XmlNode& root, const ExportLabels& labels, const QDateTime& now) {
    // One reading of the clock for every time of the document: a call across midnight still
    // gives one date.
    const QString stamp = Stamp(now.toUTC());
    const StoryView story = ViewOf(root);
    ExportLines lines;
    Envelope(lines, stamp);
    Identification(lines, story, now);
    Management(lines, story, stamp);
    // TopicSet already returns when there are no keywords; this guard also leaves it out for a
    // story without Metadata.
    if (!story.metadata.isNull()) {
        TopicSet(lines, story, labels);
    }
    // NewsLines and Administrative are written even without Metadata, with their values then
    // empty.
    NewsLines(lines, story, now);
    Administrative(lines, story);
    if (!story.metadata.isNull()) {
        Descriptive(lines, story);
        Publishing(lines, story, labels);
    }
    // The components come last, inside the NewsComponent that Management opened.
    AppendNewsMLComponents(lines, root);
    lines.Line(2, QStringLiteral("</NewsComponent>"));
    lines.Line(1, QStringLiteral("</NewsItem>"));
    lines.Line(0, QStringLiteral("</NewsML>"));
    return lines.Text();
}

bool ExportNewsML(int& mode, const ExportLabels& labels) {
    // The clock is read once, before staging, and passed down, so every time in the file comes
    // from this one reading.
    const QDateTime now = ExportNow();
    XmlDocument document;
    if (!BeginStagedExport(document, StagedFileName(gNode), mode))
        return false;
    // Nothing is written when the staged copy does not parse. StoryFileBytes turns the text into
    // the bytes written to gExportFile.
    return WriteExportFile(gExportFile, StoryFileBytes(NewsMLDocument(document.documentElement(), labels, now)));
}

}  // namespace qb
