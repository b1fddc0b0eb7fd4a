#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace qb {

class XmlNode;
struct LostCharacters;

// What the three tagged-text writers (InDesign, XPress and EditWorks QTrans) share: a story part
// converted by an ordered table whose rows may carry the styles of the part, and the file bytes.
// The page-layout pair (InDesign and XPress) share the whole document besides: head, header lines,
// parts, signature and images, the workflow folder tree and the tail.

// The style tags one part conversion fills in. `body` is the style that text goes back to after
// an inter-title: the part's own style in the page-layout formats, the text style in QTrans.
struct PartStyles {
    QString body;
    QString inter1;
    QString inter2;
    QString inter3;
};

enum class StyleSlot { None, Body, Inter1, Inter2, Inter3 };

// One row of a part table: every occurrence of `from`, left to right, becomes `to` followed by
// the style of `append`. With `prefix`, the text searched is that style followed by `from`, and
// the row does nothing when the style is empty.
struct TaggedRow {
    QStringView from;
    QStringView to;
    StyleSlot append = StyleSlot::None;
    StyleSlot prefix = StyleSlot::None;
};

// The part element converted: its markup (PartMarkup: attributes, notes and its own tags gone),
// the rows in their order, each seeing what the earlier rows inserted, then the references the
// serialisation left turned back into their characters, so that a typed "&" reaches the file as
// "&" ("<" and ">" keep the escapes the table gives them).
QString TaggedPart(const XmlNode& textBox, int part, std::span<const TaggedRow> rows, const PartStyles& styles);

// "&amp;" turned into "&" in one pass; the serialiser's "&#13;" (a carriage return, which the
// tables drop) removed. "&lt;" and "&gt;" are the tables' to convert and are left alone.
void ResolveEntityReferences(QString& text);

// What becomes of a character that Windows-1252 lacks.
enum class MissingCharacter {
    UnicodeTag,  // "<0x20AC>" form, the code point in at least four upper-case hex digits
    Nearest,     // the nearest characters the code page has (ā → a, ﬁ → fi, ‐ → -), else "?"
};

// The text as the Windows-1252 bytes of a tagged-text file; each character written as "?" is
// noted in *lost when given.
QByteArray TaggedTextBytes(const QString& text, MissingCharacter missing, LostCharacters* lost = nullptr);

// ---- The page-layout formats --------------------------------------------------------------------

// One page-layout format as data: its configuration lists, its style tag, its table and the
// lines it writes of its own.
struct LayoutFormat {
    QLatin1String extension;        // of the output name: ".txt", ".xtg"
    QLatin1String firstLine;        // written before the prologue; empty: none
    const QString* prologue;
    const QStringList* keys;        // the style table: keys, style names and tags, parallel
    const QStringList* styleNames;
    const QStringList* tags;
    const QStringList* forms;       // forms with their box-break flag; nullptr: no box breaks
    const QList<bool>* boxBreaks;
    QLatin1String boxBreak;         // ends parts 0 to 5 when the form has box breaks
    QString (*styleTag)(const QString& styleName);
    std::span<const TaggedRow> rows;
    bool mergeInterTitleStyles;     // a part style right before an inter-title style gives way to it
    MissingCharacter missing;
};

// The document of a parsed staged story, every line ended by CR LF (the write adds the last one).
// Sets gLogStoryFile when the story has Metadata.
QString LayoutDocument(const XmlNode& root, const LayoutFormat& format);

// The writer: names and destination, the staged copy loaded, in the workflow mode the folder
// tree, the document written, then gExportDestinationFolder and the final destination. False,
// with nothing written, when the copy does not parse or the file cannot be written (reported).
// What the code page could not hold is noted in gExportLostCharacters.
bool ExportLayout(int& mode, const LayoutFormat& format);

}  // namespace qb
