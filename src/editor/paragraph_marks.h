#pragma once

#include <QChar>

namespace qb {

// The mark shown before every line break while Display > Paragraphs marks is ticked.
inline constexpr QChar kParagraphMark = QChar(0x00B6);

// Shows the paragraph marks in every non-empty part (each counted in gParagraphMarkCount, so
// that it is no character of the story), or removes them, and ticks or unticks the menu item.
// Every rewritten part raises its change event: the caller keeps the modified flag.
void ToggleParagraphMarks();

}  // namespace qb
