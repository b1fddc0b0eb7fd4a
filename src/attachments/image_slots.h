#pragma once

class QTreeWidgetItem;

namespace qb {

// Image slot n is item n of the main window's Image1, txtImageCaption and txtImageCredit (the
// picture's tag holds the file's path; empty when the slot holds no image) with the node "I" & n
// of treeImages, whose children without key are the image's IPTC keywords. The root "I" holds
// the next slot number in its tag and the image count in its text; numbers are never reused
// until the panes are cleared.

int ImageSlotCount();
bool ImageSlotHoldsImage(int slot);

// The image node at a rank (from 1) among the image nodes, in the order they were added.
QTreeWidgetItem* ImageNodeAtRank(int rank);

// The slider over the images: code sets its range and position without running its handler,
// which answers the user alone.
void SetImagesSliderCount(int count);

// Handlers.
void SliderImagesMetadata_Change();
void txtImageCaption_Change(int slot);
void txtImageCredit_Change(int slot);

}  // namespace qb
