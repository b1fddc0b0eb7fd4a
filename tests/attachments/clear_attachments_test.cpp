/*
 * Tests that clearing the attachments returns both trees to bare roots and resets the counts, the
 * control arrays and the view controls. It also checks that node numbering restarts at 0 and that
 * the Images and Files elements leave the saved story. A second test checks that the no-photo
 * placeholder follows the story type's photo limit.
 */
#include "attachments/attachments_window_fixture.h"

namespace qb::test {
namespace {

using ClearAttachments = AttachmentsWindow;

TEST_F(ClearAttachments, BothPanesGoBackToTheirBareRootsAndNumberingRestarts) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        Add(Photo("iptc_caption_credit.jpg", name));
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"})
        AddFile(File(name));
    // Removing file 1 after a Yes answer and then clicking file 3 leaves a gap in the numbering
    // and a selection, so the clear starts from a state that is not fresh.
    SelectFile(FileNode(1));
    prompts_.Answer(PromptAnswer::Yes);
    RemoveOtherFile();
    treeOtherFiles_NodeClick(FileNode(3));

    ClearImagesAndOtherFiles();
    EXPECT_EQ(ImagesRoot()->childCount(), 0);
    EXPECT_EQ(ImagesRoot()->text(0), "Display Images [0]");
    EXPECT_EQ(NodeTag(ImagesRoot()), "0");
    EXPECT_EQ(FilesRoot()->childCount(), 0);
    EXPECT_EQ(NodeTag(FilesRoot()), "0");
    EXPECT_EQ(W().treeImages->currentItem(), nullptr);
    EXPECT_EQ(gImageCount, 0);
    EXPECT_EQ(gOtherFileCount, 0);
    // Each control array shrinks back to its single first control.
    EXPECT_EQ(W().Image1.size(), 1);
    EXPECT_EQ(W().txtImageCaption.size(), 1);
    EXPECT_EQ(W().txtImageCredit.size(), 1);
    EXPECT_EQ(W().txtOtherFileDescription.size(), 1);
    EXPECT_EQ(Tag(W().Image1[0]), "");
    EXPECT_EQ(W().txtImageCaption[0]->text(), "");
    EXPECT_FALSE(W().txtImageCaption[0]->isEnabled());
    EXPECT_TRUE(W().txtOtherFileDescription[0]->isHidden());
    EXPECT_FALSE(W().lblImageCaption->isHidden()) << "the view is back in image mode";
    EXPECT_FALSE(W().lblImageCaption->isEnabled());
    EXPECT_FALSE(W().cmdIPTCImage->isEnabled());
    EXPECT_TRUE(W().ImageMetadata->isHidden());
    EXPECT_TRUE(W().ImageMetadata->pixmap().isNull());
    EXPECT_FALSE(W().lblImageMetadata->isHidden());
    EXPECT_FALSE(W().ImagePhoto->isHidden());
    EXPECT_TRUE(W().ImageNoPhoto->isHidden());
    EXPECT_TRUE(W().SliderImagesMetadata->isHidden());
    EXPECT_TRUE(W().lblNbImages->isHidden());

    // After the clear, new attachments take slot 0 again, and the saved story lists only them.
    Add(Photo("plain.jpg", "d.jpg"));
    AddFile(File("e.pdf"));
    EXPECT_NE(ImageNode(0), nullptr);
    EXPECT_NE(FileNode(0), nullptr);
    EXPECT_TRUE(W().txtOtherFileDescription[0]->isEnabled());
    EXPECT_EQ(SavedHrefs("Image"), QStringList({scratch_.Path("d.jpg")}));
    EXPECT_EQ(SavedHrefs("File"), QStringList({scratch_.Path("e.pdf")}));

    // Clearing and then saving again writes neither element at all, not even an empty one.
    ClearImagesAndOtherFiles();
    EXPECT_TRUE(SavedHrefs("Image").isEmpty());
    const QString xml = QString::fromLatin1(ReadBytes(StoryPath()));
    EXPECT_FALSE(xml.contains("<Images>"));
    EXPECT_FALSE(xml.contains("<Files>"));
}

TEST_F(ClearAttachments, ThePlaceholderFollowsTheStoryType) {
    // A limit of 0 shows the no-photo picture instead of the photo placeholder, and a positive
    // limit such as 3 brings the placeholder back.
    gStoryTypeMaxImages = 0;
    ClearImagesAndOtherFiles();
    EXPECT_TRUE(W().ImagePhoto->isHidden());
    EXPECT_FALSE(W().ImageNoPhoto->isHidden());
    gStoryTypeMaxImages = 3;
    ClearImagesAndOtherFiles();
    EXPECT_FALSE(W().ImagePhoto->isHidden());
    EXPECT_TRUE(W().ImageNoPhoto->isHidden());
}

}  // namespace
}  // namespace qb::test
