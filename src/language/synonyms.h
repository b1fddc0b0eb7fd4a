#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "language/word_lists.h"

namespace qb {

// The synonyms dictionary: a word-list file (gToolsSynonymsFile) whose lines read
//   headword\<unused>: synonym\MARK\ synonym\ ...
// where MARK is ADV, A, N or V. Consecutive lines of one headword make one entry.

inline constexpr int kSynonymsRowLimit = 2999;  // headwords per first letter

struct SynonymsEntry {
    QString headword;
    QString text;  // the synonyms texts of its lines, joined by one blank
};

struct SynonymsDictionary {
    std::array<std::vector<SynonymsEntry>, kFirstLetterRows> rows;
    // The entry of the word (exact, or the word as the headword's plural "s"); nullptr when none.
    const SynonymsEntry* Find(const QString& word) const;
};
extern SynonymsDictionary gSynonyms;

// The dictionary of a file's lines (each taken without the blanks around it). A new headword in a
// full row stops the reading: *overflow is then set and what was read before stays.
SynonymsDictionary ParseSynonyms(const QStringList& lines, bool* overflow = nullptr);

// The items of a synonyms text, marks written out: "menaçant\A\ futur\A\" gives
// "menaçant (adj.)" and "futur (adj.)". An item without its closing backslash is lost.
QStringList SynonymItems(const QString& text);

// The synonyms of a word in the dictionary, in dictionary order; none for an unknown word.
QStringList GetSynonyms(const SynonymsDictionary& dictionary, const QString& word);

// The replacement a listed synonym offers: cut before its last blank (its mark) when it has one.
QString ReplacementOf(const QString& item);

}  // namespace qb
