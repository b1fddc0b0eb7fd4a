/*
 * Keeps the empty words two ways: a global table of upper-case keys in rows by first letter,
 * loaded from the configured word list and queried with Holds, and an ordered, editable list
 * behind the editing window. The list's Click, Add, Replace and Remove act on its word box and
 * selected index, and set status when a word is refused. SaveEmptyWords writes entries back as
 * Windows-1252 lines.
 */
#include "language/empty_words.h"

#include <QFile>

#include <filesystem>

#include "core/shared_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/text/text_codec.h"
#include "texts/interface_texts.h"

namespace qb {

EmptyWordsTable gEmptyWords;
bool gEmptyWordsLoaded = false;

bool EmptyWordsTable::Holds(const QString& key) const {
    // Keys are stored upper case, so the caller must pass one: "the" is not found where "THE" is.
    return rows[FirstLetterRow(key)].contains(key);
}

EmptyWordsTable EmptyWordsTableOf(const QStringList& words) {
    EmptyWordsTable table;
    for (const QString& word : words) {
        const QString key = word.toUpper();
        table.rows[FirstLetterRow(key)].append(key);
    }
    return table;
}

bool LoadEmptyWords() {
    const QStringList words = ReadWordList(WordListPath(gToolsWordStatisticsEmptyWordsListFile));
    // The table is replaced even by an empty list; only the flag tells the two apart.
    gEmptyWords = EmptyWordsTableOf(words);
    gEmptyWordsLoaded = !words.isEmpty();
    return gEmptyWordsLoaded;
}

// ---- The editing window's list -------------------------------------------------------------------

EmptyWordsList::EmptyWordsList(const QStringList& words) {
    for (const QString& word : words)
        Insert(word);
}

int EmptyWordsList::Insert(const QString& word) {
    int at = 0;
    // Walks past every entry not greater than the word, so a word equal to entries goes after
    // them.
    while (at < entries_.size() && !ListOrderLess(word, entries_.at(at)))
        ++at;
    entries_.insert(at, word);
    return at;
}

bool EmptyWordsList::IsListed(const QString& word) const {
    const QString key = word.toUpper();
    for (const QString& entry : entries_)
        if (entry.toUpper() == key)
            return true;
    return false;
}

void EmptyWordsList::Click(int index) {
    if (index < 0 || index >= entries_.size())
        return;
    selected_ = index;
    wordBox = entries_.at(index);
}

bool EmptyWordsList::Add() {
    status.clear();
    wordBox = TrimBlanks(wordBox);
    if (wordBox.isEmpty())
        return false;
    if (IsListed(wordBox)) {
        status = gTxtItemAlreadyInList;
        return true;
    }
    // The list box keeps its selected entry where it goes.
    const int at = Insert(wordBox);
    // An insertion at or before the selection moves it down: selected 3, inserted at 1, gives 4.
    // No selection (-1) stays.
    if (selected_ >= at)
        ++selected_;
    wordBox.clear();
    return false;
}

bool EmptyWordsList::Replace() {
    status.clear();
    if (selected_ < 0)
        return true;
    // The check includes the selected entry itself, so a change of case alone is refused; the new
    // word takes the old one's place without re-sorting.
    if (IsListed(wordBox)) {
        status = gTxtItemAlreadyInList;
        return true;
    }
    const QString replaced = entries_.at(selected_);
    entries_[selected_] = wordBox;
    wordBox = replaced;
    return false;
}

bool EmptyWordsList::Remove() {
    status.clear();
    if (selected_ < 0)
        return true;
    entries_.removeAt(selected_);
    // Selects the entry now at the same index, or the new last one: removing index 4 of 5 selects
    // 3. Clearing first leaves no selection when the list empties, as Click ignores -1.
    const int next = std::min(selected_, static_cast<int>(entries_.size()) - 1);
    selected_ = -1;
    Click(next);
    return false;
}

// ---- The file ---------------------------------------------------------------------------------

bool SaveEmptyWords(const QString& path, const QStringList& entries, QString* error) {
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("No empty-words file is configured.");
        return false;
    }
    // A link to a regular file is followed; a folder, a device or a pipe is never written.
    std::error_code failure;
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    if (std::filesystem::exists(target, failure) && !std::filesystem::is_regular_file(target, failure)) {
        if (error)
            *error = QStringLiteral("%1 is not a file.").arg(path);
        return false;
    }
    QString text;
    for (const QString& entry : entries)
        text += entry + QStringLiteral("\r\n");
    QString reason;
    if (!WriteFileAtomically(path, EncodeWindows1252(text), &reason)) {
        if (error)
            *error = QStringLiteral("%1 could not be written: %2").arg(path, reason);
        return false;
    }
    return true;
}

}  // namespace qb
