// The content components of the NewsML export: the main text and the photos.
#include <QRegularExpression>
#include <array>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/config_workflow.h"
#include "export/newsml_export.h"
#include "export/part_markup.h"
#include "platform/xml/xml_node.h"
#include "story/story_body_markup.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

QString E(const QString& text) { return EncodeXMLText(text); }

// ---- The body conversion ------------------------------------------------------------------------
// The markup that stays in the body is parked under placeholders made of control characters,
// which no XML text can hold, so typed text never turns into markup, whatever it spells.

struct KeptTag {
    // markup is the story's tag as it stands after the earlier steps, and output is what replaces
    // its placeholder once the text is escaped.
    QLatin1String markup;
    QLatin1String output;
};

// A tag's index is its placeholder number. Every inter-title level becomes hl2, and p maps to
// itself only so that it survives the escaping.
constexpr std::array<KeptTag, 16> kKeptTags{{
    {QLatin1String("<b>"), QLatin1String("<em style=\"bold\">")},
    {QLatin1String("</b>"), QLatin1String("</em>")},
    {QLatin1String("<i>"), QLatin1String("<em style=\"italics\">")},
    {QLatin1String("</i>"), QLatin1String("</em>")},
    {QLatin1String("<u>"), QLatin1String("<em style=\"underline\">")},
    {QLatin1String("</u>"), QLatin1String("</em>")},
    {QLatin1String("<inter1>"), QLatin1String("<hl2>")},
    {QLatin1String("<inter2>"), QLatin1String("<hl2>")},
    {QLatin1String("<inter3>"), QLatin1String("<hl2>")},
    {QLatin1String("</inter1>"), QLatin1String("</hl2>")},
    {QLatin1String("</inter2>"), QLatin1String("</hl2>")},
    {QLatin1String("</inter3>"), QLatin1String("</hl2>")},
    {QLatin1String("<sup>"), QLatin1String("<em style=\"super\">")},
    {QLatin1String("</sup>"), QLatin1String("</em>")},
    {QLatin1String("<p>"), QLatin1String("<p>")},
    {QLatin1String("</p>"), QLatin1String("</p>")},
}};

// The closing 0x02 keeps the numbers apart. Without it, restoring Placeholder(1) would also match
// the start of Placeholder(11).
QString Placeholder(size_t index) {
    return QChar(0x01) + QString::number(index) + QChar(0x02);
}

// Wraps RemoveEmptyStyles so that it fits the BodyStep signature.
void RemoveEmptyStyledElements(QString& body) { body = RemoveEmptyStyles(body); }

// An empty box serialises as "<TextBox6/>", which is why that form is removed too.
void RemoveOwnTags(QString& body) {
    for (const char* tag : {"<TextBox6>", "</TextBox6>", "<TextBox6/>"})
        body.remove(QLatin1String(tag));
}

// Both raw breaks and their decimal and hex references are removed, so paragraphs come only from
// the story's paragraph marks.
void RemoveLineBreaks(QString& body) {
    for (const char* text : {"\r", "\n", "&#13;", "&#10;", "&#xD;", "&#xA;"})
        body.remove(QLatin1String(text));
}

// The longest run is replaced first. Five marks become "<p/><p/>" under the four-mark rule and
// then one mark under the two-mark rule.
void ShortenParagraphRuns(QString& body) {
    for (const char* run : {"<p/><p/><p/><p/>", "<p/><p/><p/>", "<p/><p/>"})
        body.replace(QLatin1String(run), QLatin1String("<p/>"));
}

// Each mark closes a paragraph and opens the next, all inside one wrapper, so "a<p/>b" becomes
// "<p>a</p><p>b</p>".
void MakeParagraphs(QString& body) {
    body.replace(QLatin1String("<p/>"), QLatin1String("</p><p>"));
    body = QStringLiteral("<p>") + body + QStringLiteral("</p>");
}

// An inter-title that fills its paragraph loses the p around it. "<p><inter1>T</inter1></p>"
// becomes "<inter1>T</inter1>", so its hl2 stands between paragraphs rather than inside one.
void TakeInterTitlesOut(QString& body) {
    for (const char* level : {"1", "2", "3"}) {
        const QString tag = QStringLiteral("inter") + QLatin1String(level);
        body.replace(QStringLiteral("<p><") + tag + u'>', u'<' + tag + u'>');
        body.replace(QStringLiteral("</") + tag + QStringLiteral("></p>"), QStringLiteral("</") + tag + u'>');
    }
}

// This runs after the paragraph and inter-title steps, so it parks their final form. Any tag still
// outside the table when EscapeOnce runs comes out as escaped text.
void ParkKeptTags(QString& body) {
    for (size_t i = 0; i < kKeptTags.size(); ++i)
        body.replace(kKeptTags[i].markup, Placeholder(i));
}

// The characters themselves in either encoding: a single-byte file writes them as references.
void SpecialCharacters(QString& body) {
    body.replace(QLatin1String("<euro/>"), QStringLiteral("\u20AC"));
    body.replace(QLatin1String("<oe/>"), QStringLiteral("\u0153"));
    body.replace(QLatin1String("<OE/>"), QStringLiteral("\u0152"));
}

void Tabs(QString& body) { body.replace(QLatin1String("<tab/>"), QLatin1String("\t")); }

// The characters the serialiser wrote as references, back as themselves, in one pass.
QString DecodeReferences(const QString& text) {
    // Only the five named entities and the numeric references are decoded, and any other "&name;"
    // stays as written.
    static const QRegularExpression kReference(QStringLiteral("&(lt|gt|amp|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);"));
    QString result;
    result.reserve(text.size());
    qsizetype last = 0;
    // This is one pass over the original text, and a decoded character is never read again. So
    // "&amp;lt;" yields "&lt;", not "<".
    for (auto it = kReference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == QLatin1String("lt")) result += u'<';
        else if (name == QLatin1String("gt")) result += u'>';
        else if (name == QLatin1String("amp")) result += u'&';
        else if (name == QLatin1String("quot")) result += u'"';
        else if (name == QLatin1String("apos")) result += u'\'';
        else {
            bool ok = false;
            // A number that does not fit in a uint fails to parse and becomes U+FFFD.
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            const char32_t character = ok ? char32_t(code) : char32_t(0xFFFD);
            result += QString::fromUcs4(&character, 1);
        }
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

// Decoding before escaping means that a character the serialiser already wrote as a reference ends
// up escaped once, not twice.
void EscapeOnce(QString& body) { body = E(DecodeReferences(body)); }

// This runs after EscapeOnce, so the restored tags stay markup rather than escaped text.
void RestoreKeptTags(QString& body) {
    for (size_t i = 0; i < kKeptTags.size(); ++i)
        body.replace(Placeholder(i), kKeptTags[i].output);
}

using BodyStep = void (*)(QString& body);

// After the element's own markup is taken, in this order.
constexpr std::array<BodyStep, 12> kBodySteps{
    RemoveNoteSpans,   RemoveEmptyStyledElements, RemoveOwnTags, RemoveLineBreaks, ShortenParagraphRuns,
    MakeParagraphs,    TakeInterTitlesOut,        ParkKeptTags,  SpecialCharacters, Tabs,
    EscapeOnce,        RestoreKeptTags,
};

// ---- Components ---------------------------------------------------------------------------------

void MainText(ExportLines& lines, const XmlNode& body) {
    // Only TextBox6 is taken as the main text, and a story without it gets no text component.
    const XmlNode textBox = ChildElement(body, QStringLiteral("TextBox6"));
    if (textBox.isNull())
        return;
    lines.Line(3, QStringLiteral("<NewsComponent>"));
    lines.Line(4, QStringLiteral("<Role FormalName=\"") + E(gNewsMLMappingTextBox[6]) + QStringLiteral("\"/>"));
    lines.Line(4, QStringLiteral("<ContentItem>"));
    lines.Line(5, QStringLiteral("<MediaType FormalName=\"Text\"/>"));
    lines.Line(5, QStringLiteral("<Format FormalName=\"bcNITF2.5\"/>"));
    lines.Line(5, QStringLiteral("<DataContent>") + NewsMLBody(textBox) + QStringLiteral("</DataContent>"));
    lines.Line(4, QStringLiteral("</ContentItem>"));
    lines.Line(3, QStringLiteral("</NewsComponent>"));
}

// The NewsML images folder; without one the workflow send puts the photos in the export images
// folder.
QString PhotoFolder() { return gNewsMLImagesDirectory.isEmpty() ? gExportImagesDirectory : gNewsMLImagesDirectory; }

// The caption component nests inside a photo's component, so it sits one indent level deeper than
// MainText. The caption is escaped plain text in a single p.
void PhotoCaption(ExportLines& lines, const QString& caption) {
    lines.Line(4, QStringLiteral("<NewsComponent>"));
    lines.Line(5, QStringLiteral("<Role FormalName=\"Caption\"/>"));
    lines.Line(5, QStringLiteral("<ContentItem>"));
    lines.Line(6, QStringLiteral("<MediaType FormalName=\"Text\"/>"));
    lines.Line(6, QStringLiteral("<Format FormalName=\"bcNITF2.5\"/>"));
    lines.Line(6, QStringLiteral("<DataContent>"));
    lines.Line(0, QStringLiteral("<p>") + E(caption) + QStringLiteral("</p>"));
    lines.Line(6, QStringLiteral("</DataContent>"));
    lines.Line(5, QStringLiteral("</ContentItem>"));
    lines.Line(4, QStringLiteral("</NewsComponent>"));
}

void PhotoMain(ExportLines& lines, const QString& path) {
    lines.Line(4, QStringLiteral("<NewsComponent>"));
    lines.Line(5, QStringLiteral("<Role FormalName=\"Main\"/>"));
    // Without a staged image path, the Main component carries only its role and no ContentItem.
    if (!path.isEmpty()) {
        // A configured relative path takes precedence, and RelativeFileReference combines it with
        // the image path. Otherwise ExportedFileUrl builds the reference from PhotoFolder.
        const QString href = gNewsMLImagesRelativePath.isEmpty()
                                 ? ExportedFileUrl(PhotoFolder(), path)
                                 : RelativeFileReference(gNewsMLImagesRelativePath, path);
        lines.Line(5, QStringLiteral("<ContentItem Href=\"") + E(href) + QStringLiteral("\">"));
        lines.Line(6, QStringLiteral("<MediaType FormalName=\"Photo\"/>"));
        lines.Line(5, QStringLiteral("</ContentItem>"));
    }
    lines.Line(4, QStringLiteral("</NewsComponent>"));
}

void Photo(ExportLines& lines, const XmlNode& bag, int k) {
    const QString caption = ChildElement(bag, QStringLiteral("Caption")).text();
    const QString credit = ChildElement(bag, QStringLiteral("Credit")).text();
    // k numbers the components photo0, photo1 and so on, in ImageBag order.
    lines.Line(3, QStringLiteral("<NewsComponent Duid=\"photo%1\">").arg(k));
    // A caption is written twice, as the photo's HeadLine and as its Caption component. The
    // credit, when present, becomes the Creator party.
    if (!caption.isEmpty()) {
        lines.Line(4, QStringLiteral("<NewsLines>"));
        lines.Line(5, QStringLiteral("<HeadLine>") + E(caption) + QStringLiteral("</HeadLine>"));
        lines.Line(4, QStringLiteral("</NewsLines>"));
    }
    lines.Line(4, QStringLiteral("<AdministrativeMetadata>"));
    lines.Line(5, QStringLiteral("<Provider>"));
    // The provider party is written for every photo, with an empty name when no provider is
    // configured.
    lines.Line(6, QStringLiteral("<Party FormalName=\"") + E(gNewsMLProvider) + QStringLiteral("\"/>"));
    lines.Line(5, QStringLiteral("</Provider>"));
    if (!credit.isEmpty()) {
        lines.Line(5, QStringLiteral("<Creator>"));
        lines.Line(6, QStringLiteral("<Party FormalName=\"") + E(credit) + QStringLiteral("\"/>"));
        lines.Line(5, QStringLiteral("</Creator>"));
    }
    lines.Line(4, QStringLiteral("</AdministrativeMetadata>"));
    if (!caption.isEmpty())
        PhotoCaption(lines, caption);
    PhotoMain(lines, StagedImagePath(bag));
    lines.Line(3, QStringLiteral("</NewsComponent>"));
}

}  // namespace

QString NewsMLBody(XmlNode textBox) {
    // Attributes are removed first so that the serialised start tag is exactly "<TextBox6>" for
    // RemoveOwnTags. Each step then runs in kBodySteps order.
    for (const XmlNode& attribute : textBox.attributes())
        textBox.removeAttribute(attribute.nodeName());
    QString body = textBox.xml();
    for (const BodyStep step : kBodySteps)
        step(body);
    return body;
}

void AppendNewsMLComponents(ExportLines& lines, const XmlNode& root) {
    MainText(lines, ChildElement(root, QStringLiteral("Body")));
    int k = 0;
    // Photos are numbered from 0 in document order. A story without Images or ImageBags adds only
    // the main text, if it has one.
    for (const XmlNode& bag : ChildElement(root, QStringLiteral("Images")).selectNodes(QStringLiteral("ImageBag")))
        Photo(lines, bag, k++);
}

}  // namespace qb
