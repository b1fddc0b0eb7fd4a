// Printing the shown news item: the composed page (caption line, bold headline, plain text) and a
// real print to a PDF file read back as text.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

#include "news/news_fixture.h"
#include "news/news_print.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

// The composed page is checked twice: as plain text, and block by block for weight. The caption
// line joins the source and the date with " - ". The headline keeps its "!!" exactly as given. The
// text's "\r\n" becomes a block break, so four blocks are expected.
TEST(NewsPrintPage, CaptionLineBoldHeadlineThenPlainText) {
    const auto page = ComposeNewsPrint(QStringLiteral("Wire"), QStringLiteral("15/04/2006 10:30:00"),
                                       QStringLiteral("!!Storm"), QStringLiteral("Line one.\r\nLine two."), QFont());
    EXPECT_EQ(page->toPlainText(), QStringLiteral("Wire - 15/04/2006 10:30:00\n!!Storm\nLine one.\nLine two."));
    // Expected weight per block, in order: only block 1, the headline, is bold. bold.value(i)
    // gives false past the end, so an extra block would be checked as plain, and the count check
    // after the loop still fails it.
    const QList<bool> bold = {false, true, false, false};
    int i = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next(), ++i) {
        // Every fragment (a run of one format) is checked, not just the block's first, so a
        // headline that is only partly bold fails.
        for (auto run = block.begin(); !run.atEnd(); ++run)
            EXPECT_EQ(run.fragment().charFormat().fontWeight() == QFont::Bold, bold.value(i)) << i;
    }
    EXPECT_EQ(i, 4);
}

class NewsPrintTest : public test::NewsWindowFixture {
protected:
    void SetUp() override {
        NewsWindowFixture::SetUp();
        // A known text, so the empty-pane test can compare the status panel literally.
        gMsgEmptyStory = QStringLiteral("Empty story:");
        AddItem(QStringLiteral("storm.xml"), QStringLiteral("Storm"), QStringLiteral("20060415T103000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>Gale warning for the coast.</p><p>Ferries stay in port.</p>"));
        AddItem(QStringLiteral("calm.xml"), QStringLiteral("Calm"), QStringLiteral("20060414T090000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>All calm.</p>"));
        test::WriteBytes(ItemFile(QStringLiteral("storm.xml.log")), "0 4\\Ann 15/04/2006 10:31:00\r\n");
        Listed();
    }
    // "-" as the output makes pdftotext write to standard output. The wait is capped at 30
    // seconds. If the tool fails or times out the text comes back empty, and the test's line-count
    // assertion reports it.
    static QString PdfText(const QString& pdf) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        reader.waitForFinished(30000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
};

TEST_F(NewsPrintTest, PrintsTheShownItemUnderItsOwnRow) {
    // The real print is read back with pdftotext, so without the tool the test is skipped rather
    // than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // "coast" appears only in storm's body, so the search leaves storm listed and shown.
    News().lstTxtSearch->setEditText(QStringLiteral("coast"));
    QTreeWidgetItem* storm = Shown(QStringLiteral("storm.xml"));
    // The selection moved on by hovering: the page still names the item it prints.
    News().lvNewsML->setCurrentItem(Row(QStringLiteral("calm.xml")));
    const QString pdf = scratch_.Path(QStringLiteral("page.pdf"));
    prompts_.AnswerPrintToFile(pdf);
    News().PrintCurrentStory();
    const QString text = PdfText(pdf);
    // SkipEmptyParts drops the blank lines pdftotext puts between blocks, so indexes 0 to 3 are
    // the page's four lines.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << text.toStdString();
    // The caption carries the date exactly as the storm row shows it, whatever the date and time
    // formats are.
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Wire - ") + storm->text(kNewsColDate));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("!!Storm"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("Gale warning for the coast."));
    EXPECT_EQ(lines[3].trimmed(), QStringLiteral("Ferries stay in port."));
}

TEST_F(NewsPrintTest, AnEmptyPaneOrACancelledDialogPrintsNothing) {
    // With nothing shown there is no dialog: one beep, and the empty-story text in status panel 1.
    News().PrintCurrentStory();
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(News().StatusBarNews->PanelText(1), QStringLiteral("Empty story:"));

    Shown(QStringLiteral("calm.xml"));
    prompts_.Clear();
    // The scripted prompts cancel the next dialog. Exactly one prompt, the print dialog, must then
    // be asked, and nothing unscripted.
    prompts_.CancelDialog();
    News().PrintCurrentStory();
    ASSERT_EQ(prompts_.Asked().size(), 1);
    EXPECT_EQ(prompts_.Asked()[0].kind, PromptKind::PrintDialog);
    EXPECT_FALSE(prompts_.HasUnexpected());
    // After the cancel the pane still holds the shown item's text.
    EXPECT_EQ(News().rtfNewsML->Text(), QStringLiteral("All calm."));
}

}  // namespace
}  // namespace qb
