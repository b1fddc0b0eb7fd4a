/*
 * Turns a parsed staged story into a tagged-text file for a page-layout program. ExportLayout
 * loads the staged copy and picks the destination; LayoutDocument writes the head, the style
 * header lines, each part through AppendParts and TaggedPart, then the signature and image lines;
 * TaggedTextBytes encodes the whole text as Windows-1252. LayoutStyles looks styles up by the
 * story's form in the format's parallel key, style-name and tag lists. A character the code page
 * lacks becomes a Unicode tag or its nearest characters, and each one written as "?" is noted as
 * lost.
 */
#include "export/tagged_text.h"

#include <array>
#include <vector>

#include "core/config_reading.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "export/lost_characters.h"
#include "export/part_markup.h"
#include "platform/text/text_codec.h"
#include "platform/xml/xml_document.h"

namespace qb {

namespace {

const QLatin1String kLineEnd("\r\n");

// A reference is returned, so the unfilled case needs a static empty string that outlives the
// call.
const QString& StyleOf(const PartStyles& styles, StyleSlot slot) {
    static const QString none;
    switch (slot) {
    case StyleSlot::Body:
        return styles.body;
    case StyleSlot::Inter1:
        return styles.inter1;
    case StyleSlot::Inter2:
        return styles.inter2;
    case StyleSlot::Inter3:
        return styles.inter3;
    case StyleSlot::None:
        break;
    }
    return none;
}

// Letters and signs whose decomposition gives nothing Windows-1252 has, with the character the
// code page writes in their place.
constexpr std::array<std::pair<char16_t, char16_t>, 20> kNearestCharacters{{
    {u'\u0110', u'\u00D0'},  // Đ → Ð
    {u'\u0111', u'd'},
    {u'\u0126', u'H'},
    {u'\u0127', u'h'},
    {u'\u0131', u'i'},
    {u'\u0141', u'L'},
    {u'\u0142', u'l'},
    {u'\u0166', u'T'},
    {u'\u0167', u't'},
    {u'\u2010', u'-'},  // hyphen (and the non-breaking one, which decomposes to it)
    {u'\u2012', u'-'},
    {u'\u2015', u'\u2014'},
    {u'\u201B', u'\u2018'},
    {u'\u201F', u'\u201C'},
    {u'\u2032', u'\''},
    {u'\u2033', u'"'},
    {u'\u2043', u'-'},
    {u'\u2044', u'/'},
    {u'\u2212', u'-'},
    {u'\u2215', u'/'},
}};

// A character the code page has is its own byte; else the table's replacement is tried, and -1
// means neither gives one.
int NearestByte(QChar c) {
    const int byte = Windows1252Byte(c);
    if (byte >= 0)
        return byte;
    for (const auto& [from, to] : kNearestCharacters) {
        if (c.unicode() == from)
            return Windows1252Byte(QChar(to));
    }
    return -1;
}

// The compatibility decomposition without its accents, when every character left has a byte;
// else "?", and the character is noted as lost.
void AppendNearest(QByteArray& bytes, const QString& character, LostCharacters* lost) {
    QByteArray nearest;
    // NFKD splits "ā" into "a" and a combining macron, which isMark drops, giving "a"; "ﬁ" gives
    // "fi". One character without a byte clears the whole result, so a character is never written
    // half mapped.
    for (const QChar c : character.normalized(QString::NormalizationForm_KD)) {
        if (c.isMark())
            continue;
        const int byte = NearestByte(c);
        if (byte < 0) {
            nearest.clear();
            break;
        }
        nearest += static_cast<char>(byte);
    }
    if (!nearest.isEmpty()) {
        bytes += nearest;
        return;
    }
    // Also reached when the decomposition holds only marks. Only the first code point is noted.
    bytes += '?';
    if (lost != nullptr)
        lost->Note(character.toUcs4().value(0));
}

void AppendUnicodeTag(QByteArray& bytes, char32_t code) {
    // Upper-case hex padded to four digits: 0x101 gives "<0x0101>", 0x1F600 gives "<0x1F600>".
    bytes += "<0x" + QByteArray::number(static_cast<qulonglong>(code), 16).toUpper().rightJustified(4, '0') + '>';
}

// ---- The page-layout document ---------------------------------------------------------------------

// The style table of one format as the story's form sees it.
class LayoutStyles {
public:
    LayoutStyles(const LayoutFormat& format, const QString& form) : format_(format), form_(form) {}

    // The style tag of the first entry whose key is the form, "_" and the suffix; "" without one.
    QString Tag(const QString& suffix) const {
        // For form "News" and suffix "3" the key sought is "News_3"; the style name at the same
        // index goes through the format's styleTag.
        const qsizetype entry = format_.keys->indexOf(form_ + u'_' + suffix);
        return entry < 0 ? QString() : format_.styleTag(format_.styleNames->value(entry));
    }

    // The tag text of every entry whose key begins with the form's name (an empty form: all).
    QString HeaderLines() const {
        QString lines;
        for (qsizetype entry = 0; entry < format_.keys->size(); ++entry) {
            const QString tag = format_.tags->value(entry);
            // A prefix test: every key starting with the form's text matches, and an empty form
            // matches every key.
            if (format_.keys->at(entry).startsWith(form_) && !tag.isEmpty())
                lines += tag + kLineEnd;
        }
        return lines;
    }

    bool BoxBreaks() const {
        if (format_.forms == nullptr)
            return false;
        const qsizetype entry = format_.forms->indexOf(form_);
        // QList::value gives false past the end of the flags, so a form without a flag has no box
        // breaks.
        return entry >= 0 && format_.boxBreaks->value(entry);
    }

private:
    const LayoutFormat& format_;
    const QString form_;
};

void AppendParts(QString& text, const XmlNode& body, const LayoutFormat& format, const LayoutStyles& styles) {
    const PartStyles inter{QString(), styles.Tag(QStringLiteral("Inter1")), styles.Tag(QStringLiteral("Inter2")),
                           styles.Tag(QStringLiteral("Inter3"))};
    const bool boxBreaks = styles.BoxBreaks();
    for (int part = 0; part < kStoryPartCount; ++part) {
        // A part element missing from the body writes nothing, not even its style or line end.
        const XmlNode textBox = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
        if (textBox.isNull())
            continue;
        PartStyles partStyles = inter;
        partStyles.body = styles.Tag(QString::number(part));
        text += partStyles.body;
        text += TaggedPart(textBox, part, format.rows, partStyles);
        if (boxBreaks && part < kStoryPartCount - 1)
            text += format.boxBreak;
        text += kLineEnd;
        if (!format.mergeInterTitleStyles || partStyles.body.isEmpty())
            continue;
        // The replacement runs over the whole text so far, earlier parts included: with body
        // "@Text:" and inter1 "@Inter:", "@Text:@Inter:" becomes "@Inter:".
        for (const QString* interStyle : {&inter.inter1, &inter.inter2, &inter.inter3}) {
            if (!interStyle->isEmpty())
                text.replace(partStyles.body + *interStyle, *interStyle);
        }
    }
}

// A styled line for a text written as typed, when the text is not empty and its style exists.
void AppendStyledLine(QString& text, const LayoutFormat& format, const QString& form, const QString& suffix,
                      const QString& line) {
    if (line.isEmpty())
        return;
    const qsizetype entry = format.keys->indexOf(form + u'_' + suffix);
    if (entry >= 0)
        text += format.styleTag(format.styleNames->value(entry)) + line + kLineEnd;
}

}  // namespace

QString TaggedPart(const XmlNode& textBox, int part, std::span<const TaggedRow> rows, const PartStyles& styles) {
    QString text = PartMarkup(textBox, part);
    for (const TaggedRow& row : rows) {
        const QString& prefix = StyleOf(styles, row.prefix);
        // A row with a prefix slot whose style is empty is skipped rather than matching its bare
        // from text.
        if (row.prefix != StyleSlot::None && prefix.isEmpty())
            continue;
        QString from = prefix, to = row.to.toString();
        from += row.from;
        to += StyleOf(styles, row.append);
        // Each row works on the text the rows before it left. A row "</inter1>" to "\r\n"
        // appending Body, with body "@Text:", makes "</inter1>" into "\r\n@Text:".
        text.replace(from, to);
    }
    // Runs after the rows, so rows for "&lt;" and "&gt;" see the escapes, and a typed "&" that
    // arrived as "&amp;" is never taken for one.
    ResolveEntityReferences(text);
    return text;
}

void ResolveEntityReferences(QString& text) {
    qsizetype at = text.indexOf(u'&');
    if (at < 0)
        return;
    QString resolved;
    resolved.reserve(text.size());
    qsizetype from = 0;
    const QStringView view(text);
    // The search goes on from the character after each "&", and output is never searched again, so
    // "&amp;lt;" becomes "&lt;" and stays so.
    for (; at >= 0; at = text.indexOf(u'&', at + 1)) {
        if (view.mid(at).startsWith(u"&amp;")) {
            resolved += view.mid(from, at - from + 1);  // up to and with the "&"
            from = at + 5;
        } else if (view.mid(at).startsWith(u"&#13;")) {
            resolved += view.mid(from, at - from);
            from = at + 5;
        }
    }
    resolved += view.mid(from);
    text = resolved;
}

QByteArray TaggedTextBytes(const QString& text, MissingCharacter missing, LostCharacters* lost) {
    QByteArray bytes;
    bytes.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        const int byte = Windows1252Byte(c);
        if (byte >= 0) {
            bytes += static_cast<char>(byte);
            continue;
        }
        // A high surrogate followed by a low one is one character beyond 16 bits, taken as two
        // units; a lone surrogate is taken alone.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        // In tag mode nothing is noted as lost, as every character is written.
        if (missing == MissingCharacter::UnicodeTag)
            AppendUnicodeTag(bytes, pair ? QChar::surrogateToUcs4(character[0], character[1]) : c.unicode());
        else
            AppendNearest(bytes, character, lost);
    }
    return bytes;
}

QString LayoutDocument(const XmlNode& root, const LayoutFormat& format) {
    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    const QString form = ChildElement(metadata, QStringLiteral("Form")).text();
    const LayoutStyles styles(format, form);
    QString text;
    // Without Metadata no log-story file is read and no first line, prologue or header lines are
    // written; parts, signature and images still are.
    if (!metadata.isNull()) {
        ReadLogStoryFile(metadata);
        if (!format.firstLine.isEmpty())
            text += format.firstLine + kLineEnd;
        text += *format.prologue + kLineEnd;
        text += styles.HeaderLines();
    }
    const XmlNode body = ChildElement(root, QStringLiteral("Body"));
    AppendParts(text, body, format, styles);
    const XmlNode signature = ChildElement(body, QStringLiteral("Signature"));
    AppendStyledLine(text, format, form, QStringLiteral("Signature"), signature.text());
    for (const XmlNode& bag : ChildElement(root, QStringLiteral("Images")).selectNodes(QStringLiteral("ImageBag"))) {
        AppendStyledLine(text, format, form, QStringLiteral("Caption"), ChildText(bag, QStringLiteral("Caption")));
        AppendStyledLine(text, format, form, QStringLiteral("Credit"), ChildText(bag, QStringLiteral("Credit")));
    }
    return text;
}

bool ExportLayout(int& mode, const LayoutFormat& format) {
    const QString stagedName = StagedFileName(gNode);
    const QString name = StagedBaseName(stagedName) + format.extension;
    XmlDocument document;
    if (!BeginStagedExport(document, name, mode))
        return false;
    const XmlNode root = document.documentElement();
    // In workflow mode the destination is the texts folder unless the story has Metadata, which
    // gives the folder tree instead.
    if (mode == kExportModeWorkflow) {
        gExportDestination = ExportTextsFolder();
        const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
        if (!metadata.isNull())
            gExportDestination = BuildDestinationFolderTree(metadata, StagedBaseName(stagedName));
    }
    const bool written = WriteExportFile(
        gExportFile, TaggedTextBytes(LayoutDocument(root, format), format.missing, &gExportLostCharacters));
    // Runs whether or not the write succeeded; the result is only what the write returned.
    FinishFolderDestination(name, mode);
    return written;
}

}  // namespace qb
