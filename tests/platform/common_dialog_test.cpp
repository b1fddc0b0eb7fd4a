/*
 * Checks the two common dialogs against a scripted prompt layer that records each request and
 * answers from a queue. A save dialog is set up through its InitDir, DialogTitle, Filter and
 * FilterIndex fields, and the test checks what the prompt layer was asked and what FileName reads
 * afterwards. Later dialogs start from the last chosen path. The print dialog either sets the
 * printer's output or reports a cancel.
 */
#include <gtest/gtest.h>

#include <QPrinter>

#include "platform/prompts/common_dialog.h"
#include "platform/prompts/scripted_prompts.h"

namespace qb {
namespace {

// The dialog reached through CommonDialog1 keeps its fields between calls, so it is reset before
// and after each test; otherwise a FileName left by one test would become the next test's start
// path.
class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCommonDialog(); }
    void TearDown() override { ResetCommonDialog(); }
    ScriptedPrompts prompts;
    // Declared after prompts, so it is built after the object it refers to and destroyed before
    // it.
    ScopedAppPrompts scoped{prompts};
};

TEST_F(CommonDialogTest, TheChosenPathStaysAndTheNextDialogProposesIt) {
    CommonDialog& dialog = CommonDialog1();
    dialog.InitDir = QStringLiteral("/stories");
    dialog.DialogTitle = QStringLiteral("Save story");
    dialog.Filter = QStringLiteral("Stories XML (*.xml)|*.xml|Backups (*.bml)|*.bml");
    // The Filter string alternates description and pattern, so index 2 selects the second pair,
    // Backups.
    dialog.FilterIndex = 2;
    prompts.AnswerPath(QStringLiteral("/stories/May/Quay.xml"));
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/stories/May/Quay.xml"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    // The first dialog starts at InitDir because FileName is still empty.
    EXPECT_EQ(prompts.Asked()[0].start, QStringLiteral("/stories"));
    EXPECT_EQ(prompts.Asked()[0].title, QStringLiteral("Save story"));
    // The filter the index names comes first.
    EXPECT_EQ(prompts.Asked()[0].filters,
              (QStringList{QStringLiteral("Backups (*.bml) (*.bml)"), QStringLiteral("Stories XML (*.xml) (*.xml)")}));

    // The queued cancel answers the next dialog, the ShowOpen call below.
    prompts.CancelDialog();
    EXPECT_FALSE(dialog.ShowOpen());
    // The open dialog starts at the file chosen last, not at InitDir.
    EXPECT_EQ(prompts.Asked()[1].start, QStringLiteral("/stories/May/Quay.xml"));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/stories/May/Quay.xml"));  // a cancel changes nothing

    dialog.FileName = QStringLiteral("Note.xml");  // a bare name goes into the start folder
    // The bare name is joined to InitDir, giving /stories/Note.xml.
    EXPECT_EQ(dialog.StartPath(), QStringLiteral("/stories/Note.xml"));
}

TEST_F(CommonDialogTest, ThePrintDialogSetsThePrinterOrIsCancelled) {
    QPrinter printer;
    // Two answers are queued in order: a print to a file for the first ShowPrinter call and a
    // cancel for the second.
    prompts.AnswerPrintToFile(QStringLiteral("/tmp/out.pdf")).CancelDialog();
    EXPECT_TRUE(CommonDialog1().ShowPrinter(printer));
    // An output file ending in .pdf leaves the printer set to PDF output.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/out.pdf"));
    EXPECT_FALSE(CommonDialog1().ShowPrinter(printer));
    EXPECT_EQ(prompts.Asked()[0].kind, PromptKind::PrintDialog);
    EXPECT_FALSE(prompts.HasUnexpected());
}

}  // namespace
}  // namespace qb
