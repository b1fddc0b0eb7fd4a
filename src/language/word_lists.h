#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// What the word-list tools (word statistics, empty words, synonyms) share: their first-letter
// rows and where their files are.

// Words are filed under 27 rows by their upper-cased first character: "A" to "Z" are rows 0 to
// 25, any other first character (accented letters, digits, signs) row 26; "" is row 26 too.
inline constexpr int kFirstLetterRows = 27;
int FirstLetterRow(const QString& word);

// The order of the tools' sorted lists: letters without regard to case or accents, then as written.
bool ListOrderLess(const QString& a, const QString& b);

// A word-list file named by the configuration: "" stays "" (no file); a relative path is taken
// beside the program, never from the working folder, which may be anywhere.
QString WordListPath(const QString& configured);

// The entries of a word-list file (Windows-1252, one per line, CR LF): each line without the
// blanks around it, blank lines left out. A missing or unreadable file has none.
QStringList ReadWordList(const QString& path);

}  // namespace qb
