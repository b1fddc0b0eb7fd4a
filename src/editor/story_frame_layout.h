#pragma once

#include <array>
#include <vector>

#include "core/globals.h"
#include "platform/widgets/layout_controls.h"

namespace qb {

// The controls the story frame's layout reads and places: the story frame in window
// coordinates, what lies in it in frame coordinates; the metadata frame, its button and the
// publications tree are read only, the images frame's splitter and what it is measured by are in
// that frame's coordinates.
struct StoryFrameControls {
    LayoutControl FrameMetadata, cmdMetadata, treePublications;
    LayoutControl FrameStory, cmdMetadataTooltip;
    std::array<LayoutControl, kStoryPartCount> TextBox, lblTextBox, lblNbTextBox, lblMinMaxTextBox, ImageWarningMore,
        ImageWarningLess;
    std::array<LayoutControl, kAllCapsPartCount> ImageAllCaps;
    LayoutControl lblNbTotal, SizeBarVText, rtfDraft, txtSignature;
    std::array<LayoutControl, 2> cmdSignature;
    LayoutControl treeNotes, SizeBar3H, treeClipboard;
    LayoutControl treeImages, cmdIPTCImage, SizeBarVImage;

    friend bool operator==(const StoryFrameControls&, const StoryFrameControls&) = default;
};

struct StoryFrameSettings {
    int clientWidth = 0;
    int availableHeight = 0;         // client height less the cool bar and the status bar
    int tabStripWidth = 0;           // width of SSTabDisplay
    bool tabStripShown = true;       // the configuration allows the tab strip and the user shows it
    bool imagesVisible = true;       // gImagesVisible
    bool zoomPressed = false;        // the "Zoom" button of the Tools toolbar is pressed
    std::array<bool, kStoryPartCount> partInUse{};   // the story type uses the part
    std::array<int, kStoryPartCount> partMinimum{};  // the story type's minimum count of each part
    std::array<bool, kAllCapsPartCount> allCaps{};   // gAllCaps
    bool multipleClipboardShown = true;  // allowed by the configuration and shown by the user
};

struct StoryFrameLayout {
    StoryFrameControls controls;
    std::vector<int> lengthStatusParts;  // parts in use with a minimum, whose limits are shown
};

// Mode 1: the metadata frame stands above the story frame; any other mode: the story frame takes
// the whole work area.
inline constexpr int kStoryUnderMetadata = 1;
inline constexpr int kStoryAlone = 2;

StoryFrameLayout LayOutStoryFrame(StoryFrameControls controls, int mode, const StoryFrameSettings& settings);

// What follows the splitter between the captions and the parts.
StoryFrameControls LayOutTextSplit(StoryFrameControls controls);

// The placements of the story frame that every layout of it makes (the window layout, the
// story tab and the zoom view), with the distances of story_frame_geometry.h.
// The caption at `top`, its count under it and the length warnings beside the count.
void PlacePartCaption(StoryFrameControls& c, int part, int top);
// The capitals picture left of the part's caption, shown or not.
void PlaceAllCapsPicture(StoryFrameControls& c, int part, bool shown);
// The capitals picture's left edge alone, beside the caption wherever the caption stands.
void PlaceAllCapsBesideCaption(StoryFrameControls& c, int part);
// Under the main text's count: the total, the signature buttons and box, the notes' top.
void PlaceStoryColumn(StoryFrameControls& c);
// The notes under the signature down to the frame's bottom margin, sharing that room with the
// multiple clipboard under them when it is shown.
void PlaceNotesAndClipboard(StoryFrameControls& c, bool multipleClipboardShown);
// The summary button, in window coordinates, under the total.
void PlaceSummaryButtonUnderTotal(StoryFrameControls& c);

// The metadata panel's controls that stand in the story frame's column.
struct StoryColumnWidgets {
    QWidget* cmdMetadataTooltip = nullptr;
    std::array<QWidget*, 2> cmdSignature{};
    QWidget* txtSignature = nullptr;
};

// The story frame's widgets (StoryUi()) and the column's tied to their values; a column widget
// that is missing is left out.
LayoutBindings BindStoryFrame(StoryFrameControls& c, const StoryColumnWidgets& column);

}  // namespace qb
