// The help documents of a temporary program folder, with the desktop opener faked: which files are
// listed, what Open and a double click open, and the single document opened without a window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/desktop/shell_open.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/scripted_prompts.h"
#include "settings/settings_services.h"
#include "setup/frm_help.h"
#include "setup/help_documents.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInterfaceTexts();
        qputenv("QUILLBOX_HOME", home_.Path().toUtf8());
        QDir(home_.Path()).mkdir(QStringLiteral("Help"));
    }
    void TearDown() override {
        qunsetenv("QUILLBOX_HOME");
        ResetInterfaceTexts();
    }
    void Put(const char* name) { test::WriteBytes(home_.Path(QStringLiteral("Help/")) + QLatin1String(name), "%PDF-1.4\n"); }
    QString Doc(const char* name) const { return home_.Path(QStringLiteral("Help/")) + QLatin1String(name); }

    // ShowHelpWindow as the menu runs it; any window it shows is closed at once and counted.
    int ShowFromMenu() {
        int shown = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++shown;
                modal->close();
            }
        });
        closer.start(10);
        ShowHelpWindow();
        return shown;
    }

    test::ScratchDir home_;
    QStringList opened_;
    bool viewerInstalled_ = true;  // false: the desktop has nothing that opens a PDF file
    ScopedUrlOpener opener_{[this](const QUrl& url) {
        opened_ << url.toLocalFile();
        return viewerInstalled_;
    }};
};

TEST_F(HelpWindow, DocumentsArePdfFilesInAnyLetterCaseSortedByName) {
    for (const char* name : {"b-guide.pdf", "A-Start.PDF", "c.Pdf", ".hidden.pdf", "notes.txt", "pdf", "x.pdf.bak"})
        Put(name);
    QDir(home_.Path(QStringLiteral("Help"))).mkdir(QStringLiteral("folder.pdf"));
    EXPECT_EQ(ListHelpDocuments(HelpFolder()), (QStringList{"A-Start.PDF", "b-guide.pdf", "c.Pdf"}));
    EXPECT_EQ(ListHelpDocuments(home_.Path(QStringLiteral("missing"))), QStringList());
}

TEST_F(HelpWindow, WithoutDocumentsTheWindowShowsAnEmptyListAndNamesTheFolderSearched) {
    gTxtCancel = QStringLiteral("Annuler");
    frmHelp window;
    EXPECT_FALSE(window.UnloadedAtLoad());
    EXPECT_EQ(window.lstHelp->count(), 0);
    EXPECT_FALSE(window.cmdOpen->isEnabled());
    EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" [") + home_.Path(QStringLiteral("Help/*.pdf")) + u']');
    EXPECT_EQ(ShowFromMenu(), 1);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(HelpWindow, ASingleDocumentOpensAtOnceWithoutAWindow) {
    Put("Guide.PDF");
    EXPECT_EQ(ShowFromMenu(), 0);
    EXPECT_EQ(opened_, QStringList{Doc("Guide.PDF")});
}

TEST_F(HelpWindow, TwoDocumentsAreChosenAndOpenedOneAfterTheOther) {
    Put("Zeta.pdf");
    Put("Alpha.pdf");
    frmHelp window;
    EXPECT_EQ(Entries(window.lstHelp), (QStringList{"Alpha.pdf", "Zeta.pdf"}));
    EXPECT_FALSE(window.cmdOpen->isEnabled());
    window.cmdOpen->click();
    EXPECT_TRUE(opened_.isEmpty());

    window.lstHelp->setCurrentRow(1);
    EXPECT_TRUE(window.cmdOpen->isEnabled());
    window.cmdOpen->click();
    // A double click selects the row (its first click) and opens it; the window stays open.
    window.lstHelp->setCurrentRow(0);
    emit window.lstHelp->itemDoubleClicked(window.lstHelp->item(0));
    EXPECT_EQ(opened_, (QStringList{Doc("Zeta.pdf"), Doc("Alpha.pdf")}));
    EXPECT_EQ(ShowFromMenu(), 1);
}

// Without a PDF viewer the user is told, in the newsroom's language, which document did not open:
// the only one opened at once, and one chosen in the window.
TEST_F(HelpWindow, ADocumentNothingCanOpenIsReportedInTheInterfacesLanguage) {
    gMsgHelpNotOpened = QStringLiteral("Aucun programme n\u2019a pu ouvrir le document ###");
    viewerInstalled_ = false;
    ScriptedPrompts prompts;
    const ScopedAppPrompts scoped(prompts);
    Put("Guide.pdf");
    prompts.Answer(PromptAnswer::OK);
    EXPECT_EQ(ShowFromMenu(), 0);
    Put("Index.pdf");
    frmHelp window;
    window.lstHelp->setCurrentRow(1);
    prompts.Answer(PromptAnswer::OK);
    window.cmdOpen->click();

    const QList<RecordedPrompt> messages = prompts.Messages();
    ASSERT_EQ(messages.size(), 2);
    const char* const documents[] = {"Guide.pdf", "Index.pdf"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(messages[i].text, QStringLiteral("Aucun programme n\u2019a pu ouvrir le document ") + Doc(documents[i]));
        EXPECT_EQ(messages[i].icon, MessageIcon::Exclamation);
    }
    EXPECT_FALSE(prompts.HasUnexpected());
}

}  // namespace
}  // namespace qb
