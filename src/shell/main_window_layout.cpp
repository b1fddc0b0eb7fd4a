/*
 * Lays out the main window's client area. ResizeMainWindow reads the bound widgets into
 * MainWindowControls. LayOutMainWindow places the tab strip, status bar, tree column, vertical
 * splitter, metadata frame, image column and images frame from a snapshot of the display globals,
 * and the result is written back. The toolbar images and view buttons are updated next. The
 * metadata, story and images frames and the status bar panels are laid out last, so each sees the
 * frame sizes just written.
 */
#include "shell/main_window_layout.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/control_factory.h"
#include "shell/frm_quillbox.h"
#include "shell/images_frame_layout.h"
#include "shell/metadata_frame_layout.h"
#include "settings/preferences.h"
#include "shell/story_frame_layout.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kGap = 50;
constexpr int kImageColumnWithMargin = 2300;
constexpr int kSpaceBelowStoryTypes = 150;

// Publications alone take the column; with the taxonomy they share it in halves; with the
// keywords in thirds, the keywords tree taking what is left down to the status bar.
void LayOutTreeColumn(MainWindowControls& c, const MainWindowSettings& s, int available) {
    // Example with the keywords shown, automatic sizing on and 6000 available: publications get
    // 2000 and the taxonomy 2000 less SizeBarH. The keywords start 4000 plus SizeBar2H below the
    // column top and end at the status bar, so each third is 2000 less its bar.
    LayoutControl& publications = c.treePublications;
    LayoutControl& taxonomy = c.treeTaxonomy;
    LayoutControl& keywords = c.treeKeywords;
    const int statusHeight = c.StatusBarQuillbox.Height;

    // Only the publications height changes here; the other trees and bars keep their place and
    // visibility.
    if (!s.taxonomyVisible && !s.keywordsVisible) {
        publications.Height = available;
        return;
    }
    // With automatic sizing off, the publications tree keeps its current height, where the
    // splitter left it.
    if (s.autoSizeBarH)
        publications.Height = WholeDiv(available, s.keywordsVisible ? 3 : 2);
    taxonomy.Top = publications.Bottom() + c.SizeBarH.Height;
    taxonomy.Left = publications.Left;
    taxonomy.Width = publications.Width;
    if (!s.keywordsVisible) {
        SetWhenPositive(taxonomy.Height, s.clientHeight - statusHeight - taxonomy.Top);
    } else if (s.autoSizeBarH && s.autoSizeBar2H) {
        // With the keywords shown, the taxonomy height is recomputed only when both automatic
        // sizings are on.
        SetWhenPositive(taxonomy.Height, publications.Height - c.SizeBarH.Height);
    }
    c.SizeBarH.Top = publications.Bottom();
    c.SizeBarH.Left = publications.Left;
    c.SizeBarH.Width = publications.Width;
    if (!s.keywordsVisible)
        return;

    keywords.Left = publications.Left;
    keywords.Width = publications.Width;
    if (s.taxonomyVisible) {
        keywords.Top = publications.Bottom() + c.SizeBarH.Height + taxonomy.Height + c.SizeBar2H.Height;
        c.SizeBar2H.Top = taxonomy.Bottom();
    } else {
        // Without the taxonomy, SizeBar2H sits right under the publications and the keywords start
        // below it.
        keywords.Top = publications.Bottom() + c.SizeBar2H.Height;
        c.SizeBar2H.Top = publications.Bottom();
    }
    SetWhenPositive(keywords.Height, s.clientHeight - statusHeight - keywords.Top);
    c.SizeBar2H.Left = keywords.Left;
    c.SizeBar2H.Width = keywords.Width;
}

// With the buttons off, all four are hidden whatever their views. In every other case Story is
// shown, and the other three are only ever switched on here.
ViewButtons ShowViewButtons(ViewButtons buttons, const MainWindowSettings& s) {
    if (!s.buttonsVisible)
        return {false, false, false, false};
    // A button whose view is switched off keeps its state.
    if (s.metadataVisible)
        buttons.Informations = true;
    buttons.Story = true;
    if (s.textZoomVisible)
        buttons.Zoom = true;
    if (s.imagesVisible)
        buttons.Images = true;
    return buttons;
}

}  // namespace

MainWindowLayout LayOutMainWindow(MainWindowControls c, ViewButtons buttons, const MainWindowSettings& s) {
    // The tab strip shows only when the preferences allow it and the display asks for it. Its
    // width then becomes the left margin; otherwise the margin is 50.
    const bool tabStripShown = s.displayTabBarAllowed && s.tabDisplayVisible;
    c.SSTabDisplay.Visible = tabStripShown;
    const int leftMargin = tabStripShown ? c.SSTabDisplay.Width : kGap;

    c.CoolBarQuillbox.Visible = s.toolBarVisible;
    // A hidden toolbar counts 0 high, so the column starts at the top of the client area.
    if (!s.toolBarVisible)
        c.CoolBarQuillbox.Height = 0;
    buttons = ShowViewButtons(buttons, s);
    c.CoolBarQuillbox.Left = 0;
    c.CoolBarQuillbox.Top = 0;
    c.CoolBarQuillbox.Width = s.clientWidth;

    // The status bar lies along the bottom of the client area.
    LayoutControl& status = c.StatusBarQuillbox;
    status.Visible = s.statusBarVisible;
    // Example: a warning picture 240 high gives a bar 290 high whose top is the client height less
    // 290. A hidden bar takes no height, and its top is the client bottom.
    status.Height = s.statusBarVisible ? s.warningPictureHeight + kGap : 0;
    status.Left = 0;
    status.Top = s.clientHeight - status.Height;
    status.Width = s.clientWidth;

    // Clamped at 0; a result of 0 skips the tree column below.
    const int available = std::max(s.clientHeight - c.CoolBarQuillbox.Height - status.Height, 0);
    LayoutControl& publications = c.treePublications;
    publications.Top = c.CoolBarQuillbox.Bottom();
    c.SSTabDisplay.Left = 0;
    c.SSTabDisplay.Top = publications.Top;
    SetWhenPositive(c.SSTabDisplay.Height, status.Top - c.SSTabDisplay.Top);

    publications.Left = leftMargin;
    // The publications end at the vertical splitter: a splitter at 3000 and a margin of 50 give a
    // width of 2950.
    SetWhenPositive(publications.Width, c.SizeBarV.Left - leftMargin);
    if (available > 0)
        LayOutTreeColumn(c, s, available);
    c.SizeBarV.Top = publications.Top;
    c.SizeBarV.Height = available;

    c.FrameMetadata.Top = publications.Top;
    c.FrameMetadata.Left = publications.Right() + c.SizeBarV.Width;
    if (s.imagesVisible) {
        // The image column keeps 50 to its right and 50 to the frame; a window too narrow for
        // it leaves it where it was.
        if (s.clientWidth - kImageColumnWidth - kGap > 0) {
            // Example: a client 10000 wide puts the image column at 7700, with the photo centred
            // under its label, and the metadata frame ends 50 short of 7700.
            c.ImageMetadata.Left = s.clientWidth - kImageColumnWithMargin;
            c.lblImageMetadata.Left = c.ImageMetadata.Left;
            c.ImagePhoto.Left = c.lblImageMetadata.Left + WholeDiv(c.lblImageMetadata.Width - c.ImagePhoto.Width, 2);
        }
        SetWhenPositive(c.FrameMetadata.Width, c.ImageMetadata.Left - c.FrameMetadata.Left - kGap);
    } else {
        SetWhenPositive(c.FrameMetadata.Width, s.clientWidth - c.FrameMetadata.Left - kGap);
    }

    // The images frame spans the whole width right of the margin and the same height as the tree
    // column.
    c.FrameImages.Left = leftMargin;
    c.FrameImages.Top = publications.Top;
    c.FrameImages.Height = available;
    SetWhenPositive(c.FrameImages.Width, s.clientWidth - leftMargin - kGap);
    return {c, buttons, leftMargin, available};
}

// Example: a label top of 100, a label 200 high and a list 1200 high give 100 + 200 + 1200 + 150 =
// 1650.
int MetadataFrameHeight(const LayoutControl& lblStoryTypes, const LayoutControl& lstStoryTypes) {
    return lblStoryTypes.Top + lblStoryTypes.Height + lstStoryTypes.Height + kSpaceBelowStoryTypes;
}

int StoryFrameMode(bool metadataMenuVisible, bool informationsPressed, bool metadataFrameVisible) {
    // The story goes under the metadata only when the metadata menu shows and either the
    // Informations button is pressed or the frame is visible.
    return metadataMenuVisible && (informationsPressed || metadataFrameVisible) ? kStoryUnderMetadata : kStoryAlone;
}

namespace {

// The cool bar stands in the window's own toolbar area above the client area, so it takes no
// room inside it: the layout counts it 0 high there.
LayoutBindings Bind(frmQuillbox& w, MainWindowControls& c) {
    return {
        {&c.SSTabDisplay, w.SSTabDisplay},
        {&c.StatusBarQuillbox, w.StatusBarQuillbox},
        {&c.treePublications, w.treePublications},
        {&c.SizeBarH, w.SizeBarH},
        {&c.treeTaxonomy, w.treeTaxonomy},
        {&c.SizeBar2H, w.SizeBar2H},
        {&c.treeKeywords, w.treeKeywords},
        {&c.SizeBarV, w.SizeBarV},
        {&c.FrameMetadata, w.FrameMetadata},
        {&c.ImageMetadata, w.ImageMetadata},
        {&c.lblImageMetadata, w.lblImageMetadata},
        {&c.ImagePhoto, w.ImagePhoto},
        {&c.FrameImages, w.FrameImages},
    };
}

// Null when there is no toolbar or it has no button under that key; the callers skip such buttons.
QAction* ViewButton(const frmQuillbox& w, const char* key) {
    return w.ToolbarTools ? w.ToolbarTools->Button(QString::fromLatin1(key)) : nullptr;
}

// One table serves reading and writing, so both walk the same four keys and fields.
constexpr std::array<std::pair<const char*, bool ViewButtons::*>, 4> kViewButtons{{
    {"Informations", &ViewButtons::Informations},
    {"Story", &ViewButtons::Story},
    {"Zoom", &ViewButtons::Zoom},
    {"Images", &ViewButtons::Images},
}};

ViewButtons ReadViewButtons(const frmQuillbox& w) {
    ViewButtons buttons;
    for (const auto& [key, shown] : kViewButtons) {
        // A missing button leaves that field at the struct's default.
        if (const QAction* button = ViewButton(w, key))
            buttons.*shown = button->isVisible();
    }
    return buttons;
}

void WriteViewButtons(const frmQuillbox& w, const ViewButtons& buttons) {
    for (const auto& [key, shown] : kViewButtons) {
        if (QAction* button = ViewButton(w, key))
            button->setVisible(buttons.*shown);
    }
}

MainWindowSettings CurrentSettings(const frmQuillbox& w, const WorkArea& area) {
    MainWindowSettings s;
    s.clientWidth = area.clientWidth;
    s.clientHeight = area.clientHeight;
    // Slot 0 of the warning pictures sets the status bar height.
    s.warningPictureHeight = ReadLayoutControl(*w.ImageWarningMore[0]).Height;
    s.displayTabBarAllowed = gPreferencesDisplayTabBarVisible;
    s.tabDisplayVisible = gTabDisplayVisible;
    s.toolBarVisible = gToolBarVisible;
    s.statusBarVisible = gStatusBarVisible;
    s.buttonsVisible = gButtonsVisible;
    s.metadataVisible = gMetadataVisible;
    s.textZoomVisible = gTextZoomVisible;
    s.imagesVisible = gImagesVisible;
    s.taxonomyVisible = gTaxonomyVisible;
    s.keywordsVisible = gKeywordsVisible;
    s.autoSizeBarH = gAutoSizeBarH;
    s.autoSizeBar2H = gAutoSizeBar2H;
    return s;
}

}  // namespace

WorkArea MainWindowWorkArea() {
    frmQuillbox& w = MainWindow();
    WorkArea area;
    const LayoutControl client = ReadLayoutControl(*ClientArea(w));
    area.clientWidth = client.Width;
    area.clientHeight = client.Height;
    const LayoutControl status = ReadLayoutControl(*w.StatusBarQuillbox);
    area.statusBarHeight = status.Visible ? status.Height : 0;
    // A hidden status bar counts 0 high and puts its top at the client bottom.
    area.statusBarTop = status.Visible ? status.Top : client.Height;
    area.availableHeight = std::max(area.clientHeight - area.coolBarHeight - area.statusBarHeight, 0);
    return area;
}

void ResizeMainWindow() {
    frmQuillbox& w = MainWindow();
    MainWindowControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);
    // Only the visibility is taken from the widget, and only that is written back below; the place
    // the layout computes for it is not applied.
    controls.CoolBarQuillbox = {0, 0, 0, 0, !w.CoolBarQuillbox->isHidden()};
    const MainWindowLayout layout =
        LayOutMainWindow(controls, ReadViewButtons(w), CurrentSettings(w, MainWindowWorkArea()));
    // The bindings point into controls, so the result goes into this same object before the write.
    controls = layout.controls;
    WriteLayoutControls(bindings);
    w.CoolBarQuillbox->setVisible(controls.CoolBarQuillbox.Visible);
    if (controls.CoolBarQuillbox.Visible)
        SetToolbarImages();
    WriteViewButtons(w, layout.viewButtons);

    ResizeMetadataFrame();
    LayoutControl frame = ReadLayoutControl(*w.FrameMetadata);
    // Read after ResizeMetadataFrame, so the height follows the story types list where that layout
    // left it.
    frame.Height = MetadataFrameHeight(ReadLayoutControl(*w.lblStoryTypes), ReadLayoutControl(*w.lstStoryTypes));
    WriteLayoutControl(*w.FrameMetadata, frame);

    // A missing button counts as not pressed.
    const QAction* informations = ViewButton(w, "Informations");
    ResizeStoryFrame(StoryFrameMode(w.mnuDisplayMetadata->isVisible(), informations && informations->isChecked(),
                                    !w.FrameMetadata->isHidden()));
    // Comes after FrameImages' new size is written, which the images frame layout reads as its
    // own.
    ResizeImagesFrame();
    ResizeStatusBarPanels();
    w.update();
}

}  // namespace qb
