#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>

class QTreeWidgetItem;

namespace qb {

// Notes and bookmarks. A note is a node under the root "N1" of treeNotes: its text is the stamp
// (who, date, time), its tag the note text (CR LF line breaks). A bookmark is a note whose stamp
// also stands in a story part as a note run (protected, highlighted, wave-underlined text in the
// bookmark colour); its node has the bookmark colour as background. The stamp is the only link
// between a run and its node.

extern bool gNoteStored;  // False: the note window stored the note's text (True) or removed the note

// ---- Stamps and runs ----------------------------------------------------------------------------

// The stamp of a note created at `now`: initials or name (gBookmarksInitials), the date in the
// pattern gBookmarksDate, the time in the pattern gBookmarksTime, separated by blanks.
QString NewNoteStamp(const QDateTime& now);

// A date or time pattern filled in: in a date pattern D, M and Y stand for day, month and year
// (DD, MM two digits, YYYY four, YY two), in a time pattern H, M (or N) and S for hours, minutes
// and seconds (doubled: two digits); letters in either case; other characters stand as they are.
QString FormatStampDate(const QString& pattern, const QDate& date);
QString FormatStampTime(const QString& pattern, const QTime& time);

// The rich text put in place of the selection to make a note run of the stamp.
QString NoteRunRtf(const QString& stamp);

// Ownership: the author of a stamp is what stands before its date and time (its last two
// blank-separated fields). The user owns a note whose author is exactly the user's name or
// initials; an empty name or initials own nothing.
QString NoteAuthor(const QString& stamp);
bool UserOwnsNote(const QString& stamp);
// Greys a note read from a story that the user neither owns nor may manage (gManageAllNotes).
void MarkNoteOwnership(QTreeWidgetItem* note);

bool IsBookmarkNode(const QTreeWidgetItem* node);      // background in the bookmark colour
bool IsOtherAuthorsNote(const QTreeWidgetItem* node);  // text in grey
bool UserMayManageNote(const QTreeWidgetItem* node);   // own note, or gManageAllNotes

// ---- The notes tree -----------------------------------------------------------------------------
QTreeWidgetItem* NotesRoot();  // the root "N1", first node of treeNotes; nullptr before the configuration
void ShowNotesCount();         // root text: gNotesName & " [" & notes & "]"

// A note a command makes in passing (a copy of agency text): its node, with `text` as the note's
// text, becomes the first under the root and is selected; its run goes at the end of
// TextBox(part), after bold, italic and underline are switched off and the colour set to the text
// colour, and the node takes the bookmark colour (a part out of range gives a note of the tree
// alone). Text inserted at the end afterwards is ordinary text. The undo ring is cleared, as for
// any note inserted. The node, or nullptr when the notes tree has no root (no run is inserted then).
QTreeWidgetItem* AppendNoteAtEnd(int part, const QString& text, const QDateTime& now);

// Takes every protected occurrence of the stamp out of the seven parts (through rtfDraft),
// counting it off gTextBoxNoteChars. Ordinary text that reads like the stamp stays. The window
// form also collapses each part's selection and clears its tooltip.
void TakeBookmarkRunsOut(const QString& stamp, bool windowForm);

// The note whose run holds the caret of TextBox(part), or nullptr.
QTreeWidgetItem* NoteNodeAtCaret(int part);

// ---- Handlers of treeNotes (positions in pixels of the tree's viewport) -------------------------
void treeNotes_Click();
void treeNotes_DblClick();
void treeNotes_KeyDown(int& keyCode, int shift);
void treeNotes_KeyPress(int& keyAscii);
void treeNotes_MouseDown(int button, int shift, const QPoint& at);
void treeNotes_MouseMove(int button, int shift, const QPoint& at);
void treeNotes_NodeClick(QTreeWidgetItem* node);
void treeNotes_OLEDragDrop(const QString& text);

}  // namespace qb
