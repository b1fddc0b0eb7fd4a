#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "language/word_lists.h"

namespace qb {

// The empty words: words that the word statistics leave out on demand. They live in a word-list
// file named by the configuration (gToolsWordStatisticsEmptyWordsListFile) and are edited in
// frmEmptyWordsList.

// The table the count reads: per first-letter row, the upper-cased words of the file in file order.
struct EmptyWordsTable {
    std::array<QStringList, kFirstLetterRows> rows;
    bool Holds(const QString& key) const;  // `key` is upper-cased already; compared exactly
};
extern EmptyWordsTable gEmptyWords;
extern bool gEmptyWordsLoaded;  // the last load took at least one word

// Reloads gEmptyWords from the file; returns gEmptyWordsLoaded.
bool LoadEmptyWords();
EmptyWordsTable EmptyWordsTableOf(const QStringList& words);

// The editing window's list as it stands between its opening and OK: entries in alphabetical
// order (without regard to case or accents), one selected or none, the word box and the status
// line. Each command says whether it beeped.
class EmptyWordsList {
public:
    explicit EmptyWordsList(const QStringList& words = {});

    const QStringList& Entries() const { return entries_; }
    int Selected() const { return selected_; }  // -1: none
    QString wordBox;
    QString status;

    void Click(int index);  // selects an entry; the word box shows it
    bool Add();              // the word box's text, trimmed, at its alphabetical place
    bool Replace();          // the selected entry takes the word box's text as it stands
    bool Remove();           // the selected entry goes; its neighbour is selected

private:
    bool IsListed(const QString& word) const;
    int Insert(const QString& word);

    QStringList entries_;
    int selected_ = -1;
};

// Writes the entries, one per line, CR LF, Windows-1252, replacing the file at once. Refused
// (false, with the reason) when no file is configured or the path names something other than a
// regular file; a failed write leaves the old file as it was.
bool SaveEmptyWords(const QString& path, const QStringList& entries, QString* error);

}  // namespace qb
