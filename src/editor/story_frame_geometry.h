#pragma once

namespace qb {

// The distances of the story frame, in twips: one set for the window layout, the story tab and
// the zoom view. Inside the frame everything hangs from a part's top (its caption and count) and
// from the main text's count (the total, the summary button, the signature and the notes).

// Beside each part.
inline constexpr int kCountBelowCaption = 250;  // the count's top under its caption's top
inline constexpr int kWarningAboveCount = 50;   // the length warnings stand this far above the count
inline constexpr int kWarningLeft = 50;         // the length warnings' left edge in the frame
inline constexpr int kAllCapsGap = 50;          // the capitals picture this far left of the caption
inline constexpr int kCaptionGap = 50;          // captions and counts end this far left of the splitter
// A part this high or lower takes no room when the story tab stacks the parts.
inline constexpr int kNoRoomHeight = 30;

// Below the main text's count.
inline constexpr int kTotalBelowMainCount = 300;      // the total count
inline constexpr int kSummaryButtonBelowTotal = 50;   // the summary button, in window coordinates
inline constexpr int kSignatureBelowTotal = 150;      // the signature buttons under the total's bottom
inline constexpr int kSignatureBoxBelowButtons = 25;  // the signature box under its buttons
inline constexpr int kFrameBottomMargin = 50;         // the least room left under the notes

// The frame in the window.
inline constexpr int kFrameMargin = 50;            // left and right of the frame without the tab strip
inline constexpr int kSummaryButtonLeft = 50;      // the summary button right of the frame's left edge
inline constexpr int kIndentUnderMetadata = 25;    // the frame's indent under the metadata frame
inline constexpr int kImageColumnWidth = 2250;     // the picture column beside the metadata frame
inline constexpr int kSplitterAboveIPTC = 100;     // the images splitter ends this far above the IPTC button

}  // namespace qb
