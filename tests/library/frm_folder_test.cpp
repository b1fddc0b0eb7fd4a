/*
 * Exercises the folder picker frmFolder on a scratch tree made in SetUp. The tree holds a personal
 * folder with a subfolder, a sibling whose name begins like it, and an unrelated folder. The tests
 * check the start folder and interface texts, that OK gives the chosen folder with a final
 * separator, and that Cancel gives nothing. In workflow mode with a personal folder, a folder
 * outside it must be refused with an exclamation warning that names the personal folder.
 */
#include <QDir>
#include <QPushButton>

#include "library/frm_folder.h"
#include "library_fixture.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FileCommandsTest;

class FolderPickerTest : public FileCommandsTest {
protected:
    void SetUp() override {
        // The fixture's SetUp runs first so that scratch_ exists before folders are made in it.
        FileCommandsTest::SetUp();
        for (const char* name : {"Personal Stories/2006", "Personal Stories-old", "Other"})
            QDir().mkpath(scratch_.Path(QString::fromLatin1(name)));
    }
};

TEST_F(FolderPickerTest, StartsAtTheSearchedFolderWithTheWindowsTexts) {
    gTxtCancel = QStringLiteral("Annuler");
    frmFolder picker(nullptr, QStringLiteral("Dans le dossier"), InPersonal(QStringLiteral("2006/")));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Dans le dossier"));
    EXPECT_EQ(picker.cmdCancel->text(), QStringLiteral("Annuler"));
    // The trailing separator of the start path is not kept in the list's path.
    EXPECT_EQ(picker.DirListPath(), InPersonal(QStringLiteral("2006")));

    frmFolder lost(nullptr, QString(), scratch_.Path(QStringLiteral("Gone/")));
    // A start folder that does not exist falls back to the current directory.
    EXPECT_EQ(lost.DirListPath(), QDir::currentPath());
}

TEST_F(FolderPickerTest, OkGivesTheFolderWithAFinalSeparator) {
    frmFolder picker(nullptr, QString(), Personal());
    ASSERT_TRUE(picker.SetDirListPath(scratch_.Path(QStringLiteral("Other"))));
    picker.cmdOK->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.ChosenFolder(), scratch_.Path(QStringLiteral("Other/")));

    frmFolder root(nullptr, QString(), Personal());
    ASSERT_TRUE(root.SetDirListPath(QStringLiteral("/")));
    root.cmdOK_Click();
    // The root already ends in a separator, so no second one is added.
    EXPECT_EQ(root.ChosenFolder(), QStringLiteral("/"));
}

TEST_F(FolderPickerTest, WorkflowModeRefusesAFolderOutsideThePersonalOneAndStaysOpen) {
    WorkflowWithPersonalFolder();
    struct Case {
        const char* folder;
        bool allowed;
    };
    const Case cases[] = {
        {"Personal Stories", true},
        {"Personal Stories/2006", true},
        {"Other", false},
        {"Personal Stories-old", false},  // a sibling that begins like it is outside it
    };
    for (const Case& c : cases) {
        prompts_.Clear();
        // Only a refused folder shows a warning, which is answered OK here.
        if (!c.allowed)
            prompts_.Answer(PromptAnswer::OK);
        frmFolder picker(nullptr, QString(), Personal());
        ASSERT_TRUE(picker.SetDirListPath(scratch_.Path(QString::fromLatin1(c.folder))));
        picker.cmdOK_Click();
        EXPECT_EQ(picker.ChosenFolder().has_value(), c.allowed) << c.folder;
        EXPECT_EQ(picker.result(), c.allowed ? QDialog::Accepted : QDialog::Rejected) << c.folder;
        if (!c.allowed) {
            ASSERT_EQ(prompts_.Messages().size(), 1);
            EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
            // The warning text ends with the personal folder's path.
            EXPECT_TRUE(prompts_.Messages()[0].text.endsWith(Personal())) << c.folder;
        }
    }
}

TEST_F(FolderPickerTest, CancelChoosesNothing) {
    frmFolder picker(nullptr, QString(), Personal());
    picker.cmdCancel->click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    // After Cancel the chosen folder is an empty optional.
    EXPECT_FALSE(picker.ChosenFolder());
}

}  // namespace
}  // namespace qb
