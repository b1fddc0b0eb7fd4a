/*
 * Turns a parsed staged story into an EditWorks QTrans tagged-text file. EditWorksDocument builds
 * the lines in order: the database path line, the form, the field lines, the sender comment, the
 * optional date and sub-section lines, the photo lines, the parts and signature, and last the
 * captions that PhotoLines set aside. Part text goes through TaggedPart with the kQTransRows table
 * and the configured styles. ExportEditWorksQTrans reads the clock, runs BeginStagedExport, then
 * encodes and writes the document.
 */
#include "export/editworks_export.h"

#include <array>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "export/lost_characters.h"
#include "export/part_markup.h"
#include "export/tagged_text.h"
#include "platform/dates/date_formats.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

// The part's own tags and the notes are gone before the table runs (PartMarkup). Styles are
// plain configured texts: an inter-title opens with its style and gives the text style back; no
// line break is added, joined or thinned.
constexpr std::array<TaggedRow, 26> kQTransRows{{
    {u"\r", u""},
    {u"\n", u""},
    {u"\t", u""},
    {u"<p>", u""},
    {u"<p/>", u"\r\n"},
    {u"<tab/>", u"\t"},
    {u"<b>", u"<B>"},
    {u"</b>", u"<B>"},
    {u"<i>", u"<I>"},
    {u"</i>", u"<I>"},
    {u"<u>", u"<U>"},
    {u"</u>", u"<U>"},
    {u"<inter1>", u"", StyleSlot::Inter1},
    {u"</inter1>", u"", StyleSlot::Body},
    {u"<inter2>", u"", StyleSlot::Inter2},
    {u"</inter2>", u"", StyleSlot::Body},
    {u"<inter3>", u"", StyleSlot::Inter3},
    {u"</inter3>", u"", StyleSlot::Body},
    {u"<sup>", u"<V>"},
    {u"</sup>", u"<V>"},
    {u"<euro/>", u"\u20AC"},
    {u"<oe/>", u"\u0153"},
    {u"<OE/>", u"\u0152"},
    {u"&gt;", u"<\\>>"},
    {u"&lt;", u"<\\<>"},
    {u"\u00A0", u"<\\!p>"},
}};

XmlNode Child(const XmlNode& parent, const char* name) { return ChildElement(parent, QLatin1String(name)); }

// A metadata value as a level of the database path, whose levels ":" separates.
QString Level(const XmlNode& node) { return node.text().replace(u'/', u':'); }

// A field command: <&xf(field,"text")>.
QString FieldLine(const QString& field, const QString& text) {
    // No escaping is done here: field "KW" and text "Paris" give <&xf(KW,"Paris")>.
    return QStringLiteral("<&xf(") + field + QStringLiteral(",\"") + text + QStringLiteral("\")>");
}

void FieldLines(ExportLines& lines, const XmlNode& metadata) {
    // Taxonomy lines come only when a taxonomy field name is configured, and only for topics whose
    // FormalItem attribute is numeric.
    if (!gEditWorksTaxonomy.isEmpty()) {
        for (const XmlNode& topic : metadata.selectNodes(QStringLiteral("Taxonomy/Topic"))) {
            if (IsNumeric(topic.getAttribute(QStringLiteral("FormalItem"))))
                lines.Line(0, FieldLine(gEditWorksTaxonomy, topic.text()));
        }
    }
    for (const XmlNode& keyword : metadata.selectNodes(QStringLiteral("Keywords/Keyword"))) {
        const QString index = keyword.getAttribute(QStringLiteral("CategoryIndex"));
        if (!IsNumeric(index))
            continue;
        const int category = CInt(Val(index));  // halves to the even neighbour: 4.5 is 4, 0.5 is 0
        // The index is 1-based: CategoryIndex "2" uses gEditWorksKeywords[1]. A category out of
        // range, or one whose field name is empty, gives no line.
        if (category >= 1 && category <= int(gEditWorksKeywords.size()) && !gEditWorksKeywords[category - 1].isEmpty())
            lines.Line(0, FieldLine(gEditWorksKeywords[category - 1], keyword.text()));
    }
}

// The photo lines now; the caption and credit lines, numbered from 0, for the end of the file.
QString PhotoLines(ExportLines& lines, const XmlNode& images) {
    // Captions go to a separate collector so the caller can append them after the parts.
    ExportLines captions;
    const auto caption = [&](const QString& element, int k, const QString& parent, const QString& text) {
        // A caption line needs all three of element, parent and text: element "cap", k 0, parent
        // "P" and text "X" give "cap0PX".
        if (!element.isEmpty() && !parent.isEmpty() && !text.isEmpty())
            captions.Line(0, element + QString::number(k) + parent + text);
    };
    int k = 0;
    for (const XmlNode& bag : images.selectNodes(QStringLiteral("ImageBag"))) {
        // Photos are numbered from 1 here, while their caption lines use k from 0.
        lines.Line(0, QStringLiteral("Photo ") + QString::number(k + 1) + QStringLiteral(": ") + StagedImagePath(bag));
        caption(gEditWorksCaptionElement, k, gEditWorksCaptionParent, ChildText(bag, QStringLiteral("Caption")));
        caption(gEditWorksCreditElement, k, gEditWorksCreditParent, ChildText(bag, QStringLiteral("Credit")));
        ++k;
    }
    return captions.Text();
}

void PartLines(ExportLines& lines, const XmlNode& body) {
    // These styles let the inter-title rows of kQTransRows switch to an inter-title style and back
    // to the text style.
    const PartStyles styles{gEditWorksStyleText, gEditWorksStyleInter1, gEditWorksStyleInter2, gEditWorksStyleInter3};
    // Parts TextBox0 to TextBox(kStoryPartCount-1) are looked up by name; a missing box gives no
    // line, and a present one gets the configured prefix for its part.
    for (int part = 0; part < kStoryPartCount; ++part) {
        const XmlNode textBox = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
        if (!textBox.isNull())
            lines.Line(0, gEditWorksTextBox[part] + TaggedPart(textBox, part, kQTransRows, styles));
    }
    const XmlNode signature = Child(body, "Signature");
    // The signature is wrapped in the signature style, then gives the text style back for anything
    // that follows.
    if (!signature.isNull())
        lines.Line(0, gEditWorksStyleSignature + signature.text() + gEditWorksStyleText);
}

}  // namespace

QString EditWorksPathLine(const XmlNode& metadata) {
    QString path = gEditWorksRootDB;
    const XmlNode publication = Child(metadata, "Publication");
    QString classLevel = publication.isNull() ? QString() : Level(publication);
    const XmlNode classification = Child(metadata, "Classification");
    if (!classification.isNull())
        classLevel = gEditWorksIncludePublication ? classLevel + u':' + Level(classification) : Level(classification);
    // The class level is added even when empty, so a story with neither publication nor
    // classification still gets "root:".
    path += u':' + classLevel;
    if (const XmlNode section = Child(metadata, "SectionGeneral"); !section.isNull())
        path += u':' + Level(section);
    // The suffix is appended with no ":" of its own, right after the general section.
    path += gEditWorksSuffixClassification;
    if (const XmlNode subSection = Child(metadata, "SubSectionGeneral"); !subSection.isNull())
        path += u':' + Level(subSection);
    if (const XmlNode section = Child(metadata, "SectionLocal"); !section.isNull())
        path += u':' + gEditWorksPrefixSection + Level(section);
    // The local sub-section reaches the path only when gEditWorksIncludeSubSection is set.
    if (const XmlNode subSection = Child(metadata, "SubSectionLocal"); !subSection.isNull() && gEditWorksIncludeSubSection)
        path += u':' + Level(subSection);
    // The path ends in exactly one added ":" at most: "DB:Paper:News" becomes "DB:Paper:News:",
    // while a path already ending in ":" is kept.
    if (!path.endsWith(u':'))
        path += u':';
    const QString line = QStringLiteral("<&FP\"") + path + QStringLiteral("\">");
    // RemoveAccents applies to the whole line, the command text included.
    return gEditWorksAccentsInPath ? line : RemoveAccents(line);
}

QString EditWorksDocument(const XmlNode& root, const QDateTime& now, const ExportLabels& labels) {
    const XmlNode metadata = Child(root, "Metadata");
    ExportLines lines;
    if (!metadata.isNull()) {
        // ReadLogStoryFile runs only when the copy has a Metadata element.
        ReadLogStoryFile(metadata);
        lines.Line(0, EditWorksPathLine(metadata));
        if (const XmlNode form = Child(metadata, "Form"); !form.isNull())
            lines.Line(0, QStringLiteral("<&sh\"") + form.text() + QStringLiteral("\">"));
        FieldLines(lines, metadata);
    }
    const QString author = Child(metadata, "Author").text();
    const QString publicationDate = Child(metadata, "PublicationDate").text();
    const XmlNode subSectionNode = Child(metadata, "SubSectionLocal");
    const QString subSection = subSectionNode.isNull() ? QString() : Level(subSectionNode);
    // The comment line carries the configured prefix, the story label, the program version, the
    // author, and the weekday date and time of now.
    lines.Line(0, gEditWorksComment + gMsgStoryLabel + QStringLiteral(" Quillbox ") + gAppVersion +
                      QStringLiteral(" - ") + author + QStringLiteral(" - ") + FormatWeekdayDate(now.date()) +
                      QStringLiteral(", ") + FormatTime(now.time()));
    if (!publicationDate.isEmpty() && gEditWorksSubSectionInComment)
        lines.Line(0, labels.publicationDate + QStringLiteral(": ") + publicationDate);
    if (!subSection.isEmpty() && gEditWorksSubSectionInComment2)
        lines.Line(0, labels.subSectionLocal + QStringLiteral(": ") + subSection);
    if (!subSection.isEmpty() && !gEditWorksSubSectionAsTextBox.isEmpty())
        lines.Line(0, gEditWorksSubSectionAsTextBox + subSection);
    // The photo lines go out before the parts, and the returned captions are added after them on
    // the last line.
    const QString captions = PhotoLines(lines, Child(root, "Images"));
    PartLines(lines, Child(root, "Body"));
    return lines.Text() + captions;
}

bool ExportEditWorksQTrans(int& mode, const ExportLabels& labels) {
    // The time is read once, before loading, so every line of the comment uses the same instant.
    const QDateTime now = ExportNow();
    // A staged file "story.xml" gives "story.txt"; a name without "." gives a base name of "", so
    // just ".txt".
    const QString name = StagedBaseName(StagedFileName(gNode)) + QStringLiteral(".txt");
    XmlDocument document;
    // BeginStagedExport sets gExportDestination and gExportFile and loads the copy; on a parse
    // failure it has already reported the reason, and nothing is written.
    if (!BeginStagedExport(document, name, mode))
        return false;
    // Characters missing from the code page take their nearest equivalent, and what could not be
    // kept is recorded in gExportLostCharacters.
    return WriteExportFile(gExportFile, TaggedTextBytes(EditWorksDocument(document.documentElement(), now, labels),
                                                        MissingCharacter::Nearest, &gExportLostCharacters));
}

}  // namespace qb
