/*
 * Drives the story file commands through the FileCommandsTest fixture. Its prompts_ object is
 * loaded beforehand with scripted answers, dialog paths, cancellations and Enter presses, and
 * reports the messages and dialogs shown. Parameterized tables cover closing a modified story,
 * opening a file while a story is modified, and pressing Enter through a save after another story
 * was loaded. Each row sets up the story, queues answers and runs one command. It then checks the
 * file on disk, the global story state, the recent files and that every queued answer was used.
 * Further tests cover Save, Save As, replacing another file, asking once per combined command, and
 * the personal-folder rule.
 */
#include <QFileInfo>

#include "library/file_commands.h"
#include "library/story_folder_rule.h"
#include "library/save_question.h"
#include "library_fixture.h"
#include "shell/menu_commands.h"
#include "story/print_qstring.h"

namespace qb {
namespace {

using test::FileCommandsTest;

// The exact text of the question asked before a modified story is dropped; tests expect it as the
// first message.
const QString kAskSave = QStringLiteral("Save current story");

// ---- Closing: every combination of story, answer, dialog and write -----------------------------

enum class Story { Named, Unnamed, ReadOnly };
// How the scripted save dialog ends: not shown, a path chosen in the personal folder, cancelled,
// or a path outside that folder whose refusal warning is acknowledged with OK.
enum class Dialog { None, Chosen, Cancelled, FolderRefused };

// One row of the closing table: name, story, answer, dialog and writable describe the setup, while
// reset and written are the expected outcome.
struct CloseCase {
    const char* name;
    Story story;
    std::optional<PromptAnswer> answer;  // none: nothing is asked
    Dialog dialog;
    bool writable;  // false: the writer refuses (an empty story)
    bool reset;     // the editor holds a new story afterwards
    bool written;   // the story's file is on disk
};

class CloseStoryDecision : public FileCommandsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseStoryDecision, NoRowLosesAStoryTheUserDidNotDiscard) {
    const CloseCase& c = GetParam();
    // Turns on the personal-folder rule, without which the FolderRefused row would have nothing to
    // refuse.
    WorkflowWithPersonalFolder();
    // Made so that the refused path in the FolderRefused row lies in an existing folder beside the
    // personal one.
    QDir().mkpath(scratch_.Path(QStringLiteral("Personal Stories Old")));
    if (c.story != Story::Unnamed)
        Name(QStringLiteral("Harbour.xml"));
    // A locked part 6 makes the story read-only, and the table expects such a story to close with
    // no save question.
    if (c.story == Story::ReadOnly)
        Part(6).SetLocked(true);
    // Emptying part 6 is how a row makes the writer refuse the save.
    if (!c.writable)
        SetPart(6, QString());
    gStoryModified = true;
    // Captured to prove that the text survives when the close is abandoned.
    const QString text = MainText();
    const QString chosen = InPersonal(QStringLiteral("New story.xml"));
    if (c.answer)
        prompts_.Answer(*c.answer);
    switch (c.dialog) {
    case Dialog::Chosen: prompts_.AnswerPath(chosen); break;
    case Dialog::Cancelled: prompts_.CancelDialog(); break;
    case Dialog::FolderRefused:
        // Beside the personal folder, with a name that begins like it.
        prompts_.AnswerPath(scratch_.Path(QStringLiteral("Personal Stories Old/New story.xml")));
        // The OK acknowledges the invalid-directory warning that follows the refused path.
        prompts_.Answer(PromptAnswer::OK);
        break;
    case Dialog::None: break;
    }

    CloseStory();

    // Every scripted answer must be used, so a row that queues a question or dialog the command
    // never shows fails here.
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    // A named story is written back to its own file in the personal folder, and an unnamed one
    // only to the path chosen in the dialog.
    const QString file = c.story == Story::Unnamed ? chosen : InPersonal(QStringLiteral("Harbour.xml"));
    EXPECT_EQ(QFileInfo::exists(file), c.written);
    // A reset leaves an empty, unmodified, unnamed story; otherwise the modified text and the old
    // name must survive unchanged.
    if (c.reset) {
        EXPECT_FALSE(gStoryModified);
        EXPECT_TRUE(gStoryFileName.isEmpty() && gStoryFolder.isEmpty());
        EXPECT_TRUE(MainText().isEmpty());
    } else {
        EXPECT_TRUE(gStoryModified);
        EXPECT_EQ(MainText(), text);
        EXPECT_EQ(gStoryFileName, c.story == Story::Unnamed ? QString() : QStringLiteral("Harbour.xml"));
    }
    // At least the save question is shown when an answer was scripted; the FolderRefused row adds
    // the warning as the second message.
    ASSERT_GE(prompts_.Messages().size(), c.answer ? 1 : 0);
    if (c.answer)
        EXPECT_EQ(prompts_.Messages()[0].text, kAskSave);
    // Only the first save of a new story goes into the recent files.
    EXPECT_EQ(FirstRecentFile(), c.story == Story::Unnamed && c.written ? chosen : QString());
    // A refused folder puts gDirStories back to the personal folder and stores nothing in the ini,
    // while a chosen path in the personal folder is stored there.
    if (c.dialog == Dialog::FolderRefused) {
        EXPECT_EQ(prompts_.Messages()[1].text,
                  QStringLiteral("Invalid directory\r\nAllowed personal directory is:\r\n") + Personal());
        EXPECT_EQ(gDirStories, Personal());
        EXPECT_FALSE(IniDirStories().has_value());
    } else if (c.dialog == Dialog::Chosen) {
        EXPECT_EQ(IniDirStories(), Personal());
    }
}

// For example, in NamedYesRefused the answer is Yes but part 6 is empty, so the writer refuses and
// the story is neither written nor reset. The close is abandoned instead of losing the text. The
// ReadOnly row queues no answer and expects no save question.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseStoryDecision,
    ::testing::Values(
        CloseCase{"NamedYesWritten", Story::Named, PromptAnswer::Yes, Dialog::None, true, true, true},
        CloseCase{"NamedYesRefused", Story::Named, PromptAnswer::Yes, Dialog::None, false, false, false},
        CloseCase{"NamedNo", Story::Named, PromptAnswer::No, Dialog::None, true, true, false},
        CloseCase{"NamedCancel", Story::Named, PromptAnswer::Cancel, Dialog::None, true, false, false},
        CloseCase{"UnnamedYesChosenWritten", Story::Unnamed, PromptAnswer::Yes, Dialog::Chosen, true, true, true},
        CloseCase{"UnnamedYesChosenRefused", Story::Unnamed, PromptAnswer::Yes, Dialog::Chosen, false, false, false},
        CloseCase{"UnnamedYesDialogCancelled", Story::Unnamed, PromptAnswer::Yes, Dialog::Cancelled, true, false, false},
        CloseCase{"UnnamedYesFolderRefused", Story::Unnamed, PromptAnswer::Yes, Dialog::FolderRefused, true, false, false},
        CloseCase{"UnnamedNo", Story::Unnamed, PromptAnswer::No, Dialog::None, true, true, false},
        CloseCase{"UnnamedCancel", Story::Unnamed, PromptAnswer::Cancel, Dialog::None, true, false, false},
        CloseCase{"ReadOnlyClosesWithoutAQuestion", Story::ReadOnly, std::nullopt, Dialog::None, true, true, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// ---- Saving ------------------------------------------------------------------------------------

TEST_F(FileCommandsTest, SaveWritesANamedStoryWithoutAQuestionAndNamesANewOneThroughTheDialog) {
    Name(QStringLiteral("Harbour.xml"));
    SaveStoryFile();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(InPersonal(QStringLiteral("Harbour.xml"))));
    EXPECT_FALSE(gStoryModified);
    EXPECT_TRUE(FirstRecentFile().isEmpty());

    SaveStoryFile();  // not modified: nothing at all
    EXPECT_TRUE(prompts_.Messages().isEmpty());

    // Clearing the folder and name makes the story unnamed. No at the question then skips the name
    // dialog and leaves the story modified.
    gStoryFolder.clear();
    gStoryFileName.clear();
    gStoryModified = true;
    prompts_.Answer(PromptAnswer::No);
    SaveStoryFile();
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(Dialogs().isEmpty());

    // Yes and then a dialog path: this first save of a new story sets the folder and name and adds
    // the file to the recent files, unlike the earlier save of a named story.
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(InPersonal(QStringLiteral("Quay.xml")));
    SaveStoryFile();
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(gStoryFolder, Personal());
    EXPECT_EQ(gStoryFileName, QStringLiteral("Quay.xml"));
    EXPECT_EQ(FirstRecentFile(), InPersonal(QStringLiteral("Quay.xml")));
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].title, QStringLiteral("Save story"));
    EXPECT_EQ(Dialogs()[0].pathKind, PathDialogKind::SaveFile);
    EXPECT_EQ(Dialogs()[0].filters, QStringList{QStringLiteral("Stories XML (*.xml) (*.xml)")});
    // The save dialog starts in the personal folder.
    EXPECT_EQ(Dialogs()[0].start, Personal());
}

TEST_F(FileCommandsTest, SaveAsWritesAnUnmodifiedStoryUnderANewNameAndKeepsTheOldNameWhenItDoesNotHappen) {
    Name(QStringLiteral("Harbour.xml"));
    // Save As writes even when nothing is modified.
    gStoryModified = false;
    CommonDialog1().FileName = QStringLiteral("left by the last dialog.xml");
    prompts_.AnswerPath(InPersonal(QStringLiteral("Copy.xml")));
    SaveStoryFileAs();
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].title, QStringLiteral("Save story as..."));
    EXPECT_EQ(Dialogs()[0].start, Personal());  // the proposed name is emptied
    EXPECT_TRUE(QFileInfo::exists(InPersonal(QStringLiteral("Copy.xml"))));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Copy.xml"));
    // Saving an already named story under a new name does not add it to the recent files.
    EXPECT_TRUE(FirstRecentFile().isEmpty());

    // Refused by the writer (an empty story): the story keeps its name.
    SetPart(6, QString());
    gStoryModified = false;
    prompts_.AnswerPath(InPersonal(QStringLiteral("Empty.xml")));
    SaveStoryFileAs();
    EXPECT_EQ(gStoryFileName, QStringLiteral("Copy.xml"));
    EXPECT_FALSE(QFileInfo::exists(InPersonal(QStringLiteral("Empty.xml"))));
}

TEST_F(FileCommandsTest, ASaveDialogAsksBeforeReplacingAnotherFileButNotTheStorysOwn) {
    const QString other = InPersonal(QStringLiteral("Other.xml"));
    // The other story's bytes are compared byte for byte afterwards to prove that No leaves them
    // alone.
    const QByteArray othersStory = "<?xml version=\"1.0\"?>\r\n<Story AppName=\"Quillbox\"><Body/></Story>\r\n";
    test::WriteBytes(other, othersStory);
    prompts_.AnswerPath(other).Answer(PromptAnswer::No);
    SaveStoryFileAs();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Story already present\r\n") + other +
                                          QStringLiteral("\r\nReplace story")});
    EXPECT_EQ(test::ReadBytes(other), othersStory);
    // Declining the replacement ends the command, so the story stays unnamed and modified.
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_TRUE(gStoryModified);

    prompts_.AnswerPath(other).Answer(PromptAnswer::Yes);
    SaveStoryFileAs();
    // Yes overwrites the file, and the story takes its name.
    EXPECT_NE(test::ReadBytes(other), othersStory);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Other.xml"));

    // Cleared so the next check sees only messages from saving over the story's own file.
    prompts_.Clear();
    gStoryModified = true;
    prompts_.AnswerPath(other);
    SaveStoryFileAs();  // its own file: no question
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_FALSE(gStoryModified);
}

// ---- Enter through a save never writes a new story over another ----------------------------------

// How the story in "Digue nord.xml" came into the editor before the new one was begun.
enum class Before { Opened, SavedAs };

class EnterAfterAnotherStory : public FileCommandsTest, public ::testing::WithParamInterface<Before> {};

TEST_P(EnterAfterAnotherStory, TheNewStoryIsNotProposedItsFileAndEnterAtTheReplaceQuestionKeepsIt) {
    const QString before = InPersonal(QStringLiteral("Digue nord.xml"));
    // Opened: saved under that name, closed, then reopened through the open dialog. SavedAs: the
    // first story is saved as that file directly.
    if (GetParam() == Before::Opened) {
        Name(QStringLiteral("Digue nord.xml"));
        SaveStoryFile();
        CloseStory();
        prompts_.AnswerPath(before);
        OpenStoryFile();
    } else {
        prompts_.AnswerPath(before);
        SaveStoryFileAs();
    }
    ASSERT_EQ(gStoryFileName, QStringLiteral("Digue nord.xml"));
    // The file's bytes after loading; every later step must leave them unchanged.
    const QByteArray kept = test::ReadBytes(before);
    CloseStory();  // File > New
    SetPart(6, QStringLiteral("The new story."));
    gStoryModified = true;
    prompts_.Clear();

    // Enter at the save question, in the save dialog, and at any question after it.
    prompts_.PressEnter().PressEnter().PressEnter();
    // The dialog must start at the bare personal folder, so that Enter in it does not pick the
    // earlier file; the new story stays modified and unsaved.
    SaveStoryFile();
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].start, Personal());
    EXPECT_EQ(test::ReadBytes(before), kept);
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(MainText(), QStringLiteral("The new story."));

    // The user names that file in the dialog: Enter at the question keeps it too.
    prompts_.Clear();
    // Enter at the save question, the earlier file named in the dialog, then Enter at the replace
    // question. Enter must keep the file, so the new story stays unnamed.
    prompts_.PressEnter().AnswerPath(before).PressEnter();
    SaveStoryFile();
    // Exactly two messages are expected: the save question and the replace question.
    ASSERT_EQ(prompts_.Messages().size(), 2);
    EXPECT_EQ(prompts_.Messages()[1].text,
              QStringLiteral("Story already present\r\n") + before + QStringLiteral("\r\nReplace story"));
    EXPECT_EQ(test::ReadBytes(before), kept);
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterAfterAnotherStory, ::testing::Values(Before::Opened, Before::SavedAs),
                         [](const ::testing::TestParamInfo<Before>& info) {
                             return std::string(info.param == Before::Opened ? "Opened" : "SavedAs");
                         });

// ---- Opening with a modified story ---------------------------------------------------------------

struct OpenPromptCase {
    const char* name;
    bool named;
    PromptAnswer answer;
    bool writable;
    bool openDialog;  // the open dialog follows
    bool reset;
    bool written;
};

class OpenPrompt : public FileCommandsTest, public ::testing::WithParamInterface<OpenPromptCase> {};

TEST_P(OpenPrompt, TheOpenDialogFollowsOnlyWhenTheStoryWasSavedOrDiscarded) {
    const OpenPromptCase& c = GetParam();
    if (c.named)
        Name(QStringLiteral("Harbour.xml"));
    if (!c.writable)
        SetPart(6, QString());
    gStoryModified = true;
    prompts_.Answer(c.answer);
    // An unnamed story answered Yes also needs a save path from the dialog.
    if (!c.named && c.answer == PromptAnswer::Yes)
        prompts_.AnswerPath(InPersonal(QStringLiteral("Harbour.xml")));
    // When the table expects the open dialog, it is cancelled so that nothing is loaded.
    if (c.openDialog)
        prompts_.CancelDialog();

    OpenStoryFile();

    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    // In every row, the save question is the only message.
    EXPECT_EQ(prompts_.Messages().size(), 1);
    // Only a last dialog of the OpenFile kind counts, so an earlier save dialog does not.
    const bool opened = !Dialogs().isEmpty() && Dialogs().last().pathKind == PathDialogKind::OpenFile;
    EXPECT_EQ(opened, c.openDialog);
    EXPECT_EQ(QFileInfo::exists(InPersonal(QStringLiteral("Harbour.xml"))), c.written);
    // The text is empty after a discard, and also when part 6 was emptied to make the writer
    // refuse.
    EXPECT_EQ(MainText().isEmpty(), c.reset || !c.writable);
    EXPECT_EQ(gStoryModified, !c.written && !c.reset);
}

// In UnnamedYesSavesAndEnds, naming and saving a new story ends OpenStoryFile without the open
// dialog, while NamedYes goes on to it. In NamedYesRefusedStops, a refused write stops before the
// dialog and leaves the story modified.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenPrompt,
    ::testing::Values(OpenPromptCase{"NamedYes", true, PromptAnswer::Yes, true, true, false, true},
                      OpenPromptCase{"NamedYesRefusedStops", true, PromptAnswer::Yes, false, false, false, false},
                      OpenPromptCase{"NamedNo", true, PromptAnswer::No, true, true, true, false},
                      OpenPromptCase{"Cancel", true, PromptAnswer::Cancel, true, false, false, false},
                      OpenPromptCase{"UnnamedYesSavesAndEnds", false, PromptAnswer::Yes, true, false, false, true},
                      OpenPromptCase{"UnnamedNo", false, PromptAnswer::No, true, true, true, false}),
    [](const ::testing::TestParamInfo<OpenPromptCase>& info) { return std::string(info.param.name); });

// ---- One question per command ------------------------------------------------------------------

TEST_F(FileCommandsTest, SaveAndCloseAsksOnce) {
    // No at the single question discards the story, and the combined command must not ask a second
    // time.
    prompts_.Answer(PromptAnswer::No);
    mnuFileSaveClose_Click();
    EXPECT_EQ(MessageTexts(), QStringList{kAskSave});
    EXPECT_TRUE(MainText().isEmpty());
    EXPECT_FALSE(gStoryModified);

    // Yes, then the name dialog cancelled: the story stays, and no second dialog follows.
    prompts_.Clear();
    SetPart(6, QStringLiteral("Second story."));
    gStoryModified = true;
    prompts_.Answer(PromptAnswer::Yes).CancelDialog();
    mnuFileSaveClose_Click();
    EXPECT_EQ(MessageTexts(), QStringList{kAskSave});
    EXPECT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(MainText(), QStringLiteral("Second story."));
    EXPECT_TRUE(gStoryModified);

    // Outside such a command an answer is not remembered.
    EXPECT_FALSE(SaveAnswerGiven().has_value());
}

// ---- The folder rule ----------------------------------------------------------------------------------

TEST_F(FileCommandsTest, FolderRuleComparesCanonicalPathsByComponents) {
    const QString personal = Personal();
    // The cases need a nested folder inside the personal folder, a sibling whose name begins with
    // the same text, and an unrelated folder outside.
    QDir().mkpath(personal + QStringLiteral("/2026/May"));
    QDir().mkpath(scratch_.Path(QStringLiteral("Personal StoriesX")));
    QDir().mkpath(scratch_.Path(QStringLiteral("Elsewhere")));
    // The link escape sits inside the personal folder and points outside, while the link shortcut
    // sits outside and points inside; the cases show that links are resolved before comparing.
    QFile::link(scratch_.Path(QStringLiteral("Elsewhere")), personal + QStringLiteral("/escape"));
    QFile::link(personal, scratch_.Path(QStringLiteral("shortcut")));
    struct Case {
        QString folder;
        bool accepted;
    };
    // Results follow the resolved paths. For example, personal/2026/../.. resolves to the scratch
    // folder, which is outside, while a folder not yet made is still accepted.
    const std::vector<Case> cases = {
        {personal, true},
        {personal + QStringLiteral("/"), true},  // trailing separator
        {personal + QStringLiteral("/2026/May"), true},
        {personal + QStringLiteral("/2026/New folder"), true},  // not made yet
        {scratch_.Path(QStringLiteral("Personal StoriesX")), false},  // same beginning, a sibling
        {personal + QStringLiteral("/../Elsewhere"), false},
        {personal + QStringLiteral("/2026/../.."), false},
        {personal + QStringLiteral("/escape"), false},  // a link inside that leads outside
        {scratch_.Path(QStringLiteral("shortcut")), true},  // a link outside that leads inside
        {scratch_.Path(), false},
    };
    // The folder is printed with a failure so that each failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(IsInPersonalFolder(c.folder, personal), c.accepted) << c.folder.toStdString();
}

TEST_F(FileCommandsTest, FolderRuleAppliesOnlyInWorkflowModeWithAPersonalFolder) {
    const QString outside = scratch_.Path(QStringLiteral("Elsewhere"));
    QDir().mkpath(outside);
    // Across all four combinations, only workflow on with a personal folder set refuses the
    // outside folder. In that case a warning answered OK is shown and gDirStories is put back to
    // the personal folder; in every other case the folder is accepted as it is.
    for (const bool workflow : {false, true}) {
        for (const bool personal : {false, true}) {
            gWorkflowVisible = workflow;
            gPersonalTextsDirectory = personal ? Personal() : QString();
            gDirStories = outside;
            prompts_.Clear();
            if (workflow && personal)
                prompts_.Answer(PromptAnswer::OK);
            EXPECT_EQ(AcceptStoryFolder(), !(workflow && personal));
            EXPECT_EQ(gDirStories, workflow && personal ? Personal() : outside);
        }
    }
}

}  // namespace
}  // namespace qb
