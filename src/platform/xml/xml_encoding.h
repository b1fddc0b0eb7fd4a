#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace qb::detail {

// What the XML declaration at the head of some bytes says, read before parsing.
struct XmlDeclarationInfo {
    bool present = false;
    QByteArray encoding;  // as written; empty when the declaration names none
    bool cut = false;     // the bytes begin a declaration and end before it does
};

XmlDeclarationInfo SniffXmlDeclaration(const QByteArray& bytes);

// The converter libxml2 should use for text declared with this encoding name. Files declared
// ISO-8859-1 (under any of its names) come from Western Windows machines and hold Windows-1252
// bytes (curly quotes, the euro sign), so the ISO-8859-1 family reads and writes as Windows-1252.
// Empty for UTF-8 and for no name at all (libxml2 then works in UTF-8 natively).
QByteArray ConverterFor(const QByteArray& declaredEncoding);

// The converter for reading these bytes: none when a byte order mark says what they are (libxml2
// follows it), else the one for the declared encoding.
QByteArray ReadingConverter(const QByteArray& bytes, const QByteArray& declaredEncoding);

// True when the bytes begin with a UTF-8 byte order mark and their declaration names another
// encoding: which of the two the text is in, only all of it tells (ChooseXmlReading).
bool MarkContradictsDeclaration(const QByteArray& bytes, const QByteArray& declaredEncoding);

// Whether bytes given piece by piece, cut anywhere, are UTF-8 throughout: what isValidUtf8 tells of
// them whole, without holding them whole.
class Utf8Validation {
public:
    void add(QByteArrayView bytes);
    // False once the bytes given hold what no continuation makes UTF-8.
    bool validSoFar() const { return valid_; }
    // Whether all the bytes given are UTF-8, a sequence left unfinished at their end included.
    bool finish();

private:
    QByteArray unfinished_;  // the sequence begun at the end of the last piece, which the next may finish
    bool valid_ = true;
};

// How a parse reads a document's bytes: past the first `markLength` bytes, through `converter`
// (as ReadingConverter); or not at all, and `refusal` says why.
struct XmlReading {
    QByteArray converter;
    qsizetype markLength = 0;
    QString refusal;
};

// The reading of a whole document's bytes. Where a UTF-8 byte order mark and the declaration
// disagree, text that is UTF-8 throughout follows the mark, and any other the declaration, read
// from after the mark; a declaration of UTF-16 or UTF-32 then describes none of it: refused.
XmlReading ChooseXmlReading(const QByteArray& bytes, const XmlDeclarationInfo& declaration);

// The readings the whole of a document may be given, as far as its head (its first bytes, holding
// its declaration whole) tells: the one ChooseXmlReading gives; or, where a UTF-8 byte order mark
// precedes a declaration of another encoding and the head is UTF-8 so far, the two it chooses
// between, the UTF-8 one first.
std::vector<XmlReading> HeadReadings(const QByteArray& head, const XmlDeclarationInfo& declaration);

// The text of a document's bytes, for reading what no parse takes: in the encoding its parse reads it
// in (the one a byte order mark names, else the declaration's, as ChooseXmlReading settles a UTF-8
// mark and a declaration that disagree, else XML's default, UTF-8), the byte order marks before it
// dropped. What is not valid in that encoding reads as Windows-1252: in UTF-8, each byte that begins
// no sequence; in an encoding only a decoder knows, which cannot say where, the whole text.
QString DecodeXmlDocumentText(const QByteArray& bytes);

// The text of the input where an error lies: of its line `line` (from 1), decoded with the reading
// converter and without its line break, the whole line when it is short, else the part around the
// column `column` (in characters from 1, as libxml2 counts them), "..." marking each end where the
// line goes on. Its cost is that of finding the place, whatever the line's length.
QString SourceExcerpt(const QByteArray& bytes, int line, int column, const QByteArray& converter);

}  // namespace qb::detail
