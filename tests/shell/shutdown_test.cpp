/*
 * Tests how the main window shuts down. The close prompt is checked for each save answer, along
 * with what Form_Unload writes to the ini file and removes. The backup countdown is driven one
 * tick at a time, and the tray icon's clicks are checked too. Each fixture points gIniPath at a
 * scratch folder and replaces the story saves with scripted hooks, so each save only shows up in
 * saves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QTimer>

#include <memory>

#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "shell/menu_command_logic.h"
#include "shell/menu_commands.h"
#include "settings/preferences.h"
#include "shell/story_saving.h"
#include "shell/tray_icon.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "workflow/inbox_poll.h"

namespace qb {
namespace {

// A main window whose saves are scripted: each records its call and clears the modified flag
// only when the script says the save happened.
class ShutdownTest : public ::testing::Test {
protected:
    // Program state and preferences are reset before the window is built, and the ini path is
    // redirected so that the geometry a close writes lands in the scratch folder.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        gIniPath = folder.Path("Quillbox.ini");
        window = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window.reset();
        ResetProgramState();
    }

    void Save(const QString& call) {
        saves << call;
        // A refused save leaves gStoryModified set, which is how the close and exit paths see that
        // the story was not saved.
        if (saveSucceeds)
            gStoryModified = false;
    }

    test::ScratchDir folder;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
    QStringList saves;
    bool saveSucceeds = true;
    // The first hook stands for saving in place, its flag marking an automatic backup; the second
    // stands for saving under a new name.
    ScopedStorySaving saving{
        {[this](bool automatic) { Save(automatic ? QStringLiteral("automatic") : QStringLiteral("in place")); },
         [this] { Save(QStringLiteral("with name")); }}};
};

// One row of the close table: modified and named give the story's state, answer scripts the save
// question, saveSucceeds scripts the save, and closes and save are the expected outcome.
struct CloseCase {
    const char* name;
    bool modified;
    bool named;
    std::optional<PromptAnswer> answer;  // none: nothing is asked
    bool saveSucceeds;
    bool closes;
    const char* save;  // the save made, "" for none
};

class CloseDecision : public ShutdownTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDecision, TheStoryIsLeftOnlyWhenSavedOrRefusedByTheUser) {
    const CloseCase& c = GetParam();
    gStoryModified = c.modified;
    // An unnamed story has neither name nor folder, so a Yes leads to the save with a name instead
    // of the save in place.
    gStoryFileName = c.named ? QStringLiteral("harbour.xml") : QString();
    gStoryFolder = c.named ? folder.Path() : QString();
    saveSucceeds = c.saveSucceeds;
    if (c.answer)
        prompts.Answer(*c.answer);

    window->show();
    // close() reports whether the close went through; a refused or cancelled save keeps the window
    // shown.
    EXPECT_EQ(window->close(), c.closes);
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(saves, c.save[0] ? QStringList{QLatin1String(c.save)} : QStringList());
    ASSERT_EQ(prompts.Messages().size(), c.answer ? 1 : 0);
    if (c.answer) {
        EXPECT_EQ(prompts.Messages()[0].text, QStringLiteral("Save current story"));
        EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Question);
        EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::YesNoCancel);
    }
    // The window's place is stored exactly when it closes.
    EXPECT_EQ(IniFile(gIniPath).Read(QStringLiteral("MainWindow"), QStringLiteral("Width")).has_value(), c.closes);
}

// The lambda names each instance after its row, so a failure reports Cancel or YesAndRefused
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseDecision,
    ::testing::Values(CloseCase{"Unmodified", false, true, std::nullopt, true, true, ""},
                      CloseCase{"YesAndSaved", true, true, PromptAnswer::Yes, true, true, "in place"},
                      CloseCase{"YesAndSavedWithAName", true, false, PromptAnswer::Yes, true, true, "with name"},
                      CloseCase{"YesAndRefused", true, true, PromptAnswer::Yes, false, false, "in place"},
                      CloseCase{"YesAndNameCancelled", true, false, PromptAnswer::Yes, false, false, "with name"},
                      CloseCase{"No", true, true, PromptAnswer::No, true, true, ""},
                      CloseCase{"Cancel", true, true, PromptAnswer::Cancel, true, false, ""}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The expected values are twips at 15 per pixel: left 50 becomes 750, width 800 becomes 12000,
// height 600 becomes 9000 and the bar at 120 becomes 1800.
TEST_F(ShutdownTest, UnloadStoresTheWindowAndRemovesTheTrayIconAndNewsWindows) {
    window->move(50, 40);
    window->resize(800, 600);
    window->SizeBarV->move(120, window->SizeBarV->y());
    auto* news = new QWidget;
    news->setAttribute(Qt::WA_DeleteOnClose);
    news->show();
    // The slot is expected to read null once this widget, which deletes itself on close, is gone.
    gNewsWindows[2] = news;
    AddTrayIcon(QIcon(), WaitingStoriesTip(3));

    bool cancel = false;
    Form_Unload(cancel);
    const IniFile ini(gIniPath);
    const QString section = QStringLiteral("MainWindow");
    EXPECT_EQ(ini.Read(section, QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(ini.Read(section, QStringLiteral("Left")), QStringLiteral("750"));
    EXPECT_EQ(ini.Read(section, QStringLiteral("Width")), QStringLiteral("12000"));
    EXPECT_EQ(ini.Read(section, QStringLiteral("Height")), QStringLiteral("9000"));
    EXPECT_EQ(ini.Read(section, QStringLiteral("SizeBarV")), QStringLiteral("1800"));
    EXPECT_FALSE(TrayIconShown());
    // Deletion on close is deferred, so the posted delete events are processed before the slot is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gNewsWindows[2].isNull());
}

TEST_F(ShutdownTest, ExitGoesThroughTheClosePromptAndStopsWhenTheSaveDidNotHappen) {
    window->show();
    gStoryModified = true;
    gStoryFileName = QStringLiteral("harbour.xml");
    saveSucceeds = false;
    prompts.Answer(PromptAnswer::Yes);
    // Exit goes through the same close path: Yes with a failing save keeps the window open after
    // one question.
    mnuFileExit_Click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompts.Messages().size(), 1);

    saveSucceeds = true;
    prompts.Answer(PromptAnswer::Yes);
    mnuFileExit_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompts.Messages().size(), 2);  // asked once each time
    EXPECT_TRUE(IniFile(gIniPath).Read(QStringLiteral("MainWindow"), QStringLiteral("WindowState")).has_value());
}

// The backup timer ticks once a minute; the test is the clock.
class BackupCountdown : public ShutdownTest {
protected:
    void SetUp() override {
        ShutdownTest::SetUp();
        gBackupAutoTime = 1;
        gBackupAutoCountdown = gBackupAutoTime;  // reloaded by a save or an open
        gStoryFolder = folder.Path();
        gStoryFileName = QStringLiteral("harbour.xml");
    }
    // The minutes at which a backup was saved during the given number of minutes, the story
    // being modified again after each minute.
    QList<int> BackupMinutes(int minutes) {
        QList<int> saved;
        for (int minute = 1; minute <= minutes; ++minute) {
            gStoryModified = true;
            const qsizetype before = saves.size();
            TimerBackupAuto_Timer();
            if (saves.size() > before)
                saved << minute;
        }
        return saved;
    }
};

TEST_F(BackupCountdown, TheFirstBackupComesAfterTwoMinutesThenEveryMinute) {
    // With an interval of one, the first tick only counts down; from minute 2 on, every tick
    // saves.
    EXPECT_EQ(BackupMinutes(4), (QList<int>{2, 3, 4}));
    EXPECT_EQ(saves.first(), QStringLiteral("automatic"));
}

TEST_F(BackupCountdown, EveryNMinutesWithALongerInterval) {
    gBackupAutoTime = 3;
    gBackupAutoCountdown = 3;
    // With an interval of three, minutes 1 to 3 count down, minute 4 saves, and each later backup
    // comes three ticks on, at 7 and 10.
    EXPECT_EQ(BackupMinutes(10), (QList<int>{4, 7, 10}));
}

TEST_F(BackupCountdown, ANewStoryOrAnUnmodifiedOneIsNeverSaved) {
    // A story without a file name is not backed up, even while modified.
    gStoryFileName.clear();
    EXPECT_TRUE(BackupMinutes(5).isEmpty());
    gStoryFileName = QStringLiteral("harbour.xml");
    gStoryModified = false;
    for (int minute = 0; minute < 5; ++minute)
        TimerBackupAuto_Timer();
    EXPECT_TRUE(saves.isEmpty());
}

TEST_F(BackupCountdown, NoSaveWhileAModalWindowIsOpenAndTheCountdownStartsAgain) {
    window->show();
    QDialog preferences(window.get());
    // Application modality makes the dialog Qt's active modal widget, which is what holds the
    // backup back.
    preferences.setWindowModality(Qt::ApplicationModal);
    preferences.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &preferences);
    EXPECT_TRUE(BackupMinutes(2).isEmpty());
    EXPECT_EQ(gBackupAutoCountdown, 0);  // reloaded: the next tick tries again

    preferences.hide();
    // Once the dialog is hidden, the reloaded countdown of zero lets the very first tick save.
    EXPECT_EQ(BackupMinutes(1), (QList<int>{1}));
}

TEST_F(ShutdownTest, TheBackupTimerTicksEveryMinuteAndStartsOff) {
    // 60000 ms is one minute; building the window does not start the timer.
    EXPECT_EQ(window->TimerBackupAuto->interval(), 60000);
    EXPECT_FALSE(window->TimerBackupAuto->isActive());
    EXPECT_EQ(window->Timer2->interval(), 300);
}

TEST_F(ShutdownTest, AClickOrADoubleClickOnTheTrayIconOpensTheReceivedStories) {
    QStringList calls;
    // The probe records the name of each command the tray handler issues.
    SetCommandProbe([&calls](const QString& call, int) { calls << call; });
    TrayIcon_Activated(QSystemTrayIcon::Trigger);
    TrayIcon_Activated(QSystemTrayIcon::DoubleClick);
    TrayIcon_Activated(QSystemTrayIcon::Context);
    TrayIcon_Activated(QSystemTrayIcon::MiddleClick);
    SetCommandProbe({});
    // Only a single click and a double click issue ShowReceiveWindow; the context and middle
    // clicks issue nothing.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("ShowReceiveWindow"), QStringLiteral("ShowReceiveWindow")}));
}

}  // namespace
}  // namespace qb
