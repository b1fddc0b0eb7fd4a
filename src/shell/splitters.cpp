/*
 * Lets the user drag the main window's seven splitter bars and, on release, clamps each bar and
 * reflows the panes around it. A move handler greys the bar and shifts it by the cursor offset in
 * twips; a release handler restores its colour, reads the bound widgets into plain LayoutControl
 * values, passes them through a pure Release function that clamps and resizes them, writes them
 * back, and may then call a frame's resizer. ConnectSplitters installs one event filter per bar
 * that turns Qt mouse events into these handler calls.
 */
#include "shell/splitters.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "shell/frm_quillbox.h"
#include "shell/images_frame_layout.h"
#include "shell/main_window_layout.h"
#include "shell/metadata_frame_layout.h"
#include "settings/preferences.h"
#include "shell/story_frame_layout.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Lengths are twips; kLeftButton is the left-button bit of ButtonState, and kDraggedColor greys a
// bar while it is dragged.
constexpr int kGap = 50;
constexpr int kImageColumnWithMargin = 2300;
constexpr int kTextSplitLeastLeft = 200;   // a caption column this narrow or less is reset
constexpr int kTextSplitResetLeft = 250;
constexpr int kLeftButton = 1;
const QColor kDraggedColor(128, 128, 128);

}  // namespace

// The lower bound wins when the bounds cross: ClampSplitter(900, 500, 300) takes min(900, 300) =
// 300, then max(500, 300) = 500.
int ClampSplitter(int position, int lowest, int highest) {
    return std::max(lowest, std::min(position, highest));
}

SizeBarVControls ReleaseSizeBarV(SizeBarVControls c, const SizeBarVSettings& s) {
    // The tree column starts after the tab strip when it shows, or one gap in.
    const int leftMargin = s.tabDisplayVisible ? s.tabStripWidth : kGap;
    // The image column moves to 2300 twips from the right only when the inner width exceeds the
    // column and a gap; with innerWidth 12000 its Left becomes 9700, which then bounds the frame
    // and the bar.
    if (s.imagesVisible && s.innerWidth - kImageColumnWidth - kGap > 0)
        c.ImageMetadata.Left = s.innerWidth - kImageColumnWithMargin;
    // The metadata frame keeps room on the right, up to the image column when there is one.
    const int frameRightLimit = s.imagesVisible ? c.ImageMetadata.Left : s.innerWidth;
    // The bar keeps at least kSplitterMinPane for the trees on its left and for the frame, plus a
    // gap, on its right.
    c.SizeBarV.Left = ClampSplitter(c.SizeBarV.Left, leftMargin + kSplitterMinPane,
                                    frameRightLimit - kGap - c.SizeBarV.Width - kSplitterMinPane);

    SetWhenPositive(c.treePublications.Width, c.SizeBarV.Left - leftMargin);
    // The other trees and bars of the column copy whatever width the publications tree ends with.
    for (LayoutControl* tree : {&c.treeTaxonomy, &c.SizeBarH, &c.treeKeywords, &c.SizeBar2H})
        tree->Width = c.treePublications.Width;
    c.FrameMetadata.Left = c.SizeBarV.Right();
    c.cmdMetadataTooltip.Left = c.FrameMetadata.Left;
    // The frame ends one gap short of the image column or of the window's inner width.
    SetWhenPositive(c.FrameMetadata.Width, frameRightLimit - c.FrameMetadata.Left - kGap);
    return c;
}

TreeColumnControls ReleaseSizeBarH(TreeColumnControls c, const TreeColumnSettings& s) {
    LayoutControl& bar = c.SizeBarH;
    // The bar stays between the lower of the publications tree's top and the cool bar, and the
    // keywords bar, or the status bar when keywords are hidden, each side keeping
    // kSplitterMinPane.
    const int lowerEdge = s.keywordsVisible ? c.SizeBar2H.Top : s.statusBarTop;
    bar.Top = ClampSplitter(bar.Top, std::max(c.treePublications.Top, s.coolBarHeight) + kSplitterMinPane,
                            lowerEdge - bar.Height - kSplitterMinPane);
    SetWhenPositive(c.treePublications.Height, bar.Top - s.coolBarHeight);
    c.treeTaxonomy.Top = bar.Bottom();
    // Without keywords the taxonomy tree reaches down to the status bar's height above the client
    // bottom.
    const int height = s.keywordsVisible ? c.SizeBar2H.Top - c.treeTaxonomy.Top
                                         : s.innerHeight - s.statusBarHeight - bar.Top - bar.Height;
    SetWhenPositive(c.treeTaxonomy.Height, height);
    return c;
}

TreeColumnControls ReleaseSizeBar2H(TreeColumnControls c, const TreeColumnSettings& s) {
    LayoutControl& bar = c.SizeBar2H;
    // A reference into c, so the height set on the pane above is returned with the rest.
    LayoutControl& above = s.taxonomyVisible ? c.treeTaxonomy : c.treePublications;
    // With the status bar hidden, the keywords tree reaches the client bottom.
    const int lowerEdge = s.statusBarVisible ? s.statusBarTop : s.innerHeight;
    bar.Top = ClampSplitter(bar.Top, std::max(above.Top, s.coolBarHeight) + kSplitterMinPane,
                            lowerEdge - bar.Height - kSplitterMinPane);
    SetWhenPositive(above.Height, bar.Top - above.Top);
    c.treeKeywords.Top = bar.Bottom();
    SetWhenPositive(c.treeKeywords.Height, lowerEdge - bar.Top - bar.Height);
    return c;
}

NotesControls ReleaseSizeBar3H(NotesControls c) {
    LayoutControl& bar = c.SizeBar3H;
    // Coordinates are inside FrameStory, so the frame's height bounds the bar from below.
    const int frameHeight = c.FrameStory.Height;
    bar.Top = ClampSplitter(bar.Top, c.treeNotes.Top + kSplitterMinPane, frameHeight - bar.Height - kSplitterMinPane);
    SetWhenPositive(c.treeNotes.Height, bar.Top - c.treeNotes.Top);
    c.treeClipboard.Top = bar.Bottom();
    // The clipboard reaches the frame's bottom; the 50 twips are only the least room it needs.
    if (frameHeight - c.treeClipboard.Top - kGap > 0)
        c.treeClipboard.Height = frameHeight - c.treeClipboard.Top;
    return c;
}

int ReleasedSizeBarVTextLeft(const LayoutControl& bar, const LayoutControl& frameStory) {
    // A bar pulled to 200 twips or less jumps back to 250: Left 180 becomes 250, then the clamp
    // keeps it between 250 and room for a minimal text pane.
    const int left = bar.Left <= kTextSplitLeastLeft ? kTextSplitResetLeft : bar.Left;
    return ClampSplitter(left, kTextSplitResetLeft, frameStory.Width - bar.Width - kSplitterMinPane);
}

AttachmentTreesControls ReleaseSizeBarHImage(AttachmentTreesControls c) {
    LayoutControl& bar = c.SizeBarHImage;
    bar.Top = ClampSplitter(bar.Top, c.treeImages.Top + kSplitterMinPane,
                            c.cmdIPTCImage.Top - kGap - bar.Height - kSplitterMinPane);
    SetWhenPositive(c.treeImages.Height, bar.Top - c.treeImages.Top);
    c.treeOtherFiles.Top = bar.Bottom();
    // 50 twips stay free above the IPTC button.
    SetWhenPositive(c.treeOtherFiles.Height, c.cmdIPTCImage.Top - c.treeOtherFiles.Top - kGap);
    return c;
}

int ReleasedSizeBarVImageLeft(const LayoutControl& bar, const LayoutControl& frameImages) {
    // The preview starts 50 right of the bar and keeps 50 to the frame's right edge.
    return ClampSplitter(bar.Left, kSplitterMinPane, frameImages.Width - bar.Width - 2 * kGap - kSplitterMinPane);
}

// ---- Handlers ----------------------------------------------------------------------------------

namespace {

// Acts only for the left button alone: a state of 3, left and right, is ignored. x and y are
// relative to the bar, so adding them moves its edge to the cursor: Left 3000 with the cursor 40
// twips inside becomes 3040.
void Drag(QFrame& bar, Qt::Orientation direction, int button, float x, float y) {
    if (button != kLeftButton)
        return;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Window, kDraggedColor);
    bar.setPalette(palette);
    LayoutControl place = ReadLayoutControl(bar);
    // A vertical bar moves sideways, a horizontal one up and down.
    if (direction == Qt::Vertical)
        place.Left += int(std::lround(x));
    else
        place.Top += int(std::lround(y));
    WriteLayoutControl(bar, place);
    bar.raise();
    // Repainted at once so the bar follows the cursor without waiting for the event loop.
    bar.repaint();
}

void GiveBackColour(QFrame& bar) {
    QPalette palette = bar.palette();
    // The resting colour is the main window's background.
    palette.setColor(QPalette::Window, MainWindow().palette().color(QPalette::Window));
    bar.setPalette(palette);
}

TreeColumnSettings CurrentTreeColumnSettings() {
    const WorkArea area = MainWindowWorkArea();
    TreeColumnSettings s;
    s.innerHeight = area.clientHeight;
    s.coolBarHeight = area.coolBarHeight;
    s.statusBarTop = area.statusBarTop;
    s.statusBarHeight = area.statusBarHeight;
    // The status bar's visibility comes from the widget itself, the tree flags from the globals.
    s.statusBarVisible = !MainWindow().StatusBarQuillbox->isHidden();
    s.taxonomyVisible = gTaxonomyVisible;
    s.keywordsVisible = gKeywordsVisible;
    return s;
}

// The bindings hold pointers into c, so c must outlive them.
LayoutBindings BindTreeColumn(frmQuillbox& w, TreeColumnControls& c) {
    return {{&c.SizeBarH, w.SizeBarH},
            {&c.SizeBar2H, w.SizeBar2H},
            {&c.treePublications, w.treePublications},
            {&c.treeTaxonomy, w.treeTaxonomy},
            {&c.treeKeywords, w.treeKeywords}};
}

// Shared by the two bars of the tree column; release is the pure function that reflows them.
void ReleaseTreeColumnBar(QFrame& bar, TreeColumnControls (*release)(TreeColumnControls, const TreeColumnSettings&)) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(bar);
    TreeColumnControls controls;
    const LayoutBindings bindings = BindTreeColumn(w, controls);
    ReadLayoutControls(bindings);
    // The result is assigned into the same controls the bindings point at, so WriteLayoutControls
    // writes the released positions.
    controls = release(controls, CurrentTreeColumnSettings());
    WriteLayoutControls(bindings);
}

}  // namespace

void SizeBarV_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBarV, Qt::Vertical, button, x, y);
}

void SizeBarV_MouseUp(int, int, float, float) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(*w.SizeBarV);
    SizeBarVControls c;
    const LayoutBindings bindings = {
        {&c.SizeBarV, w.SizeBarV},         {&c.treePublications, w.treePublications},
        {&c.treeTaxonomy, w.treeTaxonomy}, {&c.SizeBarH, w.SizeBarH},
        {&c.treeKeywords, w.treeKeywords}, {&c.SizeBar2H, w.SizeBar2H},
        {&c.FrameMetadata, w.FrameMetadata}, {&c.cmdMetadataTooltip, w.cmdMetadataTooltip},
        {&c.ImageMetadata, w.ImageMetadata},
    };
    ReadLayoutControls(bindings);
    SizeBarVSettings settings;
    settings.innerWidth = MainWindowWorkArea().clientWidth;
    settings.tabStripWidth = ReadLayoutControl(*w.SSTabDisplay).Width;
    settings.tabDisplayVisible = gTabDisplayVisible;
    settings.imagesVisible = gImagesVisible;
    c = ReleaseSizeBarV(c, settings);
    WriteLayoutControls(bindings);
    // Both resizers run after the write, as ResizeMetadataFrame needs the frame's Left, Top and
    // Width set first.
    ResizeMetadataFrame();
    ResizeStoryFrame(kStoryUnderMetadata);
}

void SizeBarH_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBarH, Qt::Horizontal, button, x, y);
}

void SizeBarH_MouseUp(int, int, float, float) {
    ReleaseTreeColumnBar(*MainWindow().SizeBarH, &ReleaseSizeBarH);
    // Clears gAutoSizeBarH once the user has placed the bar by hand.
    gAutoSizeBarH = false;
}

void SizeBar2H_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBar2H, Qt::Horizontal, button, x, y);
}

void SizeBar2H_MouseUp(int, int, float, float) {
    ReleaseTreeColumnBar(*MainWindow().SizeBar2H, &ReleaseSizeBar2H);
    gAutoSizeBar2H = false;
}

void SizeBar3H_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBar3H, Qt::Horizontal, button, x, y);
}

void SizeBar3H_MouseUp(int, int, float, float) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(*w.SizeBar3H);
    NotesControls c;
    const LayoutBindings bindings = {{&c.SizeBar3H, w.SizeBar3H},
                                     {&c.treeNotes, w.treeNotes},
                                     {&c.treeClipboard, w.treeClipboard},
                                     {&c.FrameStory, w.FrameStory}};
    ReadLayoutControls(bindings);
    c = ReleaseSizeBar3H(c);
    WriteLayoutControls(bindings);
}

void SizeBarVText_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBarVText, Qt::Vertical, button, x, y);
}

void SizeBarVText_MouseUp(int, int, float, float) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(*w.SizeBarVText);
    LayoutControl bar = ReadLayoutControl(*w.SizeBarVText);
    bar.Left = ReleasedSizeBarVTextLeft(bar, ReadLayoutControl(*w.FrameStory));
    WriteLayoutControl(*w.SizeBarVText, bar);
    // The bar's new Left is written before ResizeTextSplit runs.
    ResizeTextSplit();
}

void SizeBarHImage_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBarHImage, Qt::Horizontal, button, x, y);
}

void SizeBarHImage_MouseUp(int, int, float, float) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(*w.SizeBarHImage);
    AttachmentTreesControls c;
    const LayoutBindings bindings = {{&c.SizeBarHImage, w.SizeBarHImage},
                                     {&c.treeImages, w.treeImages},
                                     {&c.treeOtherFiles, w.treeOtherFiles},
                                     {&c.cmdIPTCImage, w.cmdIPTCImage}};
    ReadLayoutControls(bindings);
    c = ReleaseSizeBarHImage(c);
    WriteLayoutControls(bindings);
}

void SizeBarVImage_MouseMove(int button, int, float x, float y) {
    Drag(*MainWindow().SizeBarVImage, Qt::Vertical, button, x, y);
}

void SizeBarVImage_MouseUp(int, int, float, float) {
    frmQuillbox& w = MainWindow();
    GiveBackColour(*w.SizeBarVImage);
    LayoutControl bar = ReadLayoutControl(*w.SizeBarVImage);
    bar.Left = ReleasedSizeBarVImageLeft(bar, ReadLayoutControl(*w.FrameImages));
    WriteLayoutControl(*w.SizeBarVImage, bar);
    ResizeImagesFrame();
}

// ---- Wiring ------------------------------------------------------------------------------------

namespace {

using MouseHandler = void (*)(int, int, float, float);

struct SplitterHandlers {
    // A member pointer lets one static table serve any frmQuillbox; ConnectSplitters resolves it
    // on the given window.
    QFrame* frmQuillbox::*bar;
    MouseHandler mouseMove;
    MouseHandler mouseUp;
};

const SplitterHandlers kSplitters[] = {
    {&frmQuillbox::SizeBarV, &SizeBarV_MouseMove, &SizeBarV_MouseUp},
    {&frmQuillbox::SizeBarH, &SizeBarH_MouseMove, &SizeBarH_MouseUp},
    {&frmQuillbox::SizeBar2H, &SizeBar2H_MouseMove, &SizeBar2H_MouseUp},
    {&frmQuillbox::SizeBar3H, &SizeBar3H_MouseMove, &SizeBar3H_MouseUp},
    {&frmQuillbox::SizeBarVText, &SizeBarVText_MouseMove, &SizeBarVText_MouseUp},
    {&frmQuillbox::SizeBarHImage, &SizeBarHImage_MouseMove, &SizeBarHImage_MouseUp},
    {&frmQuillbox::SizeBarVImage, &SizeBarVImage_MouseMove, &SizeBarVImage_MouseUp},
};

// Bits 1, 2 and 4 stand for left, right and middle, so left with middle gives 5; ShiftState uses
// the same bits for Shift, Control and Alt.
int ButtonState(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

class SplitterEvents : public QObject {
public:
    SplitterEvents(QObject* parent, MouseHandler mouseMove, MouseHandler mouseUp)
        : QObject(parent), mouseMove_(mouseMove), mouseUp_(mouseUp) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool move = event->type() == QEvent::MouseMove;
        // Presses and other events pass on; without mouse tracking Qt sends moves only while a
        // button is held.
        if (!move && event->type() != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = mouse->position();
        // Positions are local to the bar and converted to twips, the unit the layout controls use.
        const float x = float(PixelsToTwips(qRound(at.x()), Qt::Horizontal));
        const float y = float(PixelsToTwips(qRound(at.y()), Qt::Vertical));
        // On release the button that was let go still counts, as the handlers expect.
        const int button = ButtonState(move ? mouse->buttons() : mouse->buttons() | mouse->button());
        (move ? mouseMove_ : mouseUp_)(button, ShiftState(mouse->modifiers()), x, y);
        // The move or release is consumed, so the bar itself never handles it.
        return true;
    }

private:
    MouseHandler mouseMove_;
    MouseHandler mouseUp_;
};

}  // namespace

void ConnectSplitters(frmQuillbox& window) {
    for (const SplitterHandlers& splitter : kSplitters) {
        QFrame* bar = window.*splitter.bar;
        // Each filter is parented to its bar and deleted with it.
        bar->installEventFilter(new SplitterEvents(bar, splitter.mouseMove, splitter.mouseUp));
    }
}

}  // namespace qb
