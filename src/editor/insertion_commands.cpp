// The current date, the current time and the non-breaking-space marker, put in place of the
// current part's selection.
#include <QDate>
#include <QTime>

#include "editor/command_part.h"
#include "editor/editor_services.h"
#include "editor/markers.h"
#include "platform/dates/date_formats.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

void InsertCurrentDate() {
    RichTextBox* part = EditablePart();
    if (!part)
        return;
    part->SetSelText(FormatLongDate(QDate::currentDate()));
    EndEditingCommand();
}

void InsertCurrentTime() {
    RichTextBox* part = EditablePart();
    if (!part)
        return;
    part->SetSelText(FormatTimeWithSeconds(QTime::currentTime()));
    EndEditingCommand();
}

void InsertNonBreakingSpaceMarker() {
    RichTextBox* part = EditablePart();
    if (!part)
        return;
    InsertMarker(*part);
    EndEditingCommand();
}

}  // namespace qb
