/*
 * Tests the open-story command for each kind of file and the restore of a backup story, driving it
 * through scripted prompts whose answers are queued before each call. SetUp points the document
 * converter at a program that does not exist, so every Word import fails, and TearDown puts the
 * previous converter back. WriteStory writes a story file to the personal folder and then restores
 * the editor's own name and text, so writing a file never changes which story is open. The Restore
 * fixture renames a freshly written story to a .bml backup, and its helpers check the two
 * outcomes: restored, or left as it was.
 */
#include <QFileInfo>
#include <unistd.h>

#include "library/file_commands.h"
#include "library_fixture.h"
#include "platform/files/file_attributes.h"
#include "platform/xml/xml_document.h"
#include "story/document_imports.h"
#include "story/print_qstring.h"

namespace qb {
namespace {

// Files of every kind in the personal folder, opened through the open dialog.
class OpenByType : public test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        gStoryModified = false;
        // The converter path does not exist, so a DOC import cannot succeed. The old value is kept
        // so TearDown can put it back.
        previousConverter_ = SetDocumentConverter(QStringLiteral("/nonexistent/soffice"));
    }
    void TearDown() override {
        // The converter is restored before the base teardown runs, so the next test starts with
        // the converter it had before.
        SetDocumentConverter(previousConverter_);
        FileCommandsTest::TearDown();
    }

    // A story file with this main text, written by the story writer.
    void WriteStory(const QString& fileName, const QString& text) {
        // Folder, name and main text are saved first because Name and Save make the written file
        // the current story. Part 6 is the part whose text MainText returns.
        const QString folder = gStoryFolder, name = gStoryFileName, main = MainText();
        Name(fileName);
        SetPart(6, text);
        Save(false);
        gStoryFolder = folder;
        gStoryFileName = name;
        SetPart(6, main);
        // Clearing the flag keeps the next open or save from asking about unsaved changes.
        gStoryModified = false;
    }

    void Open(const QString& path) {
        // The path is queued as the answer to the next file dialog before the command shows that
        // dialog.
        prompts_.AnswerPath(path);
        OpenStoryFile();
    }

    // The history entries of a stored story, as "type|text".
    QStringList History(const QString& path) {
        XmlDocument document;
        // A file that cannot be loaded yields one entry, "unreadable", not an empty list. So a
        // check for empty history fails on a broken file.
        if (!document.load(path))
            return {QStringLiteral("unreadable")};
        QStringList entries;
        for (const XmlNode& log : document.selectNodes(QStringLiteral("//Logs/Log")))
            entries << log.getAttribute(QStringLiteral("Type")) + QLatin1Char('|') + log.text();
        return entries;
    }

    QString previousConverter_;
};

TEST_F(OpenByType, AStoryFileOpensUnderItsNameAndTheFolderIsRemembered) {
    WriteStory(QStringLiteral("Quay.xml"), QStringLiteral("Quay story."));
    // The start folder is set to the scratch folder so the test can see it move to the personal
    // folder after the open.
    gDirStories = scratch_.Path();
    Open(InPersonal(QStringLiteral("Quay.xml")));
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].title, QStringLiteral("Open story"));
    EXPECT_EQ(Dialogs()[0].start, scratch_.Path());
    EXPECT_EQ(MainText(), QStringLiteral("Quay story."));
    EXPECT_EQ(gStoryFolder, Personal());
    EXPECT_EQ(gStoryFileName, QStringLiteral("Quay.xml"));
    EXPECT_EQ(gStoryFileType, QStringLiteral("XML"));
    // The chosen folder is remembered in memory and in the ini file.
    EXPECT_EQ(gDirStories, Personal());
    EXPECT_EQ(IniDirStories(), Personal());
    EXPECT_FALSE(gStoryModified);
}

TEST_F(OpenByType, DocumentsAreImportedUnnamedInAnyLetterCaseAndTheNextSaveProposesTheirNameAsAStory) {
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* type;
    };
    const std::vector<Case> cases = {
        {"Note.rtf", "{\\rtf1\\ansi Imported from RTF.}", "RTF"},
        {"NOTE.Rtf", "{\\rtf1\\ansi Upper case RTF.}", "RTF"},
        {"memo.TXT", "A plain text.", "TXT"},
        {"Memo.txt", "Another plain text.", "TXT"},
    };
    for (const Case& c : cases) {
        // Prompts are cleared on each round so Dialogs().last() belongs to this case.
        prompts_.Clear();
        gStoryModified = false;
        // Naming the story first shows that the import clears both name and folder.
        Name(QStringLiteral("Before.xml"));
        const QString path = InPersonal(QLatin1String(c.file));
        test::WriteBytes(path, c.bytes);
        Open(path);
        SCOPED_TRACE(c.file);
        EXPECT_EQ(gStoryFileType, QLatin1String(c.type));
        EXPECT_FALSE(MainText().isEmpty());
        EXPECT_TRUE(gStoryFolder.isEmpty() && gStoryFileName.isEmpty());
        const QString name = QLatin1String(c.file);
        // Everything up to and including the last dot is kept and "xml" is added. For example,
        // "NOTE.Rtf" keeps "NOTE." and becomes "NOTE.xml".
        const QString proposed = name.left(name.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("xml");
        EXPECT_EQ(CommonDialog1().FileName, proposed);

        // The story is marked modified so the save asks first. Yes lets it go on to the file
        // dialog, and cancelling that dialog writes nothing, but its start path shows the proposed
        // name.
        gStoryModified = true;
        prompts_.Answer(PromptAnswer::Yes).CancelDialog();
        SaveStoryFile();
        EXPECT_EQ(Dialogs().last().start, InPersonal(proposed));
    }
}

TEST_F(OpenByType, AWordDocumentThatCannotBeImportedLeavesTheStoryUnderItsOwnName) {
    WriteStory(QStringLiteral("Kept.xml"), QStringLiteral("Kept story."));
    Open(InPersonal(QStringLiteral("Kept.xml")));
    test::WriteBytes(InPersonal(QStringLiteral("Letter.DOC")), "not really a document");
    // The DOC import fails because of the converter set in SetUp. The type is still recorded, and
    // the word processor is then marked unavailable.
    Open(InPersonal(QStringLiteral("Letter.DOC")));
    EXPECT_EQ(gStoryFileType, QStringLiteral("DOC"));
    EXPECT_EQ(MainText(), QStringLiteral("Kept story."));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Kept.xml"));
    EXPECT_FALSE(gWordAvailable);
}

TEST_F(OpenByType, AMissingFileLeavesTheStoryUnderItsOwnName) {
    WriteStory(QStringLiteral("Kept.xml"), QStringLiteral("Kept story."));
    Open(InPersonal(QStringLiteral("Kept.xml")));
    const QString missing = InPersonal(QStringLiteral("Typed name.xml"));
    // The typed path does not exist, so OK is queued to dismiss the "Unknown story" message.
    prompts_.AnswerPath(missing).Answer(PromptAnswer::OK);
    OpenStoryFile();
    ASSERT_FALSE(MessageTexts().isEmpty());
    EXPECT_EQ(MessageTexts().last(), QStringLiteral("Unknown story:\r\n") + missing);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Kept.xml"));
    EXPECT_EQ(MainText(), QStringLiteral("Kept story."));
}

TEST_F(OpenByType, AFileWithoutExtensionIsReadAsAStory) {
    WriteStory(QStringLiteral("Quay.xml"), QStringLiteral("Quay story."));
    QFile::rename(InPersonal(QStringLiteral("Quay.xml")), InPersonal(QStringLiteral("Quay")));
    Open(InPersonal(QStringLiteral("Quay")));
    // A file with no extension gets an empty type and is loaded as a story.
    EXPECT_TRUE(gStoryFileType.isEmpty());
    EXPECT_EQ(MainText(), QStringLiteral("Quay story."));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Quay"));
}

TEST_F(OpenByType, TheOpenFilterOffersWordDocumentsOnlyWhileTheWordProcessorIsAvailable) {
    for (const bool word : {true, false}) {
        prompts_.Clear();
        gWordAvailable = word;
        // Cancelling the dialog ends the command after the dialog is shown, so only its filters
        // are inspected.
        prompts_.CancelDialog();
        OpenStoryFile();
        ASSERT_EQ(Dialogs().size(), 1);
        const QString documents = word ? QStringLiteral("Stories RTF/TXT & MS Word (*.rtf;*.txt;*.doc) (*.rtf *.txt *.doc)")
                                        : QStringLiteral("Stories RTF/TXT (*.rtf;*txt) (*.rtf *.txt)");
        EXPECT_EQ(Dialogs()[0].filters, (QStringList{QStringLiteral("Stories XML (*.xml) (*.xml)"),
                                                     QStringLiteral("Backup stories (*.bml) (*.bml)"), documents}));
    }
}

// ---- Restoring a previous version ---------------------------------------------------------------

class Restore : public OpenByType {
protected:
    void SetUp() override {
        OpenByType::SetUp();
        // Each Restore test starts with Match.bml and no Match.xml beside it.
        WriteStory(QStringLiteral("Match.xml"), QStringLiteral("Old version."));
        QFile::rename(InPersonal(QStringLiteral("Match.xml")), Backup());
    }
    QString Backup() const { return InPersonal(QStringLiteral("Match.bml")); }
    QString Story() const { return InPersonal(QStringLiteral("Match.xml")); }
    void ExpectRestored() {
        // A restore renames the backup, so the backup is gone. The story carries exactly one new
        // history entry, of type A, that records the backup-to-story move.
        EXPECT_FALSE(QFileInfo::exists(Backup()));
        EXPECT_EQ(MainText(), QStringLiteral("Old version."));
        EXPECT_EQ(gStoryFileName, QStringLiteral("Match.xml"));
        const QStringList history = History(Story());
        ASSERT_EQ(history.size(), 1);
        EXPECT_TRUE(history[0].startsWith(QStringLiteral("A|")));
        EXPECT_TRUE(history[0].endsWith(QStringLiteral(" - Backup story -> Story [Jane Doe]")));
    }
    void ExpectNothingRestored(const QByteArray& storyBytes) {
        EXPECT_TRUE(QFileInfo::exists(Backup()));
        // The story's bytes are compared with a snapshot taken before the attempt. The backup's
        // history must still be empty, and the current story stays open.
        EXPECT_EQ(test::ReadBytes(Story()), storyBytes);
        EXPECT_TRUE(History(Backup()).isEmpty());
        EXPECT_EQ(gStoryFileName, QStringLiteral("Current.xml"));
        EXPECT_EQ(MainText(), QStringLiteral("Current story."));
    }
    void OpenCurrentStory() {
        WriteStory(QStringLiteral("Current.xml"), QStringLiteral("Current story."));
        Open(InPersonal(QStringLiteral("Current.xml")));
        // Clearing prompts here makes Messages()[0] the restore question and Messages()[1] any
        // error that follows.
        prompts_.Clear();
    }
};

TEST_F(Restore, WithTheStoryBesideItTheBackupReplacesItAfterTheQuestion) {
    WriteStory(QStringLiteral("Match.xml"), QStringLiteral("New version."));
    // The question is answered Yes, so the backup replaces the newer Match.xml.
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::Yes);
    OpenStoryFile();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Replace story 'Match.xml'\r\nby backup story 'Match.bml'")});
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Question);
    EXPECT_GE(prompts_.BeepCount(), 1);
    EXPECT_EQ(gStoryFileType, QStringLiteral("BML"));
    ExpectRestored();
}

TEST_F(Restore, AloneTheBackupIsOpenedAsTheStoryAfterTheQuestion) {
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::Yes);
    OpenStoryFile();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Open backup story 'Match.bml'")});
    ExpectRestored();
}

TEST_F(Restore, NoOrEnterLeavesEverythingAsItWas) {
    OpenCurrentStory();
    WriteStory(QStringLiteral("Match.xml"), QStringLiteral("New version."));
    const QByteArray story = test::ReadBytes(Story());
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::No);
    OpenStoryFile();
    ExpectNothingRestored(story);

    // Enter picks the dialog's default button, which must act like No.
    prompts_.AnswerPath(Backup()).PressEnter();
    OpenStoryFile();
    ExpectNothingRestored(story);
}

TEST_F(Restore, AReadOnlyStoryIsNotReplaced) {
    OpenCurrentStory();
    WriteStory(QStringLiteral("Match.xml"), QStringLiteral("New version."));
    const QByteArray story = test::ReadBytes(Story());
    SetReadOnly(Story(), true);
    // Yes starts the replace and OK dismisses the read-only error that follows.
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::Yes).Answer(PromptAnswer::OK);
    OpenStoryFile();
    ASSERT_EQ(prompts_.Messages().size(), 2);
    EXPECT_EQ(prompts_.Messages()[1].text, Story() + QStringLiteral("\r\nRead only story"));
    ExpectNothingRestored(story);
    // The read-only flag is cleared at the end so the scratch folder can be cleaned up.
    SetReadOnly(Story(), false);
}

TEST_F(Restore, AFailedRenameIsReportedWithItsReasonAndNothingIsOpened) {
    OpenCurrentStory();
    // A folder with content sits at the story's path, so renaming the backup onto it fails.
    QDir().mkpath(Story() + QStringLiteral("/in the way"));  // a folder where the story should go
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::Yes).Answer(PromptAnswer::OK);
    OpenStoryFile();
    ASSERT_EQ(prompts_.Messages().size(), 2);
    EXPECT_TRUE(prompts_.Messages()[1].text.startsWith(Backup() + QStringLiteral(" -> ") + Story() +
                                                       QStringLiteral("\r\n")));
    // The text must be longer than the header plus its line break, so a reason follows the paths.
    EXPECT_GT(prompts_.Messages()[1].text.size(), (Backup() + QStringLiteral(" -> ") + Story()).size() + 2);
    EXPECT_TRUE(QFileInfo::exists(Backup()));
    EXPECT_TRUE(History(Backup()).isEmpty());
    EXPECT_EQ(gStoryFileName, QStringLiteral("Current.xml"));
}

TEST_F(Restore, InAnUnwritableFolderNothingChanges) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    OpenCurrentStory();
    // Write access is removed so the rename cannot happen in this folder.
    QFile::setPermissions(Personal(), QFile::ReadOwner | QFile::ExeOwner);
    prompts_.AnswerPath(Backup()).Answer(PromptAnswer::Yes).Answer(PromptAnswer::OK);
    OpenStoryFile();
    // Permissions are restored before any ASSERT can return early, so a failure does not leave the
    // folder unwritable.
    QFile::setPermissions(Personal(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(prompts_.Messages().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(Backup()));
    EXPECT_FALSE(QFileInfo::exists(Story()));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Current.xml"));
}

}  // namespace
}  // namespace qb
