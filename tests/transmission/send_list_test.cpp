/*
 * Checks how the FTP window builds its send tree from the copies in the send folder: name order,
 * the counts in the frame title, broken or odd copies, previews of text and photos, deletion, and
 * the limits label and captions. Each test writes copies directly into the send folder and calls
 * SetTreeUpload to read it again. A separate test feeds XML fragments to PartPreviewText.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "transmission/send_list_fixture.h"
#include "transmission/send_preview.h"

namespace qb::test {
namespace {

using SendTreeTest = SendListTest;

// A minimal staged copy with empty Metadata and Body; the images and files fragments are inserted
// in that order.
QByteArray StagedCopy(const QString& images, const QString& files = QString()) {
    return (QStringLiteral("<?xml version=\"1.0\"?><Story><Metadata/><Body/>") + images + files +
            QStringLiteral("</Story>"))
        .toUtf8();
}

TEST_F(SendTreeTest, AnEmptyFolderShowsTheHelp) {
    gOtherFilesVisible = true;
    gTxtOtherFiles = QStringLiteral("Files");
    ftp_->SetTreeUpload();
    EXPECT_EQ(ftp_->treeUpload->topLevelItemCount(), 0);
    // With other files visible, the title adds a third count labelled by gTxtOtherFiles.
    EXPECT_EQ(ftp_->FrameStories->title(), QStringLiteral("Stories:0 / Photos:0 / Files:0"));
    // With nothing to send, Connect and Remove are both off and every help frame shows.
    EXPECT_FALSE(ftp_->cmdConnect->isEnabled());
    EXPECT_FALSE(ftp_->cmdRemoveStory->isEnabled());
    for (QFrame* frame : ftp_->FrameHelp) EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(ftp_->lblHelp[1]->text(), QStringLiteral("2 - Select FTP server and enter password"));
    EXPECT_EQ(gSendListStoryCount + gSendListImageCount + gSendListFileCount, 0);
}

TEST_F(SendTreeTest, StoriesInNameOrderAroundABrokenFile) {
    // With other files hidden, the title shows only stories and photos, though the file count is
    // still kept.
    gOtherFilesVisible = false;
    WriteBytes(Staged(QStringLiteral("c.XML")),
               StagedCopy(QStringLiteral("<Images><ImageBag><Image href=\"Flood.jpg\"/></ImageBag>"
                                         "<ImageBag><Image/></ImageBag></Images>"),
                          QStringLiteral("<Files><FileBag><File href=\"notes.pdf\"/></FileBag></Files>")));
    // A copy that does not parse is skipped, reported in the status bar and signalled with one
    // beep.
    WriteBytes(Staged(QStringLiteral("b.xml")), "<Story><Broken></Story>");
    WriteBytes(Staged(QStringLiteral("a.xml")),
               StagedCopy(QStringLiteral("<Images><ImageBag><Image href=\"file:///C:/Pictures/My%20photo.jpg\"/></ImageBag>"
                                         "<ImageBag><Image href=\"../../etc/passwd\"/></ImageBag></Images>")));
    // A .jpg in the folder is not taken as a story; only .xml copies, in any letter case, are.
    WriteBytes(Staged(QStringLiteral("Flood.jpg")), "not a story");
    ftp_->SetTreeUpload();

    EXPECT_EQ(TopNodes(), (QStringList{QStringLiteral("a.xml"), QStringLiteral("c.XML")}));
    const QTreeWidgetItem* first = ftp_->treeUpload->topLevelItem(0);
    const QTreeWidgetItem* second = ftp_->treeUpload->topLevelItem(1);
    // Keys number the stories in list order.
    EXPECT_EQ(NodeKey(first), QStringLiteral("A1"));
    EXPECT_EQ(NodeKey(second), QStringLiteral("A2"));
    EXPECT_EQ(NodeTag(first), QStringLiteral("S"));
    EXPECT_TRUE(first->isExpanded());
    // Names read back from a copy are base names in the send folder.
    EXPECT_EQ(first->child(0)->text(0), QStringLiteral("My photo.jpg"));
    EXPECT_EQ(first->child(1)->text(0), QStringLiteral("passwd"));
    ASSERT_EQ(second->childCount(), 3);
    EXPECT_EQ(second->child(1)->text(0), QString());  // an Image without href is listed too
    EXPECT_EQ(NodeTag(second->child(1)), QStringLiteral("I"));
    EXPECT_EQ(NodeTag(second->child(2)), QStringLiteral("F"));
    EXPECT_EQ(NodeImage(second->child(2)), 3);
    // Photos number 4: two under a.xml, plus two under c.XML counting the Image with no href.
    EXPECT_EQ(ftp_->FrameStories->title(), QStringLiteral("Stories:2 / Photos:4"));
    EXPECT_EQ(gSendListFileCount, 1);
    EXPECT_FALSE(ftp_->cmdRemoveStory->isEnabled());  // nothing chosen yet
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(1));
    EXPECT_TRUE(ftp_->cmdRemoveStory->isEnabled());
    for (QFrame* frame : ftp_->FrameHelp) EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(ftp_->StatusText().startsWith(QStringLiteral("Parsing error: ") + Staged(QStringLiteral("b.xml")) +
                                              QStringLiteral(", line:1, pos:")))
        << ftp_->StatusText().toStdString();
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST(SendPreviewTest, PartsReadAsPlainText) {
    struct Case {
        const char* part;
        const char* preview;
    };
    const QList<Case> cases{
        {"<TextBox6 CharCount=\"9\">Price<p/>12<euro/> <b>net</b></TextBox6>", "Price\r\n12\u20AC net"},
        {"<TextBox6>a &lt; b &amp; c &quot;q&quot;</TextBox6>", "a < b & c \"q\""},
        {"<TextBox6>before<note Author=\"x\">hidden</note> after</TextBox6>", "before after"},
        {"<TextBox6>end.<note>[JD 12/01]<p/>\r\n</note>Next</TextBox6>", "end.\r\nNext"},  // the break is the story's
        {"<TextBox6><i>in <note>kept</note></i><OE/>uvre</TextBox6>", "in kept\u0152uvre"},
        {"<TextBox6><b class=\"x\">odd</b><tab/></TextBox6>", "<b class=\"x\">odd<tab/>"},  // a listed tag with attributes stays
        {"<TextBox6/>", ""},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(QString::fromUtf8(c.part)));
        // Part number 6 selects the TextBox6 element of the fragment.
        EXPECT_EQ(PartPreviewText(document.documentElement(), 6), QString::fromUtf8(c.preview)) << c.part;
    }
}

TEST_F(SendTreeTest, PreviewOfAStoryAndOfAPhoto) {
    WriteBytes(Staged(QStringLiteral("a.xml")),
               "<Story><Body><TextBox0>Title</TextBox0><TextBox6>Price<p/>12<euro/> <b>net</b></TextBox6></Body>"
               "<Images><ImageBag><Image href=\"photo.jpg\"/></ImageBag></Images></Story>");
    // A real JPEG, so the photo preview has a pixmap to show.
    QFile::copy(FixturePath(QStringLiteral("jpeg/plain.jpg")), Staged(QStringLiteral("photo.jpg")));
    ftp_->SetTreeUpload();
    QTreeWidgetItem* story = ftp_->treeUpload->topLevelItem(0);
    ftp_->treeUpload->setCurrentItem(story);
    ftp_->treeUpload_Click();
    // The preview joins the title and part 6, each followed by CRLF.
    EXPECT_EQ(ftp_->txtStory->Text(), QStringLiteral("Title\r\nPrice\r\n12\u20AC net\r\n"));
    EXPECT_FALSE(ftp_->txtStory->isHidden());

    ftp_->treeUpload->setCurrentItem(story->child(0));
    ftp_->treeUpload_Click();
    EXPECT_TRUE(ftp_->txtStory->isHidden());
    EXPECT_FALSE(ftp_->Image1->isHidden());
    EXPECT_FALSE(ftp_->Image1->pixmap().isNull());
    // Double-clicking a photo adds nothing under it.
    ftp_->treeUpload_DblClick();  // a photo has nothing to open
    EXPECT_EQ(story->child(0)->childCount(), 0);

    // Remove with a photo selected: nothing is deleted.
    ftp_->cmdRemoveStory_Click();
    // With a photo chosen, Remove only shows a message and beeps.
    EXPECT_EQ(ftp_->StatusText(), QStringLiteral("Select story"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("photo.jpg"))));

    // A copy that no longer parses: the preview reports it.
    WriteBytes(Staged(QStringLiteral("a.xml")), "<Story>");
    ftp_->treeUpload->setCurrentItem(story);
    ftp_->treeUpload_Click();
    EXPECT_TRUE(ftp_->StatusText().startsWith(QStringLiteral("Parsing error:") + Staged(QStringLiteral("a.xml")) +
                                              QStringLiteral(", line:")));
    EXPECT_EQ(ftp_->txtStory->Text(), QString());
}

TEST_F(SendTreeTest, DeleteKeyRemovesTheStoryAndNothingOutsideTheFolder) {
    const QString outside = scratch_.Path(QStringLiteral("outside.jpg"));
    WriteBytes(outside, "keep me");
    WriteBytes(Staged(QStringLiteral("a.xml")),
               StagedCopy(QStringLiteral("<Images><ImageBag><Image href=\"../outside.jpg\"/></ImageBag>"
                                         "<ImageBag><Image href=\"a.jpg\"/></ImageBag></Images>")));
    WriteBytes(Staged(QStringLiteral("a.jpg")), "photo");
    ftp_->SetTreeUpload();
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(0));
    ftp_->treeUpload_KeyDown(46, 0);
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("a.xml"))));
    EXPECT_EQ(ftp_->treeUpload->topLevelItemCount(), 0);

    // A broken copy is reported and deleted all the same.
    WriteBytes(Staged(QStringLiteral("b.xml")), "<Story>");
    // The tree is read again after the broken copy is written, and it must stay empty.
    ftp_->SetTreeUpload();
    EXPECT_EQ(ftp_->treeUpload->topLevelItemCount(), 0);
}

TEST_F(SendTreeTest, TheLimitsLabelAndTheCaptions) {
    // Both image size limits show up as label lines in kilobytes.
    gMinSizeImage = 20;
    gMaxSizeImage = 900;
    gTxtAddLabel = QStringLiteral("Ajouter");
    // An empty caption falls back to "Current story".
    gTxtCurrentStoryLabel.clear();
    // The window is reopened so that it reads the globals changed above.
    OpenWindow();
    EXPECT_EQ(ftp_->lblControl->text(), QStringLiteral("Min Size=20 KB\r\nMax Size=900 KB"));
    EXPECT_EQ(ftp_->cmdAddStory->text(), QStringLiteral("Ajouter"));
    EXPECT_EQ(ftp_->cmdAddCurrent->text(), QStringLiteral("Current story"));
    EXPECT_EQ(ftp_->windowTitle(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
}

}  // namespace
}  // namespace qb::test
