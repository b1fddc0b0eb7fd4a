/*
 * Lays out the story frame by copying the geometry of the bound widgets into a StoryFrameControls
 * value, running the pure layout steps on that value and writing the result back through the same
 * bindings. ResizeStoryFrame first gathers what the layout depends on: the work area, the tab
 * strip, the zoom button, which parts are in use and their minimum lengths, capitals and the
 * multiple clipboard. After writing, it refreshes the length status of the parts the layout names
 * and then reapplies the limit labels' visibility. ResizeTextSplit reuses the same bindings for
 * what follows the SizeBarVText splitter.
 */
#include "shell/story_frame_layout.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "editor/editor_services.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/text_fit.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Each binding pairs a field of c with its widget, so c must outlive the read and the write; the
// metadata frame, its button and the publications tree come first, then the story frame with the
// metadata column, then the image controls.
LayoutBindings Bind(frmQuillbox& w, StoryFrameControls& c) {
    LayoutBindings bindings = {
        {&c.FrameMetadata, w.FrameMetadata},
        {&c.cmdMetadata, w.cmdMetadata},
        {&c.treePublications, w.treePublications},
    };
    const LayoutBindings story = BindStoryFrame(c, MetadataColumn(w));
    bindings.insert(bindings.end(), story.begin(), story.end());
    bindings.insert(bindings.end(), {{&c.treeImages, w.treeImages},
                                     {&c.cmdIPTCImage, w.cmdIPTCImage},
                                     {&c.SizeBarVImage, w.SizeBarVImage}});
    return bindings;
}

// A part is in use when the story type left it enabled and in the user's background colour.
bool PartInUse(const RichTextBox& part) {
    return part.Enabled() && part.palette().color(QPalette::Base) == ColorFromValue(gBackgroundColor);
}

bool ZoomPressed(const frmQuillbox& w) {
    // No Tools toolbar, or no Zoom button on it, counts as not pressed.
    const QAction* zoom = w.ToolbarTools ? w.ToolbarTools->Button(QStringLiteral("Zoom")) : nullptr;
    return zoom && zoom->isChecked();
}

// The captions, counts and limits size themselves to their text, as auto-sized labels do, so that
// the right alignment against the splitter never cuts a configured caption or a long count.
void FitLabelWidths(frmQuillbox& w) {
    // The total count, then the caption, count and limits label of each part.
    std::vector<QLabel*> labels{w.lblNbTotal};
    for (int part = 0; part < kStoryPartCount; ++part)
        labels.insert(labels.end(), {w.lblTextBox[part], w.lblNbTextBox[part], w.lblMinMaxTextBox[part]});
    for (QLabel* label : labels)
        FitLabelToText(*label);
}

}  // namespace

StoryColumnWidgets MetadataColumn(MetadataControls& metadata) {
    return {metadata.cmdMetadataTooltip, {metadata.cmdSignature[0], metadata.cmdSignature[1]}, metadata.txtSignature};
}

void ResizeStoryFrame(int mode) {
    frmQuillbox& w = MainWindow();
    // The labels are fitted before the geometry is read, so the layout works with their text
    // widths.
    FitLabelWidths(w);
    StoryFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);

    const WorkArea area = MainWindowWorkArea();
    StoryFrameSettings settings;
    settings.clientWidth = area.clientWidth;
    settings.availableHeight = area.availableHeight;
    settings.tabStripWidth = ReadLayoutControl(*w.SSTabDisplay).Width;
    // The tab strip counts as shown only when both the preference and the display flag allow it.
    settings.tabStripShown = gPreferencesDisplayTabBarVisible && gTabDisplayVisible;
    settings.imagesVisible = gImagesVisible;
    settings.zoomPressed = ZoomPressed(w);
    for (int part = 0; part < kStoryPartCount; ++part) {
        settings.partInUse[part] = PartInUse(*w.TextBox[part]);
        settings.partMinimum[part] = gTextBoxLength[part][kLengthMinimum];
    }
    settings.allCaps = gAllCaps;
    settings.multipleClipboardShown = gEditionMultipleClipboardVisible && gMultipleClipboardVisible;

    const StoryFrameLayout layout = LayOutStoryFrame(controls, mode, settings);
    // Assigning back into controls is what makes the layout reach the widgets, because the
    // bindings point into this value.
    controls = layout.controls;
    WriteLayoutControls(bindings);
    // The length status can show limit labels again, which is why their visibility is set from the
    // layout afterwards.
    for (int part : layout.lengthStatusParts)
        UpdateLengthStatus(part);
    // The zoom view hides the limits of the other parts even where the length status showed them.
    for (int part = 0; part < kStoryPartCount; ++part)
        w.lblMinMaxTextBox[part]->setVisible(controls.lblMinMaxTextBox[part].Visible);
}

void ResizeTextSplit() {
    frmQuillbox& w = MainWindow();
    StoryFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);
    // The same read, pure step and write as the full layout, limited to the text split.
    controls = LayOutTextSplit(controls);
    WriteLayoutControls(bindings);
}

}  // namespace qb
