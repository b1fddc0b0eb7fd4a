/*
 * Tests that RecycleFile moves a file into the desktop trash found under XDG_DATA_HOME, and what
 * it does when it cannot. The fixture points XDG_DATA_HOME at a scratch "data" folder and the
 * current folder at a scratch "work" folder, then restores both in TearDown, so each test starts
 * from a fresh trash. The tests cover the moved copy and its .trashinfo record, a second file with
 * the same name, the yes/no question asked when the trash cannot be created, and a missing file.
 * ScriptedPrompts records each question and supplies scripted answers, and its unexpected-prompt
 * handler turns any unplanned prompt into a test failure.
 */
#include "platform/files/desktop_trash.h"
#include "platform/files/recycle.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Every test trashes into its own scratch folder, never the user's trash.
class RecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // qgetenv gives a null array when the variable is unset, and TearDown relies on that to
        // unset it again rather than leave an empty value.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        savedCurrent_ = QDir::currentPath();
        UseDataHome(scratch_.Path("data"));
        QDir().mkpath(scratch_.Path("work"));
        // The current folder is moved into the scratch area so the last check of the first test
        // can prove that no "files" folder was made relative to it.
        QDir::setCurrent(scratch_.Path("work"));
        // The space and the accented letter make the percent-encoding in the .trashinfo Path line
        // matter.
        path_ = scratch_.Path("work/My Stories/été.xml");
        test::WriteBytes(path_, "x");
        prompts_.SetUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override {
        QDir::setCurrent(savedCurrent_);
        savedDataHome_.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome_);
    }
    void UseDataHome(const QString& folder) { qputenv("XDG_DATA_HOME", QFile::encodeName(folder)); }
    // A data folder that cannot be created: its parent is a file.
    void MakeTrashUnavailable() {
        test::WriteBytes(scratch_.Path("not-a-folder"), "x");
        // The trash would go under not-a-folder/data, and that cannot be created because
        // not-a-folder is a plain file.
        UseDataHome(scratch_.Path("not-a-folder/data"));
    }

    test::ScratchDir scratch_;
    QByteArray savedDataHome_;
    QString savedCurrent_;
    QString path_;
    ScriptedPrompts prompts_;
};

TEST_F(RecycleTest, GoesToTheDesktopTrashWithItsOriginalPath) {
    EXPECT_TRUE(RecycleFile(path_, prompts_));
    EXPECT_TRUE(prompts_.Asked().isEmpty());
    EXPECT_FALSE(QFile::exists(path_));
    EXPECT_EQ(DesktopTrashFolder(), scratch_.Path("data/Trash"));
    EXPECT_EQ(test::ReadBytes(scratch_.Path("data/Trash/files/été.xml")), "x");

    const QByteArray info = test::ReadBytes(scratch_.Path("data/Trash/info/été.xml.trashinfo"));
    // toPercentEncoding("/") keeps the slashes, turns the space into %20 and turns each UTF-8 byte
    // of é into a %XX escape; only the prefix is compared because the deletion date changes.
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" +
                                scratch_.Path("work/My Stories/été.xml").toUtf8().toPercentEncoding("/") +
                                "\nDeletionDate="))
        << info.toStdString();
    EXPECT_FALSE(QFileInfo::exists(scratch_.Path("work/files")));  // nothing left in the current folder
}

TEST_F(RecycleTest, ASecondFileOfTheSameNameGetsItsOwnPlace) {
    ASSERT_TRUE(RecycleFile(path_, prompts_));
    test::WriteBytes(path_, "second");
    ASSERT_TRUE(RecycleFile(path_, prompts_));
    EXPECT_EQ(test::ReadBytes(scratch_.Path("data/Trash/files/été.xml")), "x");
    // The second file does not overwrite the first: ".2" goes before the extension, and its info
    // file takes the same name.
    EXPECT_EQ(test::ReadBytes(scratch_.Path("data/Trash/files/été.2.xml")), "second");
    EXPECT_TRUE(QFile::exists(scratch_.Path("data/Trash/info/été.2.xml.trashinfo")));
}

TEST_F(RecycleTest, WhenTheTrashCannotTakeItAsksBeforeDeleting) {
    MakeTrashUnavailable();
    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(RecycleFile(path_, prompts_));
    EXPECT_FALSE(QFile::exists(path_));

    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt question = prompts_.Messages().first();
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // With YesNo, Second is No, so pressing Enter keeps the file.
    EXPECT_EQ(question.defaultButton, DefaultButton::Second);  // deleting for good is not the default
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(question.text.contains(path_));
}

TEST_F(RecycleTest, NoKeepsTheFile) {
    MakeTrashUnavailable();
    prompts_.Answer(PromptAnswer::No);
    EXPECT_FALSE(RecycleFile(path_, prompts_));
    EXPECT_TRUE(QFile::exists(path_));
}

TEST_F(RecycleTest, AMissingFileIsNeitherTrashedNorQuestioned) {
    // A file that does not exist gives false at once, before any fallback question could be asked.
    EXPECT_FALSE(RecycleFile(scratch_.Path("missing.xml"), prompts_));
    EXPECT_TRUE(prompts_.Asked().isEmpty());
}

}  // namespace
}  // namespace qb
