/*
 * Builds a text-only PDF in memory, object by object, and writes it in one go. StartPDF writes the
 * fixed objects 1 and 4 to 19 and opens the first page. Each page adds a page object and an open
 * content stream; when ClosePage ends the stream, it adds an object holding the stream's length.
 * mCurrentObject numbers the objects as they are written, and mObjectOffsets keeps each one's byte
 * offset in mBytes. EndPDF appends objects 2 and 3, which earlier objects already cite, then the
 * cross-reference table built from those offsets.
 */
#include "export/pdf_writer.h"

#include <QDateTime>
#include <cmath>

#include "export/destination_export.h"
#include "platform/files/atomic_write.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

// StartPDF uses these when Creator or Producer is empty.
const QString kDefaultCreator = QStringLiteral("cPDFWriter");
const QString kDefaultProducer = QStringLiteral("cPDFWriter text output");

// The fonts take objects 4 to 17 (F1 to F14), so the encoding follows at 18 and the resources at
// 19; StartPDF asserts this numbering.
constexpr int kFirstFontObject = 4;
constexpr int kEncodingObject = 18;
constexpr int kResourcesObject = 19;
constexpr int kSymbolFont = 13;  // the one font that keeps its own encoding

// Entry n − 1 is the base font of Fn, so this order fixes what each font number shows.
const char* const kBaseFonts[] = {
    "Courier",   "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique", "Helvetica",
    "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique", "Times-Roman", "Times-Italic",
    "Times-Bold", "Times-BoldItalic", "Symbol", "ZapfDingbats",
};

struct Paper {
    int width;
    int height;
};
// By PaperSize 1 to 8, in points; anything else is A4.
constexpr Paper kPapers[] = {
    {842, 1190}, {595, 842}, {421, 595}, {792, 1224}, {1224, 792}, {612, 1008}, {396, 612}, {540, 720},
};

QString Number(qint64 value) { return QString::number(value); }

// Characters Windows-1252 lacks whose look it has under another code.
char SimilarPunctuation(char16_t c) {
    // Returns 0 when there is no look-alike, and the caller reads 0 as false.
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2015: case 0x2212: return '-';
    case 0x201B: case 0x2032: return '\'';
    case 0x201F: case 0x2033: return '"';
    case 0x2024: return '.';
    case 0x2044: case 0x2215: return '/';
    case 0x202F: return char(0xA0);  // narrow no-break space
    default: break;
    }
    // The typographic spaces U+2000 to U+200A, U+205F and U+3000 all become a plain blank.
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x3000)
        return ' ';
    return 0;
}

// A character Windows-1252 lacks: its look-alike, its compatibility form without the accents
// the code page lacks (ŵ → w, ﬁ → fi), or "?".
QByteArray SimilarBytes(QChar c) {
    if (const char similar = SimilarPunctuation(c.unicode()))
        return QByteArray(1, similar);
    QByteArray bytes;
    // The compatibility decomposition splits a character into a base and its marks: ŵ becomes w
    // plus a combining circumflex, the mark is skipped, and w remains.
    for (const QChar part : QString(c).normalized(QString::NormalizationForm_KD)) {
        if (part.category() == QChar::Mark_NonSpacing || part.category() == QChar::Mark_SpacingCombining ||
            part.category() == QChar::Mark_Enclosing)
            continue;
        const int byte = Windows1252Byte(part);
        // A single part outside the code page turns the whole character into "?", never into a
        // partial form.
        if (byte < 0)
            return QByteArrayLiteral("?");
        bytes += char(byte);
    }
    // A decomposition made only of marks leaves nothing, which also becomes "?".
    return bytes.isEmpty() ? QByteArrayLiteral("?") : bytes;
}

// Every character that only a "?" stands for is noted in `lost`.
QByteArray Windows1252BestFit(const QString& text, LostCharacters& lost) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character the code page has goes straight through; only the others are looked at
        // further.
        const int byte = Windows1252Byte(c);
        if (byte >= 0) {
            bytes += char(byte);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A surrogate pair is one character outside the Basic Multilingual Plane. It becomes a
            // single "?", and the whole code point is noted rather than its two halves.
            bytes += '?';
            lost.Note(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            // Only a result of exactly "?" counts as lost; a look-alike or a decomposed form does
            // not.
            const QByteArray similar = SimilarBytes(c);
            if (similar == "?" && c != u'?')
                lost.Note(c.unicode());
            bytes += similar;
        }
    }
    return bytes;
}

// A whole number as VB's Str writes it: a blank where a non-negative number has no sign.
QString SignedNumber(int value) { return value < 0 ? Number(value) : QLatin1Char(' ') + Number(value); }

}  // namespace

cPDFWriter::cPDFWriter() = default;

QString cPDFWriter::EscapePDFText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    // Example: "a(b)" becomes "a\(b\)", which keeps the parentheses of a Tj string balanced.
    for (const QChar c : text) {
        if (c == u'(' || c == u')' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString cPDFWriter::FormatDecimal(double value, int decimals) {
    // With no decimals, llround rounds halves away from zero.
    if (decimals <= 0)
        return Number(qint64(std::llround(value)));
    QString text = QString::number(value, 'f', decimals);  // "." in every locale
    // A value that rounds to zero with a sign, as -0.0004 gives "-0.000", has only zeros besides
    // the minus and the point: 4 zeros equal 6 − 2, so the minus goes.
    if (text.startsWith(u'-') && text.mid(1).count(u'0') == text.size() - 2)
        text.remove(0, 1);  // no minus before a zero
    return text;
}

QByteArray cPDFWriter::InformationString(const QString& value) {
    bool ascii = true;
    for (const QChar c : value)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return '(' + EscapePDFText(value).toLatin1() + ')';
    // Each UTF-16 unit becomes four upper-case hex digits after FEFF: "é" gives <FEFF00E9>. A
    // surrogate pair gives its two units, which is already UTF-16BE.
    QByteArray hex = "<FEFF";
    for (const QChar c : value)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

void cPDFWriter::RecordOffset(int object, qint64 offset) {
    // Growing the vector fills the skipped numbers with -1, which EndPDF writes as offset 0.
    if (object >= mObjectOffsets.size())
        mObjectOffsets.resize(object + 1, -1);
    mObjectOffsets[object] = offset;
}

qint64 cPDFWriter::AppendBytes(const QByteArray& line) {
    // The offset returned is where the line starts, which is the byte a cross-reference entry must
    // point at.
    const qint64 offset = mBytes.size();
    mBytes += line;
    mBytes += '\n';
    return offset;
}

qint64 cPDFWriter::AppendLine(const QString& text) {
    // Offsets count the converted bytes, so a "ﬁ" that becomes "fi" adds two bytes, not one.
    return AppendBytes(Windows1252BestFit(text, mLost));
}

void cPDFWriter::WriteObject(const QString& body) {
    // The caller sets mCurrentObject first; the number is both written into the object header and
    // used as the key of its offset.
    RecordOffset(mCurrentObject,
                 AppendLine(Number(mCurrentObject) + QStringLiteral(" 0 obj\n<<\n") + body + QStringLiteral("\n>>\nendobj")));
}

void cPDFWriter::StartPDF() {
    // PaperSize 1 to 8 picks its own entry; any other value takes the second entry, the same one
    // the default PaperSize 2 picks.
    const Paper paper = mPaperSize >= 1 && mPaperSize <= 8 ? kPapers[mPaperSize - 1] : kPapers[1];
    mPageWidth = paper.width;
    mPageHeight = paper.height;
    // Any non-zero orientation swaps the sides, so 595 × 842 becomes 842 × 595.
    if (mOrientation != 0)
        std::swap(mPageWidth, mPageHeight);
    if (mCreator.isEmpty())
        mCreator = kDefaultCreator;
    if (mProducer.isEmpty())
        mProducer = kDefaultProducer;

    mBytes.clear();
    mLost = LostCharacters();
    AppendBytes(QByteArrayLiteral("%PDF-1.4"));
    AppendBytes(QByteArrayLiteral("%\xE2\xE3\xCF\xD3"));

    // The information values are ours to escape: a title may hold any character of the story.
    mCurrentObject = 1;
    // Object 1 is built as bytes rather than through AppendLine, so the strings from
    // InformationString reach the file unchanged. The creation date is ExportNow as
    // yyyyMMddHHmmss, with no zone suffix.
    QByteArray information = "1 0 obj\n<<\n/CreationDate (D:" +
                             ExportNow().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")";
    // An empty value gets no key at all.
    const auto entry = [&information](const char* key, const QString& value) {
        if (!value.isEmpty())
            information += QByteArray("\n/") + key + ' ' + InformationString(value);
    };
    entry("Creator", mCreator);
    entry("Producer", mProducer);
    entry("Title", mTitle);
    entry("Subject", mSubject);
    entry("Author", mAuthor);
    entry("Keywords", mKeywords);
    RecordOffset(1, AppendBytes(information + "\n>>\nendobj"));

    mCurrentObject = kFirstFontObject;
    // The increment in the loop header leaves mCurrentObject at 18 after F14, the encoding's
    // number.
    for (int font = 1; font <= 14; ++font, ++mCurrentObject) {
        QString body = QStringLiteral("/Type /Font\n/Subtype /Type1\n/Name /F") + Number(font);
        if (font != kSymbolFont)
            body += QStringLiteral("\n/Encoding %1 0 R").arg(kEncodingObject);
        body += QStringLiteral("\n/BaseFont /") + QLatin1String(kBaseFonts[font - 1]);
        WriteObject(body);
    }
    WriteObject(QStringLiteral("/Type /Encoding\n/BaseEncoding /WinAnsiEncoding"));
    // This makes 19 the resources object, which every page cites by number.
    ++mCurrentObject;
    QString fonts = QStringLiteral("  /Font <<");
    for (int font = 1; font <= 14; ++font)
        fonts += QStringLiteral(" /F%1 %2 0 R").arg(font).arg(kFirstFontObject + font - 1);
    WriteObject(fonts + QStringLiteral(" >>\n  /ProcSet [ /PDF /Text ]"));
    Q_ASSERT(mCurrentObject == kResourcesObject);

    // No page is open yet, so NewPage closes nothing here.
    NewPage();
}

void cPDFWriter::NewPage() {
    if (!mPageObjects.isEmpty())
        ClosePage();
    // For page 1 this is 20, its stream 21 and its length 22, as 17 + 3k gives.
    const int page = ++mCurrentObject;
    // Contents names page + 1, the stream opened next.
    WriteObject(QStringLiteral("/Type /Page\n/Parent 3 0 R\n/Resources %1 0 R\n/Contents %2 0 R")
                    .arg(kResourcesObject)
                    .arg(page + 1));
    mPageObjects.append(page);

    const int stream = ++mCurrentObject;
    // The length is a reference to stream + 1, because it is known only once ClosePage ends the
    // stream.
    const QString header = QStringLiteral("%1 0 obj\n<<\n/Length %2 0 R\n>>\nstream\nBT").arg(stream).arg(stream + 1);
    // The header is ASCII, so its size in characters equals its size in bytes. offset + size − 2
    // is the B, and starting three bytes earlier adds the "ET" and its LF that lie past the offset
    // ClosePage measures to.
    const qint64 offset = AppendLine(header);
    RecordOffset(stream, offset);
    // The length runs from the "B" of "BT" through the line feed after "ET".
    mStreamStart = offset + header.size() - 5;

    // Each page restarts its text with the current font and size, which are the last ones WritePDF
    // switched to.
    AppendLine(QStringLiteral("/F%1 %2 Tf").arg(mFont).arg(mFontSize));
    // With the defaults (A4 portrait, margins of 50) the origin is x 50, y 792.
    SetOrigin(mLeftMargin, mPageHeight - mTopMargin, 0);
}

void cPDFWriter::ClosePage() {
    // end is where "ET" starts, the point the stream length is measured to.
    const qint64 end = AppendLine(QStringLiteral("ET\nendstream\nendobj"));
    const int lengthObject = ++mCurrentObject;
    // The length object takes the next number, 19 + 3k for page k.
    RecordOffset(lengthObject, AppendLine(QStringLiteral("%1 0 obj\n%2\nendobj").arg(lengthObject).arg(end - mStreamStart)));
}

void cPDFWriter::WritePDF(const QString& text, bool newLine, int font, int size) {
    QString piece;
    // Tf is written only on a change, and the new font and size carry over into later pages.
    if (font != mFont || size != mFontSize) {
        piece = QStringLiteral("/F%1 %2 Tf\n").arg(font).arg(size);
        mFont = font;
        mFontSize = size;
    }
    // With newLine the text is ignored, and T* moves down by the current leading.
    if (newLine)
        piece += QStringLiteral(" T*");
    else
        piece += u'(' + EscapePDFText(text) + QStringLiteral(") Tj");
    AppendLine(piece);
}

void cPDFWriter::SetOrigin(int x, int y, int angle) {
    // Example: angle 0, x 50, y 792 gives "1.000 0.000 0.000 1.000  50  792 Tm", with
    // SignedNumber's blank doubling the spaces.
    const double radians = angle * 3.141592654 / 180;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    AppendLine(FormatDecimal(c, 3) + u' ' + FormatDecimal(s, 3) + u' ' + FormatDecimal(-s, 3) + u' ' +
               FormatDecimal(c, 3) + u' ' + SignedNumber(x) + u' ' + SignedNumber(y) + QStringLiteral(" Tm"));
    // Every SetOrigin, including the one in NewPage, resets the leading to Leading and so undoes
    // any VerticalSpacing.
    AppendLine(Number(mLeading) + QStringLiteral(" TL"));
}

// mLeading is left alone, so the next SetOrigin or new page goes back to it.
void cPDFWriter::VerticalSpacing(int leading) { AppendLine(Number(leading) + QStringLiteral(" TL")); }

bool cPDFWriter::EndPDF(QString* error) {
    // StartPDF always leaves a page open, so the last one is closed here unconditionally.
    ClosePage();
    // The catalog and page tree come last but keep numbers 2 and 3; offsets are kept by number, so
    // their place in the file does not matter.
    RecordOffset(2, AppendLine(QStringLiteral("2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n/PageLayout /OneColumn\n>>\nendobj")));
    QString kids;
    for (const int page : std::as_const(mPageObjects))
        kids += Number(page) + QStringLiteral(" 0 R ");
    // All pages share one MediaBox, taken from the width and height StartPDF chose.
    RecordOffset(3, AppendLine(QStringLiteral("3 0 obj\n<<\n/Type /Pages\n/Count %1\n/MediaBox [ 0 0 %2 %3 ]\n/Kids [ %4]\n>>\nendobj")
                                   .arg(mPageObjects.size())
                                   .arg(mPageWidth)
                                   .arg(mPageHeight)
                                   .arg(kids)));

    // Size is one past the highest object number, counting the free object 0: one page ends at
    // object 22, so Size is 23.
    const int size = ++mCurrentObject;
    QByteArray table = "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f ";
    // Entries follow by number, each opened by the CR that ends the previous one, and "\rtrailer"
    // ends the last one, so every entry is 20 bytes.
    for (int object = 1; object < mObjectOffsets.size(); ++object)
        table += '\r' + QByteArray::number(qMax<qint64>(mObjectOffsets[object], 0)).rightJustified(10, '0') + " 00000 n ";
    // startxref points at this offset, where the "xref" line starts.
    const qint64 xref = AppendBytes(table + "\rtrailer");
    AppendLine(QStringLiteral("<<\n/Size %1\n/Root 2 0 R\n/Info 1 0 R\n>>\nstartxref\n%2\n%%EOF").arg(size).arg(xref));

    return WriteFileAtomically(mFileName, mBytes, error);
}

}  // namespace qb
