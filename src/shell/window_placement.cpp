/*
 * Moves the main window and its three vertical splitter bars between the stored placement, kept in
 * twips, and the live window, in pixels, converting horizontal positions with TwipsToPixels and
 * PixelsToTwips. Applying sets the window's own placement first, so the fallback splitter
 * positions are fractions of the width it has just taken.
 */
#include "shell/window_placement.h"

#include <QFrame>

#include "platform/screen/twips.h"
#include "settings/stored_window_placement.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }

void PlaceSplitter(QFrame* bar, std::optional<int> stored, int fallbackTwips) {
    if (bar)
        bar->move(PxX(stored.value_or(fallbackTwips)), bar->y());
}

}  // namespace

void ApplyMainWindowPlacement(frmQuillbox& window, const MainWindowPlacement& placement) {
    ApplyWindowPlacement(window, placement.window);
    const int clientWidth = TwX(window.width());
    // Example: a window 9000 twips wide with nothing stored puts SizeBarV at 3000 twips and each
    // of the other two bars at 1500.
    PlaceSplitter(window.SizeBarV, placement.sizeBarV, clientWidth / 3);
    PlaceSplitter(window.SizeBarVText, placement.sizeBarVText, clientWidth / 6);
    PlaceSplitter(window.SizeBarVImage, placement.sizeBarVImage, clientWidth / 6);
}

MainWindowPlacement CurrentMainWindowPlacement(const frmQuillbox& window) {
    MainWindowPlacement placement;
    placement.window = CurrentWindowPlacement(window);
    placement.sizeBarV = TwX(window.SizeBarV->x());
    placement.sizeBarVText = TwX(window.SizeBarVText->x());
    placement.sizeBarVImage = TwX(window.SizeBarVImage->x());
    return placement;
}

}  // namespace qb
