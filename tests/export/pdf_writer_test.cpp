/*
 * Tests for cPDFWriter. Each test builds a document through the fixture's Write(), which runs
 * optional setup calls, StartPDF, optional body calls and EndPDF under a fixed export clock. It
 * then checks that the file on disk matches the writer's in-memory bytes, that every
 * cross-reference entry points at its object, and that qpdf accepts the file. PageText() uses the
 * fixed object numbering, three objects per page after object 19, to pull one page's text
 * operators out of the raw bytes. The tests cover the object layout, paper sizes, font switching
 * and escaping, locale-independent numbers, document-information strings and write failures.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <clocale>
#include <functional>

#include "export/destination_export.h"
#include "export/pdf_writer.h"
#include "export/pdf_checks.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed time gives every document the same /CreationDate, D:20061130153005, so the
        // tests can compare exact bytes.
        SetExportClock([] { return QDateTime(QDate(2006, 11, 30), QTime(15, 30, 5)); });
    }
    // Clears the fixed clock so it does not carry over into later tests.
    void TearDown() override { SetExportClock({}); }

    // A document written by `body` between StartPDF and EndPDF, checked by qpdf and by its own
    // cross-reference table.
    QByteArray Write(const std::function<void(cPDFWriter&)>& setup, const std::function<void(cPDFWriter&)>& body = {}) {
        // A fresh writer for each call, so objects and settings from one document never reach the
        // next.
        cPDFWriter pdf;
        pdf.SetFileName(Path());
        if (setup)
            setup(pdf);
        pdf.StartPDF();
        if (body)
            body(pdf);
        QString error;
        // EndPDF writes the file; the error text goes into the failure message so a failing test
        // shows the reason.
        EXPECT_TRUE(pdf.EndPDF(&error)) << error.toStdString();
        const QByteArray bytes = ReadBytes(Path());
        // The bytes on disk must be the same as the buffer the writer kept.
        EXPECT_EQ(bytes, pdf.Bytes());
        test::ExpectCrossReferencesHold(bytes);
        test::ExpectQpdfCheckPasses(Path());
        return bytes;
    }
    // The text between "BT" and "ET" of the content stream of page k (from 1).
    static QByteArray PageText(const QByteArray& pdf, int page) {
        // Pages start at object 20 and take three numbers each: the page dictionary, its content
        // stream and the stream's length. Page 1 has its stream at 21 and length at 22; page 2 has
        // them at 24 and 25.
        const QByteArray head = QByteArray::number(18 + 3 * page) + " 0 obj\n<<\n/Length " +
                                QByteArray::number(19 + 3 * page) + " 0 R\n>>\nstream\nBT\n";
        const qsizetype start = pdf.indexOf(head);
        if (start < 0)
            return QByteArray();
        const qsizetype from = start + head.size();
        // Returns an empty array when the page's stream header is not found.
        return pdf.mid(from, pdf.indexOf("ET\nendstream\n", from) - from);
    }
    QString Path() const { return scratch_.Path(QStringLiteral("out.pdf")); }

    test::ScratchDir scratch_;
};

TEST_F(PdfWriterTest, AnEmptyDocumentIsOnePageWithTheDefaultsAndTwentyThreeEntries) {
    const QByteArray pdf = Write({});
    // The first 15 bytes are the header, which is why object 1 sits at offset 15 in the
    // cross-reference table.
    EXPECT_EQ(pdf.left(15), QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    EXPECT_TRUE(pdf.mid(15).startsWith("1 0 obj\n<<\n/CreationDate (D:20061130153005)\n/Creator (cPDFWriter)\n"
                                       "/Producer (cPDFWriter text output)\n>>\nendobj\n"))
        << pdf.left(200).constData();
    // An empty page still sets the default font F1 at size 10, the start point 50,792 and a
    // leading of 12.
    const QByteArray content = "BT\n/F1 10 Tf\n1.000 0.000 0.000 1.000  50  792 Tm\n12 TL\nET\n";
    // Object 22 holds the stream's length, written after the stream, so its value must equal the
    // number of content bytes.
    EXPECT_TRUE(pdf.contains("21 0 obj\n<<\n/Length 22 0 R\n>>\nstream\n" + content + "endstream\nendobj\n22 0 obj\n" +
                             QByteArray::number(content.size()) + "\nendobj\n"));
    EXPECT_TRUE(pdf.contains("20 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Resources 19 0 R\n/Contents 21 0 R\n>>\nendobj\n"));
    // Object 0 is the free-list head; object 1, the information dictionary, begins right after the
    // header.
    EXPECT_TRUE(pdf.contains("2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n/PageLayout /OneColumn\n>>\nendobj\n"
                             "3 0 obj\n<<\n/Type /Pages\n/Count 1\n/MediaBox [ 0 0 595 842 ]\n/Kids [ 20 0 R ]\n>>\nendobj\n"
                             "xref\n0 23\n0000000000 65535 f \r0000000015 00000 n \r"));
    EXPECT_TRUE(pdf.contains("/Type /Encoding\n/BaseEncoding /WinAnsiEncoding\n"));
    // Fourteen fonts, F1 to F14, are objects 4 to 17; object 18 is the WinAnsi encoding and object
    // 19 the resources.
    EXPECT_TRUE(pdf.contains("  /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R /F5 8 0 R /F6 9 0 R /F7 10 0 R /F8 11 0 R "
                             "/F9 12 0 R /F10 13 0 R /F11 14 0 R /F12 15 0 R /F13 16 0 R /F14 17 0 R >>\n  /ProcSet [ /PDF /Text ]\n"));
    // The Symbol font gets no /Encoding entry, while text fonts such as F9 point at object 18.
    EXPECT_TRUE(pdf.contains("16 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/Name /F13\n/BaseFont /Symbol\n>>"));
    EXPECT_TRUE(pdf.contains("12 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/Name /F9\n/Encoding 18 0 R\n/BaseFont /Times-Roman\n>>"));
    // No title was set, so the information dictionary has no /Title key.
    EXPECT_FALSE(pdf.contains("/Title"));
    // The startxref value must equal the byte offset of the table itself.
    EXPECT_TRUE(pdf.endsWith("trailer\n<<\n/Size 23\n/Root 2 0 R\n/Info 1 0 R\n>>\nstartxref\n" +
                             QByteArray::number(pdf.indexOf("xref\n0 23")) + "\n%%EOF\n"));
}

TEST_F(PdfWriterTest, APageBreakGivesTwoKidsAndTwentySixEntries) {
    const QByteArray pdf = Write({}, [](cPDFWriter& w) {
        w.WritePDF(QStringLiteral("one"), false, 5, 10);
        w.NewPage();
        w.WritePDF(QStringLiteral("two"), false, 5, 10);
    });
    // The second page is objects 23 to 25, so the table grows from 23 to 26 entries.
    EXPECT_TRUE(pdf.contains("/Count 2\n/MediaBox [ 0 0 595 842 ]\n/Kids [ 20 0 R 23 0 R ]\n"));
    EXPECT_TRUE(pdf.contains("xref\n0 26\n"));
    EXPECT_TRUE(pdf.contains("/Size 26\n"));
    // The second page starts in the font and size in force, with the writer's leading.
    EXPECT_EQ(PageText(pdf, 2), QByteArray("/F5 10 Tf\n1.000 0.000 0.000 1.000  50  792 Tm\n12 TL\n(two) Tj\n"));
}

TEST_F(PdfWriterTest, PaperSizeAndOrientationSetTheMediaBoxAndTheFirstBaseline) {
    const struct {
        int paper;
        int orientation;
        const char* box;
        const char* origin;
    } cases[] = {
        {0, 0, "0 0 595 842", " 50  792 Tm"},    // unknown: A4
        {9, 0, "0 0 595 842", " 50  792 Tm"},
        {1, 0, "0 0 842 1190", " 50  1140 Tm"},  // A3
        {5, 0, "0 0 1224 792", " 50  742 Tm"},
        {2, 1, "0 0 842 595", " 50  545 Tm"},    // A4 landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        const QByteArray pdf = Write([&c](cPDFWriter& w) {
            w.SetPaperSize(c.paper);
            w.SetOrientation(c.orientation);
        });
        EXPECT_TRUE(pdf.contains(QByteArray("/MediaBox [ ") + c.box + " ]"));
        EXPECT_TRUE(PageText(pdf, 1).contains(c.origin));
    }
}

TEST_F(PdfWriterTest, TextPiecesSwitchFontsOnlyWhenTheyChangeAndEscapeTheirText) {
    const QByteArray pdf = Write({}, [](cPDFWriter& w) {
        w.WritePDF(QStringLiteral("plain "), false, 5, 10);
        w.WritePDF(QStringLiteral("same"), false, 5, 10);
        // With the second argument true, the call only emits T* to move to the next line, even
        // though it is given text.
        w.WritePDF(QStringLiteral("abc"), true, 5, 10);  // a line move writes no text
        w.WritePDF(QStringLiteral("Times"), false, 9, 10);
        // Leading changes are written as a TL operator when they are set.
        w.VerticalSpacing(16);
        w.WritePDF(QStringLiteral("a(b)c\\d"), false, 9, 12);
        // Each character becomes one byte in the WinAnsi encoding the fonts declare: é, ’ and €
        // keep their codes, ŵ falls back to w, the hyphen to -, and the emoji to ?; CR and LF pass
        // through unchanged.
        w.WritePDF(QString::fromUtf8("é’€ŵ‐😀\r\n"), false, 9, 12);
    });
    EXPECT_EQ(PageText(pdf, 1), QByteArray("/F1 10 Tf\n1.000 0.000 0.000 1.000  50  792 Tm\n12 TL\n"
                                           "/F5 10 Tf\n(plain ) Tj\n(same) Tj\n T*\n/F9 10 Tf\n(Times) Tj\n16 TL\n"
                                           "/F9 12 Tf\n(a\\(b\\)c\\\\d) Tj\n"
                                           "(\xE9\x92\x80w-?\r\n) Tj\n"));
}

TEST_F(PdfWriterTest, TheTextMatrixUsesADecimalPointInEveryLocale) {
    const test::DefaultLocaleScope french(QLocale(QLocale::French, QLocale::France));
    // The C numeric locale is saved and restored by hand; setlocale just fails where fr_FR.UTF-8
    // is not installed, and the Qt locale scope still covers that case.
    const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");  // where installed
    const QByteArray pdf = Write({}, [](cPDFWriter& w) { w.SetOrigin(-20, 300, 30); });
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    // An angle of 30 gives cos 0.866 and sin 0.500 in the matrix, each written with three decimals
    // and a point, not a comma.
    EXPECT_TRUE(PageText(pdf, 1).contains("0.866 0.500 -0.500 0.866 -20  300 Tm\n12 TL\n")) << PageText(pdf, 1).constData();
}

TEST_F(PdfWriterTest, InformationValuesAreEscapedAndUnicodeWhereTheyMustBe) {
    const QByteArray pdf = Write([](cPDFWriter& w) {
        // An empty creator falls back to the writer's own name, cPDFWriter.
        w.SetCreator(QString());  // empty: the writer's own
        w.SetProducer(QStringLiteral("Quillbox 1.0.0"));
        w.SetTitle(QStringLiteral("Budget (draft) \\ 2006"));
        w.SetAuthor(QString::fromUtf8("L’été"));
        w.SetKeywords(QStringLiteral("port; ships"));
    });
    // ASCII values are written as literal strings with their parentheses and backslash escaped.
    // The author, which has non-ASCII characters, becomes UTF-16BE hex after the FEFF mark: L
    // 004C, ’ 2019, é 00E9, t 0074, é 00E9.
    EXPECT_TRUE(pdf.contains("/Creator (cPDFWriter)\n/Producer (Quillbox 1.0.0)\n/Title (Budget \\(draft\\) \\\\ 2006)\n"
                             "/Author <FEFF004C201900E9007400E9>\n/Keywords (port; ships)\n>>"))
        << pdf.left(300).constData();
    // A key that was never set is left out of the dictionary.
    EXPECT_FALSE(pdf.contains("/Subject"));
    const std::optional<QString> info = test::RunTool(QStringLiteral("pdfinfo"), {Path()});
    // Skipped when pdfinfo is missing; when it runs, it must decode both forms back to the
    // original text.
    if (info) {
        EXPECT_EQ(test::InfoValue(*info, QStringLiteral("Title")), QStringLiteral("Budget (draft) \\ 2006"));
        EXPECT_EQ(test::InfoValue(*info, QStringLiteral("Author")), QString::fromUtf8("L’été"));
    }
}

TEST_F(PdfWriterTest, AFileThatCannotBeWrittenLeavesTheOldOneAndSaysWhy) {
    // An existing file that the failed write must leave untouched.
    test::WriteBytes(Path(), "old");
    cPDFWriter pdf;
    pdf.SetFileName(Path());
    pdf.StartPDF();
    QString error;
    {
        const test::FullDiskScope fullDisk;
        // Inside the scope EndPDF must return false.
        EXPECT_FALSE(pdf.EndPDF(&error));
    }
    // The error text must say why.
    EXPECT_FALSE(error.isEmpty());
    // The old bytes are still there, so the failed write did not truncate or replace the file.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("old"));

    cPDFWriter missingFolder;
    // The "gone" folder is never created, so the file cannot be opened.
    missingFolder.SetFileName(scratch_.Path(QStringLiteral("gone/out.pdf")));
    missingFolder.StartPDF();
    EXPECT_FALSE(missingFolder.EndPDF(&error));
}

}  // namespace
}  // namespace qb
