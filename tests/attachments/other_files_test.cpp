/*
 * Tests the "other files" tree of the attachments window: adding, removing and replacing attached
 * files, refusing some files, switching the view on click, description edits and the part lock.
 * The fixture's helpers call the window's handlers, W() gives the window's widgets, and prompts_
 * records dialogs and answers them from queued replies. Slot numbers come from a counter kept in
 * the root's tag; removing a file leaves a gap, and the next file takes a new number instead of
 * filling the gap.
 */
#include "attachments/attachments_window_fixture.h"

#include "texts/message_texts.h"

namespace qb::test {
namespace {

using OtherFiles = AttachmentsWindow;

TEST_F(OtherFiles, SlotsAreNumberedOnceAndRemovingLeavesAGap) {
    for (const char* name : {"a.pdf", "b.doc", "c.txt"})
        AddFile(File(name));
    // The root's text shows the current file count in brackets, and its tag holds the highest slot
    // number handed out so far.
    EXPECT_EQ(FilesRoot()->text(0), " [3]");
    EXPECT_EQ(NodeTag(FilesRoot()), "3");
    EXPECT_EQ(gOtherFileCount, 3);
    EXPECT_EQ(W().txtOtherFileDescription.size(), 3);
    EXPECT_EQ(NodeImage(FileNode(1)), 5);
    W().txtOtherFileDescription[0]->setText("First");
    W().txtOtherFileDescription[1]->setText("Second");
    W().txtOtherFileDescription[2]->setText("Third");

    SelectFile(FileNode(1));
    // The queued Yes answers the confirmation that RemoveOtherFile asks before removing.
    prompts_.Answer(PromptAnswer::Yes);
    RemoveOtherFile();
    EXPECT_EQ(prompts_.Messages().last().text, "Remove file b.doc");
    // The removed slot stays empty: its description is blanked and slot 2 keeps "Third" at the
    // same index, so slots are not shifted.
    EXPECT_EQ(FileNode(1), nullptr);
    EXPECT_EQ(W().txtOtherFileDescription[1]->text(), "");
    EXPECT_EQ(W().txtOtherFileDescription[2]->text(), "Third");
    EXPECT_EQ(FilesRoot()->text(0), " [2]");
    // The count falls to 2 but the tag stays at 3, so the next file gets slot index 3.
    EXPECT_EQ(NodeTag(FilesRoot()), "3");

    AddFile(File("d.odt"));
    EXPECT_NE(FileNode(3), nullptr);
    EXPECT_EQ(W().txtOtherFileDescription.size(), 4);
    EXPECT_TRUE(W().txtOtherFileDescription[3]->isEnabled());

    W().txtOtherFileDescription[3]->setText("Fourth");
    // Saving writes the files in slot order and skips the gap, so the removed file's description
    // "Second" is not written to the story XML.
    EXPECT_EQ(SavedHrefs("File"), QStringList({scratch_.Path("a.pdf"), scratch_.Path("c.txt"), scratch_.Path("d.odt")}));
    const QString xml = QString::fromLatin1(ReadBytes(StoryPath()));
    EXPECT_TRUE(xml.contains("<Description>Third</Description>"));
    EXPECT_FALSE(xml.contains("Second"));
}

TEST_F(OtherFiles, RefusedFiles) {
    const QString attached = File("a.pdf");
    AddFile(attached);
    const QString photo = File("photo.JPG");
    struct Case {
        const char* what;
        QString path;
        int beeps;
        QString message;
        QString status;
    };
    // A photo is refused by its extension in any case, "JPG" included; a missing path and an image
    // each give a message box, while a duplicate only beeps and sets the status text.
    const Case cases[] = {
        {"a photo", photo, 1, gMsgImageNotAllowed + ": " + photo, ""},
        {"a photo by its last extension", File("photo.jpeg"), 1, gMsgImageNotAllowed + ": " + scratch_.Path("photo.jpeg"), ""},
        {"missing", scratch_.Path("missing.pdf"), 1, gMsgUnknownOtherFile + ": " + scratch_.Path("missing.pdf"), ""},
        {"already attached", attached, 1, "", gMsgOtherFileAlreadySelected},
    };
    for (const Case& c : cases) {
        prompts_.Clear();
        gStoryModified = false;
        // Cases that show a message box need an OK answer queued first.
        if (!c.message.isEmpty())
            prompts_.Answer(PromptAnswer::OK);
        AddFile(c.path);
        EXPECT_EQ(prompts_.BeepCount(), c.beeps) << c.what;
        const QList<RecordedPrompt> messages = prompts_.Messages();
        EXPECT_EQ(messages.isEmpty() ? QString() : messages[0].text, c.message) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
        // After each refusal the tree still holds only a.pdf, the counter stays at 1, and the
        // story is not marked modified.
        EXPECT_EQ(Texts(FilesRoot()), QStringList({"a.pdf"})) << c.what;
        EXPECT_EQ(NodeTag(FilesRoot()), "1") << c.what;
        EXPECT_FALSE(gStoryModified) << c.what;
    }
    // Only the last extension counts, and a name without one passes.
    AddFile(File("photo.jpeg.txt"));
    AddFile(File("README"));
    EXPECT_EQ(Texts(FilesRoot()), QStringList({"a.pdf", "photo.jpeg.txt", "README"}));
}

TEST_F(OtherFiles, ReplacingKeepsNumberAndDescription) {
    AddFile(File("a.pdf"));
    W().txtOtherFileDescription[0]->setText("Budget");
    SelectFile(FileNode(0));
    // The queued path is what the file dialog returns, so this picks the file already in the slot.
    prompts_.AnswerPath(scratch_.Path("a.pdf"));
    ModifyOtherFile();
    EXPECT_EQ(StatusText(), gMsgOtherFileAlreadySelected) << "the file the slot holds is a duplicate too";

    prompts_.Clear();
    prompts_.AnswerPath(File("b.pdf"));
    gStoryModified = false;
    // Replacing changes only the node's name and path; the slot number, description and file count
    // stay the same.
    ModifyOtherFile();
    EXPECT_EQ(FileNode(0)->text(0), "b.pdf");
    EXPECT_EQ(NodeTag(FileNode(0)), scratch_.Path("b.pdf"));
    EXPECT_EQ(W().txtOtherFileDescription[0]->text(), "Budget");
    EXPECT_EQ(gOtherFileCount, 1);
    EXPECT_TRUE(gStoryModified);

    // A cancelled dialog leaves the slot pointing at b.pdf and the story unmodified.
    prompts_.CancelDialog();
    gStoryModified = false;
    ModifyOtherFile();
    EXPECT_EQ(NodeTag(FileNode(0)), scratch_.Path("b.pdf"));
    EXPECT_FALSE(gStoryModified);
}

TEST_F(OtherFiles, CancellingTheDialogLeavesNoPlaceholder) {
    prompts_.CancelDialog();
    AddFile(QString());
    EXPECT_EQ(FilesRoot()->childCount(), 0);
    EXPECT_EQ(NodeTag(FilesRoot()), "0");
    EXPECT_FALSE(gStoryModified);
    // The add dialog is asked once, with the title "Select file", and no placeholder node is left
    // behind.
    ASSERT_EQ(prompts_.Asked().size(), 1);
    EXPECT_EQ(prompts_.Asked()[0].title, "Select file");
}

TEST_F(OtherFiles, ClickingSwitchesTheViewToFiles) {
    treeOtherFiles_NodeClick(FilesRoot());
    // On an empty tree the first description field stays visible but disabled.
    EXPECT_FALSE(W().txtOtherFileDescription[0]->isEnabled()) << "an empty tree's root";
    EXPECT_FALSE(W().txtOtherFileDescription[0]->isHidden());

    // The file is given 2048 bytes so the size shown in the info line can be checked.
    const QString path = File("a.pdf", QByteArray(2048, 'x'));
    AddFile(path);
    AddFile(File("b.pdf"));
    // Clicking the root shows the first file: the image caption widgets and picture are hidden,
    // and the IPTC button is disabled.
    treeOtherFiles_NodeClick(FilesRoot());
    EXPECT_EQ(W().lblIPTCImage->text(), "a.pdf");
    EXPECT_TRUE(W().txtOtherFileDescription[0]->isEnabled());
    EXPECT_FALSE(W().cmdIPTCImage->isEnabled());
    EXPECT_TRUE(W().lblImageCaption->isHidden());
    EXPECT_TRUE(W().Image1[0]->isHidden());
    // The info line is the path, three spaces, then "Size=" and the formatted size.
    EXPECT_EQ(W().lblImageInfos->text(), path + "   Size=" + FormatFileSize(2048));

    // Only the clicked file's description field is visible, and gOtherFileIndex follows the
    // selected slot.
    treeOtherFiles_NodeClick(FileNode(1));
    EXPECT_TRUE(W().txtOtherFileDescription[0]->isHidden());
    EXPECT_FALSE(W().txtOtherFileDescription[1]->isHidden());
    EXPECT_EQ(gOtherFileIndex, 1);

    // A click in the images tree goes back to the image slots.
    treeImages_NodeClick(ImagesRoot());
    EXPECT_TRUE(W().txtOtherFileDescription[1]->isHidden());
    EXPECT_FALSE(W().lblImageCaption->isHidden());
}

TEST_F(OtherFiles, ADescriptionEditMarksTheStoryModified) {
    AddFile(File("a.pdf"));
    gStoryModified = false;
    W().txtOtherFileDescription[0]->setText("typed");
    EXPECT_TRUE(gStoryModified);
}

TEST_F(OtherFiles, KeysMenuAndOpeningFollowTheLock) {
    AddFile(File("a.pdf"));
    SelectFile(FileNode(0));
    QList<QUrl> opened;
    // URLs are recorded instead of launched; returning true reports that the open worked.
    ScopedUrlOpener opener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // A double-click opens the selected file through its local-file URL.
    treeOtherFiles_DblClick();
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(scratch_.Path("a.pdf"))}));

    Part(6).SetLocked(true);
    int del = kVbKeyDelete, enter = kVbKeyReturn;
    treeOtherFiles_KeyDown(del, 0);
    treeOtherFiles_KeyPress(enter);
    // Button 2 opens the popup menu, which the test hides itself afterwards.
    treeOtherFiles_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(W().mnuPopupOtherFileAdd->isEnabled());
    EXPECT_FALSE(W().mnuPopupOtherFileRemove->isEnabled());
    W().mnuPopupOtherFile->hide();
    // While part 7 is locked, Delete, Enter and the menu all leave the file in place and ask
    // nothing.
    EXPECT_EQ(FilesRoot()->childCount(), 1);
    EXPECT_TRUE(prompts_.Asked().isEmpty());

    Part(6).SetLocked(false);
    W().mnuPopupOtherFileAdd->setEnabled(true);
    treeOtherFiles_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(W().mnuPopupOtherFileRemove->isEnabled());
    EXPECT_TRUE(W().mnuPopupOtherFileModify->isEnabled());
    W().mnuPopupOtherFile->hide();
    // Once unlocked, Delete asks for confirmation, and the queued Yes removes the file.
    prompts_.Answer(PromptAnswer::Yes);
    treeOtherFiles_KeyDown(del, 0);
    EXPECT_EQ(FilesRoot()->childCount(), 0);
}

}  // namespace
}  // namespace qb::test
