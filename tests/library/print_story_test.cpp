/*
 * Tests printing a story: a scripted print dialog sends the output to a PDF file, and pdftotext
 * reads the text back. When printing is refused, the refusal is read from the status bar's message
 * panel. In that case only beeps are recorded and no PDF is written.
 */
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "library_fixture.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

// Printing goes to a PDF file that the scripted print dialog chooses; pdftotext reads it back.
class PrintStoryTest : public test::FileCommandsTest {
protected:
    QString Pdf() const { return scratch_.Path(QStringLiteral("printed.pdf")); }
    QString Status() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
    QString PdfText() {
        QProcess pdftotext;
        // The "-" argument makes pdftotext write the text to standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {Pdf(), QStringLiteral("-")});
        // If pdftotext does not finish within 30 seconds, an empty string comes back, so the
        // content checks fail instead of hanging.
        if (!pdftotext.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

TEST_F(PrintStoryTest, ANamedStoryPrintsAsTheEditorHoldsIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Name(QStringLiteral("Harbour.xml"));
    SetPart(0, QStringLiteral("Harbour reopens"));
    SetPart(6, QStringLiteral("Ships are back in the port since Monday."));
    W().txtSignature->setText(QStringLiteral("Jane Doe"));
    prompts_.AnswerPrintToFile(Pdf());
    PrintStory();  // modified and never saved: a named story prints all the same
    ASSERT_EQ(prompts_.Asked().size(), 1);
    EXPECT_EQ(prompts_.Asked()[0].kind, PromptKind::PrintDialog);
    // simplified collapses the line breaks and runs of spaces from the PDF, so phrases can be
    // matched whole.
    const QString text = PdfText().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Harbour reopens"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ships are back in the port since Monday."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jane Doe"))) << text.toStdString();
    EXPECT_TRUE(Status().isEmpty());
}

TEST_F(PrintStoryTest, AnUnnamedOrEmptyStoryIsReportedAndNothingPrints) {
    PrintStory();
    EXPECT_EQ(Status(), QStringLiteral("Save story before printing"));
    EXPECT_EQ(prompts_.BeepCount(), 1);

    Name(QStringLiteral("Harbour.xml"));
    // Text of blanks only counts as an empty story.
    SetPart(6, QStringLiteral("   "));  // blanks only
    PrintStory();
    EXPECT_EQ(Status(), QStringLiteral("Empty story:"));
    EXPECT_EQ(prompts_.BeepCount(), 2);
    // Both refusals happen before any print dialog, so every recorded prompt is a beep.
    for (const RecordedPrompt& prompt : prompts_.Asked())
        EXPECT_EQ(prompt.kind, PromptKind::Beep);
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
}

TEST_F(PrintStoryTest, ACancelledPrintDialogPrintsNothing) {
    Name(QStringLiteral("Harbour.xml"));
    prompts_.CancelDialog();
    PrintStory();
    // No answer is left over, which shows the print dialog was shown and consumed the cancel.
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
}

}  // namespace
}  // namespace qb
