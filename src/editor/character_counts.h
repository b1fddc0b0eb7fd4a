#pragma once

#include <QString>

#include <optional>

namespace qb {

class RichTextBox;

// Stories are measured in characters against the story type's limits and in words. Line
// breaks, the text of notes and the paragraph marks shown on screen are not characters; blanks,
// punctuation, tabs and the non-breaking-space marker are.

// Carriage return and line feed pairs in a text (a search that resumes one past each hit).
int CountLineBreaks(const QString& text);

// Characters of a part's text less its breaks, its notes' text and its paragraph marks. Not
// clamped: counters out of step with the text give a smaller, possibly negative, count.
int CountCharacters(const QString& text, int noteChars, int paragraphMarks);

// The same for story part `part` as it stands, without building its text: the change event
// runs it at every key.
int CountPartCharacters(const RichTextBox& box, int part);

// Words of a text whose notes are already removed; nothing for an empty text. Hyphens,
// brackets, tabs and the markers do not separate words; a text of blanks or punctuation is
// one word.
std::optional<int> CountWords(const QString& text);

// The plain text of part `part`, or of the whole story (non-empty parts joined by line
// breaks), without the notes, built in the scratch box rtfDraft.
QString PartTextWithoutNotes(int part);
QString StoryTextWithoutNotes();

// The tooltip of the main text's limits: the photos' text space under the current story type.
QString PhotoTextSpaceTooltip();

// Mouse handlers of the counters: the word counts are computed at the first hover and kept in
// the tooltips until the mouse passes over the story frame.
void lblNbTextBox_MouseMove(int index, int button, int shift, float x, float y);
void lblNbTotal_MouseMove(int button, int shift, float x, float y);
void lblMinMaxTextBox_MouseMove(int index, int button, int shift, float x, float y);

}  // namespace qb
