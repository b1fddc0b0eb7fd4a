/*
 * Positions the images frame's controls. ResizeImagesFrame copies each bound widget's geometry
 * into ImagesFrameControls and gathers the settings from globals. LayOutImagesFrame then computes
 * the tree column left of the vertical splitter SizeBarVImage, and right of it the preview with
 * its credit, caption and description fields. The result is written back, the preview's size
 * becomes the box pictures are fitted into, and every further attachment slot is stacked on slot
 * 0. The trees go first because the preview takes its top from treeImages.
 */
#include "shell/images_frame_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "core/globals.h"
#include "platform/widgets/control_factory.h"
#include "shell/frm_quillbox.h"
#include "attachments/image_preview_sizing.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kGap = 50;
constexpr int kTreesTop = 200;
constexpr int kRoomAboveIPTC = 250;     // kept free above the IPTC button for the trees
constexpr int kPreviewAboveCredit = 200;
constexpr int kCaptionRightMargin = 100;
constexpr int kDescriptionReserve = 550;

void LayOutTrees(ImagesFrameControls& c, const ImagesFrameSettings& s) {
    c.treeImages.Top = kTreesTop;
    c.treeImages.Left = kGap;
    // The tree ends at the splitter: were it to reach under it, the bar would hide its edge.
    SetWhenPositive(c.treeImages.Width, c.SizeBarVImage.Left - c.treeImages.Left);

    // Example: a frame 5000 high and a button 400 high give a top of 4550. Only a result of
    // exactly 0 leaves the old top in place.
    const int iptcTop = c.FrameImages.Height - c.cmdIPTCImage.Height - kGap;
    if (iptcTop != 0)
        c.cmdIPTCImage.Top = iptcTop;
    // Centres the label on the button: with a button 400 high and a label 200 high, the label top
    // is the button top plus 100.
    c.lblIPTCImage.Top = c.cmdIPTCImage.Top + WholeDiv(c.cmdIPTCImage.Height - c.lblIPTCImage.Height, 2);
    c.cmdIPTCImage.Left = c.treeImages.Left + kGap;
    c.lblIPTCImage.Left = c.cmdIPTCImage.Right() + kGap;
    // The file name keeps to the trees' column, shortened there: past the splitter it would run
    // over the credit box.
    SetWhenPositive(c.lblIPTCImage.Width, c.SizeBarVImage.Left - c.lblIPTCImage.Left - kGap);

    // Example: 4550 − 250 leaves 4300 for the trees. At 0 or below nothing after this point
    // changes, visibility included.
    const int treesHeight = c.cmdIPTCImage.Top - kRoomAboveIPTC;
    if (treesHeight <= 0)
        return;
    if (!s.otherFilesVisible) {
        c.treeImages.Height = treesHeight;
        c.treeOtherFiles.Visible = false;
        c.SizeBarHImage.Visible = false;
        return;
    }
    // Both trees share the height evenly at every layout.
    c.treeImages.Height = WholeDiv(treesHeight, 2);
    // Example: 4300 gives treeImages 2150. With a bar 60 high, the second tree starts at 2410 and
    // gets 2150 − 60 − 50 = 2040, so it ends at 4450, 100 above the button.
    c.treeOtherFiles.Left = c.treeImages.Left;
    c.treeOtherFiles.Width = c.treeImages.Width;
    c.SizeBarHImage.Top = c.treeImages.Bottom();
    c.SizeBarHImage.Left = c.treeOtherFiles.Left;
    c.SizeBarHImage.Width = c.treeOtherFiles.Width;
    c.treeOtherFiles.Top = c.SizeBarHImage.Bottom();
    SetWhenPositive(c.treeOtherFiles.Height, c.treeImages.Height - c.SizeBarHImage.Height - kGap);
    c.treeOtherFiles.Visible = true;
    c.SizeBarHImage.Visible = true;
}

void LayOutPreview(ImagesFrameControls& c, const ImagesFrameSettings& s) {
    // The tab strip's width counts as a margin only in the caption field's width below.
    const int leftMargin = s.tabDisplayVisible ? s.tabStripWidth : kGap;
    c.Image1_0.Top = c.treeImages.Top;
    c.Image1_0.Left = c.SizeBarVImage.Right() + kGap;
    SetWhenPositive(c.Image1_0.Width, s.clientWidth - c.Image1_0.Left - kGap);

    // Built from the bottom up. A frame 5000 high and a credit field 300 high put the field at
    // 4650 and a label 200 high at 4450. The preview is then 4450 − 200 = 4250 high, so from its
    // top at 200 it ends exactly at the label.
    SetWhenPositive(c.txtImageCredit0.Top, c.FrameImages.Height - c.txtImageCredit0.Height - kGap);
    SetWhenPositive(c.lblImageCredit.Top, c.txtImageCredit0.Top - c.lblImageCredit.Height);
    SetWhenPositive(c.Image1_0.Height, c.lblImageCredit.Top - kPreviewAboveCredit);
    c.lblImageCredit.Left = c.Image1_0.Left;
    c.txtImageCredit0.Left = c.lblImageCredit.Left;
    c.lblOtherFileDescription.Top = c.lblImageCredit.Top;
    c.lblOtherFileDescription.Left = c.lblImageCredit.Left;

    c.lblImageCaption.Top = c.lblImageCredit.Top;
    c.lblImageCaption.Left = c.txtImageCredit0.Right() + kGap;
    c.txtImageCaption0.Top = c.txtImageCredit0.Top;
    c.txtImageCaption0.Left = c.lblImageCaption.Left;
    SetWhenPositive(c.txtImageCaption0.Width, s.clientWidth - leftMargin - c.txtImageCaption0.Left - kCaptionRightMargin);

    // The information line sits at the right end of the caption field; it gives way to a long
    // caption label while an image is shown.
    c.lblImageInfos.Top = c.lblImageCaption.Top;
    // A result of 0 or less leaves the line's place and visibility as they were.
    const int infosLeft = c.txtImageCaption0.Right() - c.lblImageInfos.Width - kGap;
    if (infosLeft > 0) {
        c.lblImageInfos.Left = infosLeft;
        c.lblImageInfos.Visible = !(s.imageCurrent && c.lblImageCaption.Right() > c.lblImageInfos.Left);
    }

    // The description field takes the credit field's place; only its width differs.
    c.txtOtherFileDescription0.Top = c.txtImageCredit0.Top;
    c.txtOtherFileDescription0.Left = c.txtImageCredit0.Left;
    c.txtOtherFileDescription0.Height = c.txtImageCredit0.Height;
    SetWhenPositive(c.txtOtherFileDescription0.Width, s.clientWidth - kDescriptionReserve - c.txtOtherFileDescription0.Left);
}

LayoutBindings Bind(frmQuillbox& w, ImagesFrameControls& c) {
    return {
        {&c.FrameImages, w.FrameImages},
        {&c.treeImages, w.treeImages},
        {&c.SizeBarHImage, w.SizeBarHImage},
        {&c.treeOtherFiles, w.treeOtherFiles},
        {&c.cmdIPTCImage, w.cmdIPTCImage},
        {&c.lblIPTCImage, w.lblIPTCImage},
        {&c.SizeBarVImage, w.SizeBarVImage},
        {&c.Image1_0, w.Image1[0]},
        {&c.lblImageCredit, w.lblImageCredit},
        {&c.txtImageCredit0, w.txtImageCredit[0]},
        {&c.lblImageCaption, w.lblImageCaption},
        {&c.txtImageCaption0, w.txtImageCaption[0]},
        {&c.lblImageInfos, w.lblImageInfos},
        {&c.lblOtherFileDescription, w.lblOtherFileDescription},
        {&c.txtOtherFileDescription0, w.txtOtherFileDescription[0]},
    };
}

// Only the selected attachment's slot shows: every slot lies on the place of slot 0.
template <class Control>
void PutOnPlaceOfFirst(const QVector<Control*>& items, const LayoutControl& first) {
    // Slot 0 itself is skipped. Only the four geometry fields are copied, so each slot's
    // visibility stays as read.
    for (int slot = 1; slot < items.size(); ++slot) {
        LayoutControl place = ReadLayoutControl(*items[slot]);
        place.Left = first.Left;
        place.Top = first.Top;
        place.Width = first.Width;
        place.Height = first.Height;
        WriteLayoutControl(*items[slot], place);
    }
}

}  // namespace

ImagesFrameLayout LayOutImagesFrame(ImagesFrameControls controls, const ImagesFrameSettings& settings) {
    LayOutTrees(controls, settings);
    LayOutPreview(controls, settings);
    return {controls, controls.Image1_0.Width, controls.Image1_0.Height};
}

void ResizeImagesFrame() {
    frmQuillbox& w = MainWindow();
    ImagesFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    // Read first, so every field the layout does not set (the sizes of the button, labels and
    // bars) keeps the widget's current value.
    ReadLayoutControls(bindings);
    ImagesFrameSettings settings;
    settings.clientWidth = ReadLayoutControl(*ClientArea(w)).Width;
    settings.tabStripWidth = ReadLayoutControl(*w.SSTabDisplay).Width;
    settings.tabDisplayVisible = gTabDisplayVisible;
    settings.otherFilesVisible = gOtherFilesVisible;
    settings.imageCurrent = !gImageFile.isEmpty();
    const ImagesFrameLayout layout = LayOutImagesFrame(controls, settings);
    // The bindings hold addresses of the fields of controls, so the result must be copied into
    // this same object before it is written back.
    controls = layout.controls;
    WriteLayoutControls(bindings);
    gImagePreviewMaxWidth = layout.previewMaxWidth;
    gImagePreviewMaxHeight = layout.previewMaxHeight;

    // Uses slot 0 as just laid out and written.
    PutOnPlaceOfFirst(w.Image1, controls.Image1_0);
    PutOnPlaceOfFirst(w.txtImageCaption, controls.txtImageCaption0);
    PutOnPlaceOfFirst(w.txtImageCredit, controls.txtImageCredit0);
    PutOnPlaceOfFirst(w.txtOtherFileDescription, controls.txtOtherFileDescription0);
    // Last, once the new preview box is stored.
    ResizeImagePreview();
}

}  // namespace qb
