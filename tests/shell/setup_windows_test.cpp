// The setup windows as the main window opens them, on a copy of the demonstration program folder:
// the tip of the day at the first activation and from its menu item, the help list with the
// demonstration's two documents, and the sports desk's configuration set chosen and shown at once.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "platform/desktop/shell_open.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/frm_tip_of_the_day.h"
#include "settings/preferences.h"
#include "setup/frm_help.h"
#include "setup/frm_select_configuration.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "shell/startup.h"
#include "support/modal_window.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::CopyFolder;
using test::DemoFolder;

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

class SetupWindows : public ::testing::Test {
protected:
    void SetUp() override {
        CopyFolder(DemoFolder(), home.Path());
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        window = std::make_unique<frmQuillbox>();
        ASSERT_EQ(Form_Load(*window, QString()), StartupOutcome::ShowWindow);
    }
    void TearDown() override {
        window.reset();
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetPreferences();
        ResetProgramState();
    }

    test::ScratchDir home;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

TEST_F(SetupWindows, TheTipShowsAtTheFirstActivationWhenWantedAndAlwaysFromItsMenuItem) {
    QString caption;
    const auto read = [&](frmTipOfTheDay& tip) { caption = tip.windowTitle(); };
    gFirstActivation = true;
    gShowTipsAtStartup = true;
    EXPECT_EQ(test::WithModal<frmTipOfTheDay>(Form_Activate, read), 1);
    EXPECT_EQ(caption, QStringLiteral("Astuce du jour 1/7"));

    Form_Deactivate();
    gFirstActivation = true;
    gShowTipsAtStartup = false;
    EXPECT_EQ(test::WithModal<frmTipOfTheDay>(Form_Activate, read), 0);
    EXPECT_EQ(test::WithModal<frmTipOfTheDay>([&] { window->mnuTipOfTheDay->trigger(); }, read), 1);
    EXPECT_EQ(caption, QStringLiteral("Astuce du jour 2/7"));
}

TEST_F(SetupWindows, HelpListsTheDemonstrationDocumentsAndOpensTheChosenOne) {
    QStringList opened;
    ScopedUrlOpener opener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    QString caption;
    QStringList entries;
    EXPECT_EQ(test::WithModal<frmHelp>([&] { window->mnuHelpHelp->trigger(); },
                                 [&](frmHelp& help) {
                                     caption = help.windowTitle();
                                     for (int row = 0; row < help.lstHelp->count(); ++row)
                                         entries << help.lstHelp->item(row)->text();
                                     EXPECT_EQ(help.cmdOpen->text(), window->mnuFileOpen->text());
                                     help.lstHelp->setCurrentRow(1);
                                     help.cmdOpen->click();
                                 }),
              1);
    EXPECT_EQ(caption, window->mnuHelpHelp->text() + QStringLiteral(" [") + home.Path(QStringLiteral("Help/*.pdf")) +
                           QLatin1Char(']'));
    EXPECT_EQ(entries, (QStringList{"Configurations et astuces.pdf", "Guide de demarrage.pdf"}));
    EXPECT_EQ(opened, QStringList{home.Path(QStringLiteral("Help/Guide de demarrage.pdf"))});
}

TEST_F(SetupWindows, TheChosenSetIsShownAtOnceAndItsTipsAtTheNextTip) {
    MetadataControls& metadata = MetadataUi();
    ASSERT_EQ(Items(metadata.lstStoryTypes), (QStringList{"Article", QStringLiteral("Br\u00e8ve"), "Portrait"}));
    EXPECT_EQ(test::WithModal<frmSelectConfiguration>([&] { window->mnuConfiguration->trigger(); },
                                                [&](frmSelectConfiguration& choice) {
                                                    EXPECT_EQ(choice.windowTitle(), window->mnuConfiguration->text());
                                                    choice.lstQuillbox->setCurrentRow(1);  // Quotidien, Sport
                                                    choice.lstQuillboxTipOfTheDay->setCurrentRow(1);
                                                    choice.cmdOK->click();
                                                }),
              1);
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_EQ(test::ReadBytes(gConfigurationPath), test::ReadBytes(DemoFolder() + QStringLiteral("/Quillbox-Sport.xml")));
    EXPECT_EQ(Items(metadata.lstStoryTypes),
              (QStringList{"Compte rendu", QStringLiteral("R\u00e9sultats"), QStringLiteral("Br\u00e8ve sportive")}));
    EXPECT_EQ(metadata.lblStoryTypes->text(), QStringLiteral("Type de papier"));
    EXPECT_EQ(StoryUi().lblTextBox[5]->text(), QStringLiteral("Fiche technique"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Le Courrier du Quai \u2013 Sports")))
        << window->windowTitle().toStdString();

    QString title;
    test::WithModal<frmTipOfTheDay>([&] { window->mnuTipOfTheDay->trigger(); },
                              [&](frmTipOfTheDay& tip) { title = tip.lblTitle->text(); });
    EXPECT_EQ(title, QStringLiteral("Le saviez-vous ? (sports)"));
}

// The story on screen was made under the set in use. Another set closes it first, as File > New
// does, so that neither the set's user nor its story types are ever written into it; a story the
// user keeps keeps the set as well.
TEST_F(SetupWindows, AnotherSetClosesTheStoryFirstOrLeavesBothAsTheyWere) {
    gShowTipsAtStartup = false;
    MetadataControls& metadata = MetadataUi();
    const QString story = home.Path(QStringLiteral("Stories/fete-du-port.xml"));
    const QByteArray stored = test::ReadBytes(story);
    const QByteArray daily = test::ReadBytes(gConfigurationPath);
    const QByteArray sport = test::ReadBytes(home.Path(QStringLiteral("Quillbox-Sport.xml")));
    const auto openStory = [&] {
        prompts.AnswerPath(story);
        window->mnuFileOpen->trigger();
        ASSERT_EQ(gStoryFileName, QStringLiteral("fete-du-port.xml"));
    };
    const auto choose = [&](int row) {
        test::WithModal<frmSelectConfiguration>([&] { window->mnuConfiguration->trigger(); },
                                                [&](frmSelectConfiguration& choice) {
                                                    choice.lstQuillbox->setCurrentRow(row);  // Quotidien, Sport
                                                    choice.cmdOK->click();
                                                });
    };
    const auto identity = [&] {
        return QStringList{metadata.lblTxtAuthor->text(), metadata.lblTxtInitials->text(),
                           metadata.lblTxtEmail->text(), metadata.lstStoryTypes->currentText(), gStoryFileName};
    };
    const QStringList own = {"lorlane", "LO", "lorlane@courrier-du-quai.example", "Article", "fete-du-port.xml"};
    const QStringList desk = {QStringLiteral("R\u00e9daction"), "RED", "redaction@courrier-du-quai.example",
                              "Compte rendu", ""};

    // A modified story whose save question is cancelled stays, and so does the set.
    openStory();
    EXPECT_EQ(identity(), own);
    StoryUi().TextBox[6]->SetSelText(QStringLiteral("Ajout. "));
    ASSERT_TRUE(gStoryModified);
    prompts.Clear();
    prompts.Answer(PromptAnswer::Cancel);
    choose(1);
    EXPECT_EQ(prompts.Messages().size(), 1);  // the save question
    EXPECT_EQ(test::ReadBytes(gConfigurationPath), daily);
    EXPECT_EQ(identity(), own);
    EXPECT_TRUE(gStoryModified);

    // Not saved: the story goes as it was stored, and the set comes with a new story of its own.
    prompts.Answer(PromptAnswer::No);
    choose(1);
    EXPECT_EQ(test::ReadBytes(gConfigurationPath), sport);
    EXPECT_EQ(identity(), desk);
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(test::ReadBytes(story), stored);

    // An untouched story is closed without a question; a save then asks for the new story's name
    // and writes nothing into the story that was on screen.
    choose(0);
    openStory();
    prompts.Clear();
    choose(1);
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_EQ(identity(), desk);
    prompts.CancelDialog();
    window->mnuFileSave->trigger();
    EXPECT_EQ(test::ReadBytes(story), stored);
    EXPECT_TRUE(gStoryFileName.isEmpty());
}

}  // namespace
}  // namespace qb
