#include "shell/window_placement.h"

#include <QFrame>

#include <algorithm>

#include "platform/screen/twips.h"
#include "settings/stored_window_placement.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }

constexpr int kTreeColumnWidth = 3600;   // twips, the splitter's place in the window's design
constexpr int kRoomBesideTrees = 11700;  // the metadata frame's dates row and the image column

void PlaceSplitter(QFrame* bar, std::optional<int> stored, int fallbackTwips) {
    if (bar)
        bar->move(PxX(stored.value_or(fallbackTwips)), bar->y());
}

}  // namespace

void ApplyMainWindowPlacement(frmQuillbox& window, const MainWindowPlacement& placement) {
    ApplyWindowPlacement(window, placement.window);
    const int clientWidth = TwX(window.width());
    // Without a stored place the trees take a third of the window, as long as that leaves the
    // metadata frame and the image column the room their rows need; never less than their design.
    PlaceSplitter(window.SizeBarV, placement.sizeBarV,
                  std::min(clientWidth / 3, std::max(kTreeColumnWidth, clientWidth - kRoomBesideTrees)));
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
