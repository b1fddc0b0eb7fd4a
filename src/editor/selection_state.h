#pragma once

#include <QString>

class QTreeWidgetItem;

namespace qb {

class RichTextBox;

// The statistics of a selection in the status bar. Characters leave out each paragraph break
// (CR LF); words are separated by blanks and the punctuation , ; : . ? ! only, so that a
// paragraph break joins the words on both sides of it and a selection of punctuation and
// blanks is one word.
int SelectedCharacterCount(const QString& selectedText);
int SelectedWordCount(const QString& selectedText);

// The node of the notes tree for the note run under the part's caret or selection: the first
// node whose text is the run's text; nullptr when the caret is outside a note or no node
// matches. Works on a copy of the part in the scratch box.
QTreeWidgetItem* NoteNodeAtSelection(const RichTextBox& part);

}  // namespace qb
