#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "export/lost_characters.h"

namespace qb {

// A writer of text-only PDF 1.4 files: the fourteen standard Type 1 fonts (F1 to F14) declared in
// every file, no pictures, no compression. Set the properties, StartPDF, then any sequence of
// WritePDF, VerticalSpacing, SetOrigin and NewPage, then EndPDF. One instance writes one file.
//
// Object numbers are fixed: 1 the document information, 2 the catalog, 3 the page tree, 4 to 17
// the fonts, 18 the encoding, 19 the resources; page k takes 17 + 3k (the page), 18 + 3k (its
// content stream) and 19 + 3k (the stream's length). Lines end in LF, cross-reference entries in
// blank CR. Text goes out in Windows-1252, the code page behind the fonts' WinAnsiEncoding; a
// character it lacks becomes a similar one it has, or "?", and each "?" of that kind is counted
// in Lost().
//
// The document is put together in memory, every offset counted in the bytes as they will stand
// in the file; EndPDF writes it whole, replacing a previous file only once the new one is
// complete, so that a failure never leaves a truncated PDF or destroys an older one.
class cPDFWriter {
public:
    cPDFWriter();

    QString FileName() const { return mFileName; }
    void SetFileName(const QString& value) { mFileName = value; }
    QString Producer() const { return mProducer; }
    void SetProducer(const QString& value) { mProducer = value; }
    QString Title() const { return mTitle; }
    void SetTitle(const QString& value) { mTitle = value; }
    QString Subject() const { return mSubject; }
    void SetSubject(const QString& value) { mSubject = value; }
    QString Author() const { return mAuthor; }
    void SetAuthor(const QString& value) { mAuthor = value; }
    QString Creator() const { return mCreator; }
    void SetCreator(const QString& value) { mCreator = value; }
    QString Keywords() const { return mKeywords; }
    void SetKeywords(const QString& value) { mKeywords = value; }
    int PaperSize() const { return mPaperSize; }
    void SetPaperSize(int value) { mPaperSize = value; }
    int Orientation() const { return mOrientation; }  // 0 portrait; anything else swaps the sides
    void SetOrientation(int value) { mOrientation = value; }
    int TopMargin() const { return mTopMargin; }
    void SetTopMargin(int value) { mTopMargin = value; }
    int LeftMargin() const { return mLeftMargin; }
    void SetLeftMargin(int value) { mLeftMargin = value; }
    int FontSize() const { return mFontSize; }
    void SetFontSize(int value) { mFontSize = value; }
    int Font() const { return mFont; }
    void SetFont(int value) { mFont = value; }
    int Leading() const { return mLeading; }
    void SetLeading(int value) { mLeading = value; }

    // Writes the header, the document information, the fonts, the encoding and the resources, and
    // opens page 1. An empty Creator or Producer takes the writer's own text.
    void StartPDF();
    // Closes the last page, writes the catalog, the page tree, the cross-reference table and the
    // trailer, and writes the file. False, with the system's reason in *error, when it cannot be
    // written; a file already there is then left as it was.
    bool EndPDF(QString* error = nullptr);
    // Closes the open page, if any, and opens the next.
    void NewPage();
    // One piece of text on the current line, or (newLine) a move to the next line without text;
    // a font (1 to 14) or size (points) that differs from the current one is switched first.
    void WritePDF(const QString& text, bool newLine, int font, int size);
    // The text matrix (origin in points, rotation in degrees) and the Leading line spacing.
    void SetOrigin(int x, int y, int angle);
    // The spacing of the following line moves; Leading stays as it is.
    void VerticalSpacing(int leading);

    // The text with a backslash before every "(", ")" and "\".
    static QString EscapePDFText(const QString& text);
    // The value with `decimals` decimals and "." as separator, whatever the locale.
    static QString FormatDecimal(double value, int decimals);
    // A document-information value as a PDF string: ASCII text as an escaped literal string,
    // anything else as UTF-16BE with a byte-order mark, which every reader takes as Unicode.
    static QByteArray InformationString(const QString& value);

    // The bytes written so far (the whole file after EndPDF).
    const QByteArray& Bytes() const { return mBytes; }
    // The characters of the text written so far that the fonts could not show.
    const LostCharacters& Lost() const { return mLost; }

private:
    void ClosePage();
    void WriteObject(const QString& body);
    qint64 AppendLine(const QString& text);
    qint64 AppendBytes(const QByteArray& line);
    void RecordOffset(int object, qint64 offset);

    QString mFileName;
    QString mProducer;
    QString mTitle;
    QString mSubject;
    QString mAuthor;
    QString mCreator;
    QString mKeywords;
    int mPaperSize = 2;
    int mOrientation = 0;
    int mTopMargin = 50;
    int mLeftMargin = 50;
    int mFontSize = 10;
    int mFont = 1;
    int mLeading = 12;

    int mPageWidth = 595;
    int mPageHeight = 842;
    int mCurrentObject = 0;
    QVector<qint64> mObjectOffsets;  // by object number; -1 where none was recorded
    QVector<int> mPageObjects;
    qint64 mStreamStart = 0;
    QByteArray mBytes;
    LostCharacters mLost;
};

}  // namespace qb
