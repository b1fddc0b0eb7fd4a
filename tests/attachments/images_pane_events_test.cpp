/*
 * Exercises the images pane's event handlers of the attachments window: clicks on the metadata
 * thumbnail, the photo placeholder and its label, the thumbnail popup menu, tree keys, node
 * clicks, hovering, file drops and double clicks. Each test adds photos through the fixture's Add
 * and Photo helpers and calls the handler functions directly. It then reads back the tab index,
 * the tree selection, menu states and globals such as gImageIndex. Answers and dialog results are
 * queued on prompts_ before the call that asks, and prompts_ records the messages, beeps and
 * dialogs that were asked.
 */
#include "attachments/attachments_window_fixture.h"

#include <QMimeData>
#include <QTabBar>
#include <QUrl>

#include "platform/screen/twips.h"
#include "settings/preferences.h"
#include "shell/view_switching.h"

namespace qb::test {
namespace {

using ImagesPane = AttachmentsWindow;

// By default the thumbnail opens the Images tab on a double click and selects the first image
// node; a single click leaves the tab alone.
TEST_F(ImagesPane, ThumbnailClicksFollowTheSingleClickPreference) {
    Add(Photo("plain.jpg", "a.jpg"));
    W().SSTabDisplay->setCurrentIndex(kTabStory);
    ImageMetadata_Click();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabStory) << "a single click does nothing by default";
    ImageMetadata_DblClick();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabImages);
    EXPECT_EQ(W().treeImages->currentItem(), ImageNode(0));

    // With gSimpleClickMargin set, the photo placeholder works the other way round: a double click
    // leaves the tab and a single click switches it.
    gSimpleClickMargin = true;
    W().SSTabDisplay->setCurrentIndex(kTabStory);
    ImagePhoto_DblClick();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabStory);
    ImagePhoto_Click();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabImages);

    // Without photos allowed the label answers no click.
    W().SSTabDisplay->setCurrentIndex(kTabStory);
    // With gStoryTypeMaxImages at 0 the label click keeps the Story tab; at -1 the same click
    // switches to Images.
    gStoryTypeMaxImages = 0;
    lblImageMetadata_Click();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabStory);
    gStoryTypeMaxImages = -1;
    lblImageMetadata_Click();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabImages);
}

// Slider positions count from 1, so position 2 selects the node of index 1 (b.jpg) before the menu
// is built.
TEST_F(ImagesPane, TheThumbnailMenuActsOnTheImageTheSliderShows) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        Add(Photo("plain.jpg", name));
    W().SliderImagesMetadata->setValue(2);
    ImageMetadata_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(W().mnuPopupImage->isVisible()) << "the left button opens no menu";
    // Button 2 opens the menu. Its entries carry the file name and ": " as a prefix, with an empty
    // suffix for the IPTC entry.
    ImageMetadata_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(W().treeImages->currentItem(), ImageNode(1));
    EXPECT_EQ(W().mnuPopupImageIPTC->text(), "b.jpg: ");
    EXPECT_EQ(W().mnuPopupImageOpen->text(), "b.jpg: Open image");
    EXPECT_TRUE(W().mnuPopupImageOpen->isVisible());
    EXPECT_TRUE(W().mnuPopupImageRemove->isEnabled());
    W().mnuPopupImage->hide();
    // The Yes is queued before the trigger so the removal's confirmation is accepted; only node 1
    // disappears and the other indexes keep their images.
    prompts_.Answer(PromptAnswer::Yes);
    W().mnuPopupImageRemove->trigger();
    EXPECT_EQ(ImageNode(1), nullptr);
    EXPECT_NE(ImageNode(0), nullptr);
    EXPECT_NE(ImageNode(2), nullptr);
}

// While the story part is locked, the menu disables add, remove and modify and hides IPTC and
// Open. Delete and Enter then change nothing and ask nothing.
TEST_F(ImagesPane, ALockedStoryOffersNoCommandAndTakesNoKey) {
    Add(Photo("iptc_caption_credit.jpg", "a.jpg"));
    Part(6).SetLocked(true);
    SelectImage(ImageNode(0));
    treeImages_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(W().mnuPopupImageAdd->isEnabled());
    EXPECT_FALSE(W().mnuPopupImageRemove->isEnabled());
    EXPECT_FALSE(W().mnuPopupImageModify->isEnabled());
    EXPECT_FALSE(W().mnuPopupImageIPTC->isVisible());
    EXPECT_FALSE(W().mnuPopupImageOpen->isVisible());
    W().mnuPopupImage->hide();
    ImageNode(0)->setExpanded(true);
    int del = kVbKeyDelete, enter = kVbKeyReturn;
    treeImages_KeyDown(del, 0);
    treeImages_KeyPress(enter);
    EXPECT_TRUE(ImageNode(0)->isExpanded());
    EXPECT_EQ(ImagesRoot()->childCount(), 1);
    EXPECT_TRUE(prompts_.Asked().isEmpty());

    // Once unlocked, the key collapses the node before Delete asks; the queued No answers that
    // question.
    Part(6).SetLocked(false);
    prompts_.Answer(PromptAnswer::No);
    treeImages_KeyDown(del, 0);  // any key collapses; Delete then asks
    EXPECT_FALSE(ImageNode(0)->isExpanded());
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, "Remove image a.jpg");
}

// With no images, a root click leaves the IPTC button disabled while the first caption box stays
// visible.
TEST_F(ImagesPane, NodeClicksShowTheImageOfTheNode) {
    treeImages_NodeClick(ImagesRoot());
    EXPECT_FALSE(W().cmdIPTCImage->isEnabled());
    EXPECT_FALSE(W().txtImageCaption[0]->isHidden());

    Add(Photo("iptc_caption_credit.jpg", "a.jpg"));
    Add(Photo("plain.jpg", "b.jpg"));
    treeImages_NodeClick(ImagesRoot());
    EXPECT_EQ(gImageIndex, 0) << "the root shows the first image";
    EXPECT_FALSE(W().Image1[0]->isHidden());
    EXPECT_TRUE(W().Image1[1]->isHidden());
    // Clicking an image node moves gImageIndex to its slot and puts its file name on the IPTC
    // label.
    treeImages_NodeClick(ImageNode(1));
    EXPECT_EQ(gImageIndex, 1);
    EXPECT_EQ(W().lblIPTCImage->text(), "b.jpg");
    treeImages_NodeClick(ImageNode(0)->child(0));
    EXPECT_EQ(gImageIndex, 0) << "a keyword shows its image";
    EXPECT_TRUE(W().cmdIPTCImage->isEnabled());
}

// The window is shown at a fixed size in the Images view so visualItemRect returns real geometry
// for the hover points.
TEST_F(ImagesPane, HoveringTheTreeGivesTooltips) {
    Add(Photo("iptc_caption_credit.jpg", "a.jpg"));
    Add(Photo("plain.jpg", "b.jpg"));
    W().resize(1200, 900);
    W().show();
    ShowView("Images");
    QTreeWidget* tree = W().treeImages;
    tree->expandAll();
    // The hover takes the centre of the node's rectangle in pixels and converts it to the twips
    // the move handler expects. It returns whatever tooltip the handler left on the tree.
    const auto hover = [&](QTreeWidgetItem* node) {
        const QPoint at = tree->visualItemRect(node).center();
        treeImages_MouseMove(0, 0, float(PixelsToTwips(at.x(), Qt::Horizontal)),
                             float(PixelsToTwips(at.y(), Qt::Vertical)));
        return tree->toolTip();
    };
    EXPECT_EQ(hover(ImagesRoot()), "Enter key to add / Del key to delete");
    // An image node shows its caption as tooltip and also makes its slot current; a keyword node
    // gives an empty tooltip.
    EXPECT_EQ(hover(ImageNode(0)), "Le port au matin");
    EXPECT_EQ(gImageIndex, 0);
    EXPECT_EQ(hover(ImageNode(0)->child(0)), "");
    hover(ImageNode(1));
    EXPECT_EQ(gImageIndex, 1);
    // With tooltips turned off, the handler clears even a tooltip that was set by other code.
    gImagesTooltips = false;
    tree->setToolTip("old");
    EXPECT_EQ(hover(ImagesRoot()), "");
}

// Only local files are added, in the order of the URLs; the https URL adds nothing.
TEST_F(ImagesPane, DroppedFilesAreAddedInTheirOrder) {
    const QString a = Photo("plain.jpg", "a.jpg");
    const QString b = Photo("iptc_caption_credit.jpg", "b.jpg");
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl("https://example.org/c.jpg")});
    DropFilesOnImages(urls);
    EXPECT_EQ(Texts(ImagesRoot()), QStringList({"a.jpg", "b.jpg"}));

    // Plain text: one path per CR LF line; a duplicate among them is refused alone.
    const QString c = Photo("plain.jpg", "c.jpg");
    // In a text drop, a is already attached, so it is refused with one beep while c and d on
    // either side are added.
    QMimeData text;
    text.setText(c + "\r\n" + a + "\r\n" + Photo("plain.jpg", "d.jpg"));
    DropFilesOnImages(text);
    EXPECT_EQ(Texts(ImagesRoot()), QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_EQ(StatusText(), "") << "cleared by the add that followed the refused duplicate";
    EXPECT_EQ(prompts_.BeepCount(), 1);

    // A text ending with a line break ends with the open dialog.
    prompts_.CancelDialog();
    text.setText(Photo("plain.jpg", "e.jpg") + "\r\n");
    DropFilesOnImages(text);
    EXPECT_EQ(ImagesRoot()->childCount(), 5);
    EXPECT_EQ(prompts_.Asked().last().kind, PromptKind::PathDialog);
}

// The scoped hooks pass URL opens and process starts to these lambdas, which record them and
// report success.
TEST_F(ImagesPane, DoubleClicksOpenTheImageOrStartTheImageTool) {
    const QString a = Photo("plain.jpg", "a.jpg");
    Add(a);
    QList<QUrl> opened;
    ScopedUrlOpener opener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QStringList started;
    ScopedProcessStarter starter([&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return true;
    });
    SelectImage(ImageNode(0));
    treeImages_DblClick();
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(a)}));
    SelectImage(ImagesRoot());
    treeImages_DblClick();
    // With no images tool configured, double-clicking the root starts nothing.
    EXPECT_TRUE(started.isEmpty());
    // The command line is split on blanks except inside quotes, so "My photos" stays one argument.
    gDisplayImagesManagingImagesTool = "/usr/bin/photo-tool --library \"My photos\"";
    treeImages_DblClick();
    EXPECT_EQ(started, QStringList({"/usr/bin/photo-tool", "--library", "My photos"}));
}

}  // namespace
}  // namespace qb::test
