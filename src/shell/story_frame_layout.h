#pragma once

#include <array>
#include <vector>

#include "core/globals.h"
#include "shell/layout_controls.h"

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

// Places the story frame and lays out its inside; ResizeTextSplit places what follows the
// splitter SizeBarVText.
void ResizeStoryFrame(int mode);
void ResizeTextSplit();

}  // namespace qb
