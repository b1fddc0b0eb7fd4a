/*
 * Tests of the story PDF export. Each test fills parts of the story window and calls Export, which
 * runs ExportStoryPDF, checks the cross-reference table and the qpdf check, and returns the raw
 * bytes. The tests then search those bytes for content-stream operators: Tj shows text, Tf sets
 * the font and size, TL sets the leading, and T* moves to the next line. Where pdftotext or
 * pdfinfo are installed, they also compare what those readers extract. Checks on extracted text
 * sit inside an if, so a missing tool skips them. Only the tab test asserts that pdftotext exists.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "core/config_keywords.h"
#include "export/pdf_checks.h"
#include "export/story_pdf_export.h"
#include "story/print_qstring.h"
#include "story/story_test_fixture.h"

namespace qb {
namespace {

using test::InfoValue;
using test::RunTool;

class StoryPdfExport : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        // Every export in a test overwrites this one file in scratch space.
        gPDFExportPath = scratch_.Path(QStringLiteral("Story.pdf"));
    }

    // The part's whole text in one font and size.
    void SetPartFont(int part, const QString& name, double size) {
        // Font changes apply to the selection, so the whole text is selected first.
        Select(part, 0, Part(part).TextLength());
        Part(part).SetSelFontName(name);
        Part(part).SetSelFontSize(size);
    }
    void AddNote(int part, int at, const QString& note) {
        // A zero-length selection at `at` makes the RTF an insertion. The \protect group marks the
        // inserted text as a note, which the export must leave out.
        Select(part, at, 0);
        Part(part).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect ") + note + QStringLiteral("}}"));
    }

    // The file is read and checked even when the export reports failure, so a stale or missing
    // file also fails the checks.
    QByteArray Export() {
        QString error;
        EXPECT_TRUE(ExportStoryPDF(&error)) << error.toStdString();
        const QByteArray pdf = test::ReadBytes(gPDFExportPath);
        test::ExpectCrossReferencesHold(pdf);
        test::ExpectQpdfCheckPasses(gPDFExportPath);
        return pdf;
    }
    // pdftotext of the given pages (0: all), in reading order; std::nullopt without poppler.
    std::optional<QString> Text(int firstPage = 0, int lastPage = 0) {
        QStringList arguments;
        // -f and -l limit the output to those pages. The trailing "-" sends the text to standard
        // output.
        if (firstPage > 0)
            arguments << QStringLiteral("-f") << QString::number(firstPage) << QStringLiteral("-l") << QString::number(lastPage);
        return RunTool(QStringLiteral("pdftotext"), arguments << gPDFExportPath << QStringLiteral("-"));
    }
    std::optional<QString> Info() { return RunTool(QStringLiteral("pdfinfo"), {gPDFExportPath}); }
};

TEST_F(StoryPdfExport, TheStoryTextWithoutNotesWithRealNoBreakSpacesAndTheSignature) {
    SetPart(0, QStringLiteral("Harbour reopens"));
    SetPart(3, QStringLiteral("  "));  // blanks only: left out
    // The editor's middle-dot marker stands for a no-break space and must reach the PDF as byte
    // A0.
    SetPart(6, QStringLiteral("Ships\u00b7are back.\r\nSince Monday (at last) \\o/"));
    AddNote(6, 7, QStringLiteral("JD 05/01 09:07"));  // inside "are"
    W().txtSignature->setText(QStringLiteral("John Smith"));
    W().lblTxtAuthor->setText(QStringLiteral("Jane Doe"));

    const QByteArray pdf = Export();
    // The literal is split after \xA0 because "\xA0are" would read the "a" as a further hex digit
    // of the escape.
    EXPECT_TRUE(pdf.contains("(Ships\xA0" "are back.\r\n) Tj")) << pdf.constData();
    // Parentheses and the backslash are escaped inside the PDF string literal.
    EXPECT_TRUE(pdf.contains("(Since Monday \\(at last\\) \\\\o/\r\n) Tj"));
    EXPECT_FALSE(pdf.contains("JD 05/01"));
    // The draft keeps the assembled story: a break, then the right-aligned signature.
    EXPECT_EQ(W().rtfDraft->Text(),
              QStringLiteral("Harbour reopens\r\nShips\u00a0are back.\r\nSince Monday (at last) \\o/\r\n\r\nJohn Smith"));
    // The fonts' WinAnsiEncoding names byte 160 "space": readers give the no-break space as a blank.
    if (const auto text = Text()) {
        const QStringList lines = text->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only the first four lines are compared.
        EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("Harbour reopens"), QStringLiteral("Ships are back."),
                                                QStringLiteral("Since Monday (at last) \\o/"), QStringLiteral("John Smith")}))
            << text->toStdString();
    }
    if (const auto info = Info()) {
        EXPECT_EQ(InfoValue(*info, QStringLiteral("Title")), QStringLiteral("Harbour reopens"));
        EXPECT_EQ(InfoValue(*info, QStringLiteral("Author")), QStringLiteral("Jane Doe"));
        // Creator and Producer both carry the program name and version.
        EXPECT_EQ(InfoValue(*info, QStringLiteral("Creator")), QStringLiteral("Quillbox 1.0.0"));
        EXPECT_EQ(InfoValue(*info, QStringLiteral("Producer")), QStringLiteral("Quillbox 1.0.0"));
        EXPECT_EQ(InfoValue(*info, QStringLiteral("Subject")), std::nullopt);  // taxonomy not in use
    }
}

// The fonts have no tab to show: a reader must still see two words where one stands between.
TEST_F(StoryPdfExport, ATabSeparatesTheWordsItStandsBetween) {
    SetPart(6, QStringLiteral("Samedi\t14 h\t\tau port"));
    Export();
    const auto text = Text();
    ASSERT_TRUE(text) << "pdftotext is not installed";
    // simplified() collapses the blanks a reader gives for the tabs, including the two in a row.
    EXPECT_EQ(text->split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).simplified(), QStringLiteral("Samedi 14 h au port"))
        << text->toStdString();
}

// Lowercase "times new roman" gets the same font numbers as Arial and Courier New, not the Times
// ones.
TEST_F(StoryPdfExport, ABoldWordMakesThreeRunsInTheFontsOfItsFamily) {
    const struct {
        const char* family;
        const char* plain;
        const char* bold;
    } cases[] = {
        {"Times New Roman", "/F9 12 Tf", "/F11 12 Tf"},
        {"times new roman", "/F5 12 Tf", "/F7 12 Tf"},  // letter case counts
        {"Arial", "/F5 12 Tf", "/F7 12 Tf"},
        {"Courier New", "/F5 12 Tf", "/F7 12 Tf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        SetPart(6, QStringLiteral("A bold word here"));
        SetPartFont(6, QString::fromLatin1(c.family), 12);
        // Offset 2, length 4 selects "bold". The text must come out as three runs, plain, bold,
        // plain, each after its own Tf.
        Select(6, 2, 4);
        Part(6).SetSelBold(true);
        const QByteArray pdf = Export();
        EXPECT_TRUE(pdf.contains(QByteArray(c.plain) + "\n(A ) Tj\n" + c.bold + "\n(bold) Tj\n" + c.plain +
                                 "\n( word here\r\n) Tj\n"))
            << pdf.constData();
    }
    // "Time" is one letter short and is not taken as Times.
    EXPECT_TRUE(IsTimesFont(QStringLiteral("Times")));
    EXPECT_FALSE(IsTimesFont(QStringLiteral("Time")));
}

TEST_F(StoryPdfExport, AtTenPointsAPageHoldsTheFirstLineAndFiftySevenMoves) {
    QStringList lines;
    for (int n = 1; n <= 100; ++n)
        lines << QStringLiteral("Line %1").arg(n);
    SetPart(6, lines.join(QStringLiteral("\r\n")));
    // At 10 points the leading is 13.
    SetPartFont(6, QStringLiteral("Arial"), 10);

    const QByteArray pdf = Export();
    EXPECT_TRUE(pdf.contains("/Count 2\n"));
    // The bytes before object 23 are taken as the first page's.
    const qsizetype secondPage = pdf.indexOf("23 0 obj");
    EXPECT_EQ(pdf.left(secondPage).count(" T*\n"), 58);  // the 58th move (y = 754) starts page 2
    EXPECT_TRUE(pdf.left(secondPage).contains("(Line 58\r\n) Tj\n T*\nET\n"));
    // The second page sets the leading of 13 again before its first line.
    EXPECT_TRUE(pdf.contains("13 TL\n(Line 59\r\n) Tj\n"));
    if (const auto first = Text(1, 1)) {
        const QStringList shown = first->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(shown.value(0), QStringLiteral("Line 1"));
        EXPECT_EQ(shown.value(57), QStringLiteral("Line 58"));
        EXPECT_EQ(shown.size(), 59);  // and the page break's form feed
    }
    if (const auto second = Text(2, 2))
        EXPECT_TRUE(second->startsWith(QStringLiteral("Line 59\n"))) << second->toStdString();
}

TEST_F(StoryPdfExport, SizesSetTheLeadingRoundedHalfToEven) {
    // The leading is 1.3 times the size, rounded half to even. For example, 5 gives 6.5, which
    // rounds to 6, and 15 gives 19.5, which rounds to 20.
    EXPECT_EQ(PDFLeading(10), 13);
    EXPECT_EQ(PDFLeading(5), 6);   // 6.5
    EXPECT_EQ(PDFLeading(15), 20);  // 19.5
    EXPECT_EQ(PDFLeading(12), 16);  // 15.6

    SetPart(6, QStringLiteral("Small and large"));
    SetPartFont(6, QStringLiteral("Arial"), 10);
    // "Small and " is 10 characters, so offset 10, length 5 selects "large".
    Select(6, 10, 5);
    Part(6).SetSelFontSize(15.5);  // half points: the writer's whole points, one run
    const QByteArray pdf = Export();
    // 15.5 is written as 16 Tf, and the leading comes from 16: 20.8 rounds to 21 TL.
    EXPECT_TRUE(pdf.contains("(Small and ) Tj\n21 TL\n/F5 16 Tf\n(large\r\n) Tj\n")) << pdf.constData();
}

TEST_F(StoryPdfExport, ALongParagraphIsSplitWhereTheDraftBoxWrapsIt) {
    QString paragraph;
    for (int n = 0; n < 60; ++n)
        paragraph += QStringLiteral("word%1 ").arg(n);
    SetPart(6, paragraph.trimmed());
    SetPartFont(6, QStringLiteral("Arial"), 12);
    const QByteArray pdf = Export();
    const int moves = int(pdf.count(" T*\n"));
    // Between 2 and 6 moves means the paragraph wraps as the draft box does. Each word still
    // appears once, as the simplified text comparison below checks.
    EXPECT_GE(moves, 2);  // 60 words of 6 or 7 characters do not fit 500 points at 12 points
    EXPECT_LE(moves, 6);
    if (const auto text = Text())
        EXPECT_EQ(text->simplified(), paragraph.simplified());
}

TEST_F(StoryPdfExport, TheTitleIsTheFirstPartOfZeroToFiveThatIsNotEmpty) {
    const struct {
        const char* name;
        int part;
        QString text;
        std::optional<QString> title;
    } cases[] = {
        {"part 1 when part 0 is empty", 1, QStringLiteral("Headline"), QStringLiteral("Headline")},
        {"none from part 6", 6, QStringLiteral("Body only"), std::nullopt},
        {"escaped and in Unicode", 0, QString::fromUtf8("L’État (budget \\ 2006"), QString::fromUtf8("L’État (budget \\ 2006")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All parts are cleared so that a part left over from the previous case cannot supply the
        // title.
        for (int part = 0; part < kStoryPartCount; ++part)
            SetPart(part, QString());
        SetPart(c.part, c.text);
        // Part 6 keeps its own text if the case set it, otherwise it gets "Body", so the PDF
        // always has body text.
        SetPart(6, Part(6).Text().isEmpty() ? QStringLiteral("Body") : Part(6).Text());
        Export();
        if (const auto info = Info())
            EXPECT_EQ(InfoValue(*info, QStringLiteral("Title")), c.title);
    }
}

TEST_F(StoryPdfExport, SubjectAndKeywordsOnlyWhenInUseAndNotEmpty) {
    SetPart(6, QStringLiteral("Body"));
    // The subject joins the taxonomy names in list order with "; ".
    W().lstTaxonomy = {{QStringLiteral("Politics"), 11000000}, {QStringLiteral("Economy"), 4000000}};
    QTreeWidgetItem* root = Root(W().treeKeywords, QStringLiteral("K"), QStringLiteral("Keywords"));
    QTreeWidgetItem* places = AddNode(W().treeKeywords, root, QStringLiteral("K1"), QStringLiteral("Places"));
    AddNode(W().treeKeywords, places, QStringLiteral("K1-1"), QStringLiteral("Harbour"));
    AddNode(W().treeKeywords, places, QStringLiteral("K1-2"), QStringLiteral("Quay"));
    QTreeWidgetItem* people = AddNode(W().treeKeywords, root, QStringLiteral("K2"), QStringLiteral("People"));
    AddNode(W().treeKeywords, people, QStringLiteral("K2-1"), QStringLiteral("Mayor"));

    // Neither field is written while both are hidden, even though both have entries.
    gTaxonomyVisible = gKeywordsVisible = false;
    QByteArray pdf = Export();
    EXPECT_FALSE(pdf.contains("/Subject"));
    EXPECT_FALSE(pdf.contains("/Keywords"));

    gTaxonomyVisible = gKeywordsVisible = true;
    pdf = Export();
    EXPECT_TRUE(pdf.contains("/Subject (Politics; Economy)\n"));
    // The keywords are the tree's leaves in order. The Places and People branches are left out.
    EXPECT_TRUE(pdf.contains("/Keywords (Harbour; Quay; Mayor)\n"));

    W().lstTaxonomy.clear();
    // With the taxonomy visible but empty, no Subject is written.
    pdf = Export();
    EXPECT_FALSE(pdf.contains("/Subject"));
}

TEST_F(StoryPdfExport, AnEmptyStoryIsOnePageWithoutTextOrTitle) {
    // No part is filled. The result must still be one page with no text and no Title, while
    // Creator and Producer are still written.
    const QByteArray pdf = Export();
    EXPECT_TRUE(pdf.contains("/Count 1\n"));
    EXPECT_FALSE(pdf.contains(") Tj"));
    EXPECT_FALSE(pdf.contains("/Title"));
    EXPECT_TRUE(pdf.contains("/Creator (Quillbox 1.0.0)\n/Producer (Quillbox 1.0.0)\n"));
}

}  // namespace
}  // namespace qb
