/*
 * Inserts the marker, switching to gColorMarkers only around it when the insertion colour is
 * gColorText.
 */
#include "editor/markers.h"

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

void InsertMarker(RichTextBox& box) {
    if (box.SelColor() == gColorText) {
        box.SetSelColor(gColorMarkers);
        box.SetSelText(QString(kNonBreakingSpaceMarker));
        box.SetSelColor(gColorText);
    } else {
        box.SetSelText(QString(kNonBreakingSpaceMarker));
    }
}

}  // namespace qb
