#pragma once

#include <QString>

namespace qb {

// The statistics of a selection in the status bar. Characters leave out each paragraph break
// (CR LF); words are separated by blanks and the punctuation , ; : . ? ! only, so that a
// paragraph break joins the words on both sides of it and a selection of punctuation and
// blanks is one word.
int SelectedCharacterCount(const QString& selectedText);
int SelectedWordCount(const QString& selectedText);

}  // namespace qb
