/*
 * Turns a parsed staged story into NITF text and writes it as ISO-8859-1 bytes. NITFDocument
 * writes the declaration and the nitf root, then a head built from the Metadata element (topics,
 * docdata, pubdata) and a body built from the Body element (headlines, one block per story part,
 * one media element per image bag). All output collects in an ExportLines buffer by indent level.
 * Every story or configuration value passes through E before it enters an element or attribute.
 * Head also reads the log-story and publication-level settings from the same metadata, one before
 * it writes and one after.
 */
#include "export/nitf_export.h"

#include <array>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "export/part_markup.h"
#include "platform/xml/xml_document.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

QString E(const QString& text) { return EscapeXMLText(text); }
XmlNode Child(const XmlNode& parent, const char* name) { return ChildElement(parent, QLatin1String(name)); }
// Builds ` name="value"` with a leading blank, so calls can be chained onto an open tag; only the
// value is escaped, not the name.
QString Attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + E(value) + QLatin1Char('"');
}
QString Element(const char* name, const QString& text) {
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + E(text) + QStringLiteral("</") +
           QLatin1String(name) + QLatin1Char('>');
}

// ConvertedPart applies these rows in this order, one pass per row: each inline style tag becomes
// an em element carrying the style, and each empty mark becomes its character. Latin1XmlBytes
// later writes € and œ as character references and the tab as a literal tab byte.
constexpr std::array<MarkupReplacement, 18> kBlockStyles{{
    {u"<b>", u"<em style=\"bold\">"},
    {u"</b>", u"</em>"},
    {u"<i>", u"<em style=\"italics\">"},
    {u"</i>", u"</em>"},
    {u"<u>", u"<em style=\"underline\">"},
    {u"</u>", u"</em>"},
    {u"<inter1>", u"<em style=\"inter1\">"},
    {u"</inter1>", u"</em>"},
    {u"<inter2>", u"<em style=\"inter2\">"},
    {u"</inter2>", u"</em>"},
    {u"<inter3>", u"<em style=\"inter3\">"},
    {u"</inter3>", u"</em>"},
    {u"<sup>", u"<em style=\"super\">"},
    {u"</sup>", u"</em>"},
    {u"<euro/>", u"\u20AC"},
    {u"<oe/>", u"\u0153"},
    {u"<OE/>", u"\u0152"},
    {u"<tab/>", u"\t"},
}};

void Topics(ExportLines& lines, const XmlNode& metadata) {
    const QList<XmlNode> topics = metadata.selectNodes(QStringLiteral("Taxonomy/Topic"));
    // With no Taxonomy topics, no tobject element is written at all, rather than an empty one.
    if (topics.isEmpty())
        return;
    lines.Line(1, QStringLiteral("<tobject tobject.type=\"news\">"));
    // refnum comes from the topic's FormalItem attribute and detail from its text; ipr is always
    // IPTC.
    for (const XmlNode& topic : topics)
        lines.Line(2, QStringLiteral("<tobject.subject") +
                          Attribute("tobject.subject.refnum", topic.getAttribute(QStringLiteral("FormalItem"))) +
                          Attribute("tobject.subject.detail", topic.text()) +
                          QStringLiteral(" tobject.subject.ipr=\"IPTC\"/>"));
    lines.Line(1, QStringLiteral("</tobject>"));
}

void DocData(ExportLines& lines, const XmlNode& metadata) {
    lines.Line(1, QStringLiteral("<docdata>"));
    // The urgency is fixed at 5, whatever the story holds.
    lines.Line(2, QStringLiteral("<urgency ed-urg=\"5\"/>"));
    lines.Line(2, QStringLiteral("<doc.copyright") + Attribute("holder", gNITFCopyrightHolder) + QStringLiteral("/>"));
    // The rights limitation is the Status element's FormalItem attribute.
    lines.Line(2, QStringLiteral("<doc.rights") +
                      Attribute("limitations", Child(metadata, "Status").getAttribute(QStringLiteral("FormalItem"))) +
                      QStringLiteral("/>"));
    const QList<XmlNode> keywords = metadata.selectNodes(QStringLiteral("Keywords/Keyword"));
    if (!keywords.isEmpty()) {
        lines.Line(2, QStringLiteral("<key-list>"));
        for (const XmlNode& keyword : keywords)
            lines.Line(3, QStringLiteral("<keyword") + Attribute("key", keyword.text()) + QStringLiteral("/>"));
        lines.Line(2, QStringLiteral("</key-list>"));
    }
    lines.Line(1, QStringLiteral("</docdata>"));
}

void PubData(ExportLines& lines, const XmlNode& metadata) {
    QString line = QStringLiteral("<pubdata");
    // Each of the three children adds its attribute only when it is present, in this order. With
    // only Publication the line is `<pubdata name="…"\t/>`, and the tab stays inside the
    // empty-element tag.
    for (const auto& [element, attribute] : {std::pair{"PublicationDate", "date.publication"},
                                             std::pair{"Publication", "name"},
                                             std::pair{"PublicationNumber", "number"}}) {
        const XmlNode node = Child(metadata, element);
        if (!node.isNull())
            line += Attribute(attribute, node.text());
    }
    lines.Line(1, line + QStringLiteral("\t/>"));
}

void Head(ExportLines& lines, const XmlNode& metadata) {
    // Head runs only when Metadata exists, so without it neither ReadLogStoryFile nor
    // ReadPublicationLevels runs for this export.
    ReadLogStoryFile(metadata);
    lines.Line(0, QStringLiteral("<head>"));
    Topics(lines, metadata);
    DocData(lines, metadata);
    PubData(lines, metadata);
    lines.Line(0, QStringLiteral("</head>"));
    ReadPublicationLevels(metadata);
}

void BodyHead(ExportLines& lines, const XmlNode& body) {
    lines.Line(1, QStringLiteral("<body.head>"));
    const XmlNode signature = Child(body, "Signature");
    if (!signature.isNull())
        lines.Line(2, Element("byline", signature.text()));
    // TextBox3 gives hl1 and TextBox4 gives hl2. hedline is written when either exists and holds
    // only the ones present.
    const XmlNode hl1 = Child(body, "TextBox3"), hl2 = Child(body, "TextBox4");
    if (!hl1.isNull() || !hl2.isNull()) {
        lines.Line(2, QStringLiteral("<hedline>"));
        if (!hl1.isNull())
            lines.Line(3, Element("hl1", hl1.text()));
        if (!hl2.isNull())
            lines.Line(3, Element("hl2", hl2.text()));
        lines.Line(2, QStringLiteral("</hedline>"));
    }
    lines.Line(1, QStringLiteral("</body.head>"));
}

// The photo as it lies in the export images folder, where the workflow send puts it.
void Media(ExportLines& lines, const XmlNode& bag) {
    lines.Line(2, QStringLiteral("<media media-type=\"image\">"));
    // An empty path (no Image or no href) drops media-reference but keeps the media element, with
    // caption and producer when they have text.
    const QString path = StagedImagePath(bag);
    if (!path.isEmpty())
        lines.Line(3, QStringLiteral("<media-reference mime-type=\"image/jpeg\"") +
                          Attribute("source", ExportedFileUrl(gExportImagesDirectory, path)) + QStringLiteral("/>"));
    const QString caption = Child(bag, "Caption").text();
    if (!caption.isEmpty())
        lines.Line(3, Element("media-caption", caption));
    const QString credit = Child(bag, "Credit").text();
    if (!credit.isEmpty())
        lines.Line(3, Element("media-producer", credit));
    lines.Line(2, QStringLiteral("</media>"));
}

// Without Body neither body.content tag is written: a lone closing tag would not be XML.
void Body(ExportLines& lines, const XmlNode& root, const XmlNode& body, const ExportLabels& labels) {
    lines.Line(0, QStringLiteral("<body>"));
    if (!body.isNull()) {
        BodyHead(lines, body);
        lines.Line(1, QStringLiteral("<body.content>"));
        // Parts are visited by number, so blocks follow part order rather than their order in
        // Body; a missing TextBox is skipped and its label goes unused.
        for (int part = 0; part < kStoryPartCount; ++part) {
            const XmlNode textBox = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
            if (textBox.isNull())
                continue;
            // The block's style is the part's label, escaped like any other value.
            lines.Line(2, QStringLiteral("<block") + Attribute("style", labels.parts[part]) + QLatin1Char('>'));
            // The converted markup is already markup: it goes in unescaped and unindented, as a
            // line of its own.
            lines.Line(0, NITFBlock(textBox, part));
            lines.Line(2, QStringLiteral("</block>"));
        }
        // All photos follow the last block, one media element each.
        for (const XmlNode& bag : Child(root, "Images").selectNodes(QStringLiteral("ImageBag")))
            Media(lines, bag);
        lines.Line(1, QStringLiteral("</body.content>"));
    }
    lines.Line(0, QStringLiteral("</body>"));
}

}  // namespace

QString NITFBlock(const XmlNode& textBox, int part) {
    return ConvertedPart(textBox, part, kBlockStyles);
}

QString NITFDocument(const XmlNode& root, const ExportLabels& labels) {
    const XmlNode metadata = Child(root, "Metadata");
    ExportLines lines;
    // The declared encoding must match the bytes, and ExportNITF encodes the text with
    // Latin1XmlBytes.
    lines.Line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    lines.Line(0, QStringLiteral("<nitf>"));
    if (!metadata.isNull())
        Head(lines, metadata);
    // Body is written even without a Body element, which leaves an empty body element.
    Body(lines, root, Child(root, "Body"), labels);
    lines.Line(0, QStringLiteral("</nitf>"));
    return lines.Text();
}

bool ExportNITF(int& mode, const ExportLabels& labels) {
    XmlDocument document;
    // BeginStagedExport parses the staged copy into document; when it returns false, nothing is
    // written and false comes back.
    if (!BeginStagedExport(document, StagedFileName(gNode), mode))
        return false;
    // The result is whether writing the converted bytes succeeded.
    return WriteExportFile(gExportFile, Latin1XmlBytes(NITFDocument(document.documentElement(), labels)));
}

}  // namespace qb
