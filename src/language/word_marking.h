#pragma once

#include <QString>

namespace qb {

// Marks every occurrence of a word in the story parts with the search highlight, as the word
// statistics' double-click does: the word as a whole word without regard to case, and the word
// after an apostrophe (elided forms such as "l'avion", and the start of longer words after one).
// Occurrences inside notes are left alone. Earlier marks are taken off first; the story's
// modified flag stays as it was. Returns how many occurrences were marked.
int MarkWordOccurrences(const QString& word);

}  // namespace qb
