#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace qb {

// The mark shown before every line break while Display > Paragraphs marks is ticked.
inline constexpr QChar kParagraphMark = QChar(0x00B6);

// True for a paragraph mark at i that stands right before a line break (its CR), where the
// editor puts them: such a mark is no character, no word and never stored, shown or not.
bool IsParagraphMarkAt(QStringView text, qsizetype i);

// The text without its paragraph marks; breakFollows says that a line break comes right after
// the text (a selection that ends between a mark and its break), so a mark at its end goes too.
QString WithoutParagraphMarks(QStringView text, bool breakFollows = false);

// Shows the paragraph marks in every non-empty part (each counted in gParagraphMarkCount, so
// that it is no character of the story), or removes them, and ticks or unticks the menu item.
// Every rewritten part raises its change event: the caller keeps the modified flag.
void ToggleParagraphMarks();

}  // namespace qb
