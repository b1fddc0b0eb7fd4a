/*
 * Turns a parsed staged story into a Milenium insert. MileniumDocument writes the XML declaration,
 * and Head opens the publication and story elements and writes the metadata elements. Parts and
 * Images then add the text boxes, signature, image paths and captions, and the two outer elements
 * close last. Every element name comes from configuration, and InsertLines skips any name that is
 * not a valid XML name, along with the text on that line. ExportMileniumInsert checks the two
 * enclosing names through HasOuterNames before it builds and writes the text.
 */
#include "export/milenium_export.h"

#include <array>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "export/part_markup.h"
#include "platform/dates/date_formats.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_names.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

QString E(const QString& text) { return EscapeXMLText(text); }
XmlNode Child(const XmlNode& parent, const char* name) { return ChildElement(parent, QLatin1String(name)); }

// Rows 1 to 3 of the part conversion (the part's own tags) and the notes are PartMarkup's.
constexpr std::array<MarkupReplacement, 20> kPartMarkup{{
    {u"<p>", u""},
    {u"</p>", u""},
    {u"<tab/>", u"\t"},
    {u"<p/><inter1>", u"<inter1>"},
    {u"<p/></inter1>", u"</inter1>"},
    {u"<inter1>", u"<INTER>"},
    {u"</inter1>", u"</INTER>"},
    {u"<p/>", u"</P><P>"},
    {u"<b>", u"<B>"},
    {u"</b>", u"</B>"},
    {u"<i>", u"<I>"},
    {u"</i>", u"</I>"},
    {u"<u>", u"<U>"},
    {u"</u>", u"</U>"},
    {u"<sup>", u"<SUP>"},
    {u"</sup>", u"</SUP>"},
    {u"<euro/>", u"\u20AC"},
    {u"<oe/>", u"\u0153"},
    {u"<OE/>", u"\u0152"},
    {u"\u00A0", u" "},
}};

// The configured elements. One whose name is empty or no XML name is left out with its content:
// a newsroom that names only some parts exports only those.
class InsertLines {
public:
    // Only the start tag and the text on its line are written, and Close must follow once the
    // nested lines are in. An invalid name skips both, but any lines written in between still
    // appear.
    void Open(const QString& name, const QString& text) {
        if (IsXmlName(name))
            lines_.Line(0, QLatin1Char('<') + name + QLatin1Char('>') + text);
    }
    void Close(const QString& name) {
        if (IsXmlName(name))
            lines_.Line(0, QStringLiteral("</") + name + QLatin1Char('>'));
    }
    // text is ready for the file (escaped or converted markup); paragraph: inside one P element.
    void Element(const QString& name, const QString& text, bool paragraph = false) {
        if (!IsXmlName(name))
            return;
        // A part from MileniumPart such as "a</P><P>b" is wrapped to "<P>a</P><P>b</P>", so each
        // paragraph mark yields a sibling P.
        const QString content = paragraph ? QStringLiteral("<P>") + text + QStringLiteral("</P>") : text;
        lines_.Line(0, QLatin1Char('<') + name + QLatin1Char('>') + content + QStringLiteral("</") + name + QLatin1Char('>'));
    }
    void Raw(const QString& line) { lines_.Line(0, line); }
    QString Text() const { return lines_.Text(); }

private:
    // Every line goes in at indent 0, so the insert carries no leading tabs.
    ExportLines lines_;
};

constexpr std::array<const char*, 4> kPathSections{"SectionGeneral", "SubSectionGeneral", "SectionLocal", "SubSectionLocal"};

// The publication enters the path only together with a Classification. Publication "Daily",
// Classification "News" and SectionLocal "City" give "Daily/News/City". Without a Classification,
// SectionGeneral "Sport" alone gives "Sport".
QString ClassificationPath(const XmlNode& metadata) {
    const XmlNode classification = Child(metadata, "Classification");
    QString path = classification.isNull()
                       ? QString()
                       : Child(metadata, "Publication").text() + QLatin1Char('/') + classification.text();
    for (const char* section : kPathSections) {
        const XmlNode node = Child(metadata, section);
        if (!node.isNull())
            path = path.isEmpty() ? node.text() : path + QLatin1Char('/') + node.text();
    }
    return path;
}

QString SectionText(const XmlNode& metadata) {
    // Level 2 reads the general pair and any other level the local pair, but only levels 2 and 3
    // use them at all.
    const char* first = gMileniumSectionLevel == 2 ? "SectionGeneral" : "SectionLocal";
    const char* second = gMileniumSectionLevel == 2 ? "SubSectionGeneral" : "SubSectionLocal";
    if (gMileniumSectionLevel == 2 || gMileniumSectionLevel == 3) {
        for (const char* element : {first, second}) {
            const XmlNode node = Child(metadata, element);
            // The first element present wins, even with empty text. With neither element present,
            // or at another level, the Classification text is used, which is empty when it is
            // missing.
            if (!node.isNull())
                return node.text();
        }
    }
    return Child(metadata, "Classification").text();
}

// A cold story ("0") or any text that is no date counts its days from today, as a missing date.
QString ExpirationDate(const XmlNode& metadata, const QDate& today) {
    // The offset is counted in days from whichever base applies. With
    // gMileniumAddToPublicationDate 30, the result is the day thirty days after the base, in the
    // short date form.
    const std::optional<QDate> date = ParseShortDate(Child(metadata, "PublicationDate").text());
    return FormatShortDate((date ? *date : today).addDays(gMileniumAddToPublicationDate));
}

// The publication element opens with its escaped text on the same line and the story element opens
// empty. Both stay open until MileniumDocument closes them after the parts and images.
void Head(InsertLines& lines, const XmlNode& metadata, const QDate& today) {
    lines.Open(gMileniumPublication, E(Child(metadata, "Publication").text()));
    const QString section = SectionText(metadata);
    if (!section.isEmpty())
        lines.Element(gMileniumSection, E(section));
    lines.Open(gMileniumStory, QString());
    lines.Element(gMileniumStoryName, E(StagedFileName(gNode)));
    lines.Element(gMileniumExpirationDate, E(ExpirationDate(metadata, today)));
    const XmlNode form = Child(metadata, "Form");
    if (!form.isNull())
        lines.Element(gMileniumForm, E(form.text()));
    const QString path = ClassificationPath(metadata);
    if (!path.isEmpty())
        lines.Element(gMileniumClassification, E(QString(path).replace(QLatin1Char('/'), QLatin1String("/#"))));
    // Each topic becomes its own element under the one configured taxonomy name, in document
    // order.
    for (const XmlNode& topic : metadata.selectNodes(QStringLiteral("Taxonomy/Topic")))
        lines.Element(gMileniumTaxonomy, E(topic.text()));
    const XmlNode author = Child(metadata, "Author");
    if (!author.isNull())
        lines.Element(gMileniumAuthor, E(author.text()));
}

void Parts(InsertLines& lines, const XmlNode& body) {
    for (int part = 0; part < kStoryPartCount; ++part) {
        // Parts are written in index order from 0, each under its own configured name. The
        // converted markup is not passed through E, and an absent part is skipped.
        const XmlNode textBox = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
        if (!textBox.isNull())
            lines.Element(gMileniumTextBox[part], MileniumPart(textBox, part), true);
    }
    const XmlNode signature = Child(body, "Signature");
    if (!signature.isNull())
        lines.Element(gMileniumSignature, E(signature.text()), true);
}

void Images(InsertLines& lines, const XmlNode& images) {
    // k counts every ImageBag, so the first bag's elements take the bare configured names and
    // later bags add a number. Names X and Y give X and Y, then X1 and Y1, then X2 and Y2.
    int k = 0;
    for (const XmlNode& bag : images.selectNodes(QStringLiteral("ImageBag"))) {
        const QString suffix = k == 0 ? QString() : QString::number(k);
        ++k;  // a bag without a path still counts
        const QString path = StagedImagePath(bag);
        if (!path.isEmpty())
            lines.Element(gMileniumImage + suffix, E(path));
        const QString caption = Child(bag, "Caption").text();
        if (!caption.isEmpty())
            lines.Element(gMileniumCaptionElement + suffix, E(caption), true);
    }
}

// The settings without which no insert can be written, with their configuration names.
bool HasOuterNames() {
    for (const auto& [value, setting] : {std::pair{&gMileniumPublication, "Publication"}, std::pair{&gMileniumStory, "Story"}}) {
        if (!IsXmlName(*value)) {
            // Only the first invalid name is reported, as a critical message that shows its
            // setting and value.
            AppPrompts().Message(QStringLiteral("MileniumInsert: the setting %1 names no XML element (\"%2\").")
                                     .arg(QLatin1String(setting), *value),
                                 MessageIcon::Critical, MessageButtons::OK);
            return false;
        }
    }
    return true;
}

}  // namespace

QString MileniumPart(const XmlNode& textBox, int part) {
    return ConvertedPart(textBox, part, kPartMarkup);
}

QString MileniumDocument(const XmlNode& root, const QDate& today) {
    const XmlNode metadata = Child(root, "Metadata");
    // ReadLogStoryFile is called only when the story has Metadata, and it runs before any line of
    // the insert is built.
    if (!metadata.isNull())
        ReadLogStoryFile(metadata);
    InsertLines lines;
    // The encoding declared here matches Latin1XmlBytes, which ExportMileniumInsert uses to write
    // the text.
    lines.Raw(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>"));
    Head(lines, metadata, today);  // without Metadata: the opening tags with empty values
    Parts(lines, Child(root, "Body"));
    Images(lines, Child(root, "Images"));
    lines.Close(gMileniumStory);
    lines.Close(gMileniumPublication);
    return lines.Text();
}

bool ExportMileniumInsert(int& mode) {
    const QDate today = ExportNow().date();
    XmlDocument document;
    // The names are checked only after the staged copy parses, so a copy that does not parse is
    // what gets reported. Either failure returns before anything is written.
    if (!BeginStagedExport(document, StagedFileName(gNode), mode) || !HasOuterNames())
        return false;
    QString text = MileniumDocument(document.documentElement(), today);
    text.chop(2);  // the write ends the last line
    return WriteExportFile(gExportFile, Latin1XmlBytes(text));
}

}  // namespace qb
