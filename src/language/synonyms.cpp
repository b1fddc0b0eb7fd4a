/*
 * Reads the synonyms word list into rows chosen by first letter, looks a word up there, and turns
 * an entry's text into display items. Parsing merges consecutive lines with the same headword into
 * one entry. A lookup matches the headword itself or the headword followed by "s". Item splitting
 * turns the part-of-speech markers into abbreviations. LoadSynonymsDictionaries empties the global
 * dictionary before reading, so a missing file leaves it empty and hides the menu item.
 */
#include "language/synonyms.h"

#include <QFileInfo>

#include "core/shared_helpers.h"
#include "core/window_controls.h"
#include "language/synonyms_services.h"
#include "platform/prompts/prompts.h"
#include "texts/interface_texts.h"

namespace qb {

SynonymsDictionary gSynonyms;

const SynonymsEntry* SynonymsDictionary::Find(const QString& word) const {
    // A linear search in the row of the word's first letter. For example, "chats" finds headword
    // "chat".
    for (const SynonymsEntry& entry : rows[FirstLetterRow(word)]) {
        if (entry.headword == word || entry.headword + u's' == word)
            return &entry;
    }
    return nullptr;
}

SynonymsDictionary ParseSynonyms(const QStringList& lines, bool* overflow) {
    SynonymsDictionary dictionary;
    if (overflow)
        *overflow = false;
    QString previous;
    for (const QString& raw : lines) {
        const QString line = TrimBlanks(raw);
        const qsizetype backslash = line.indexOf(u'\\');
        // A line without a backslash is skipped. The headword is everything before the first
        // backslash.
        if (backslash < 0)
            continue;
        const QString headword = line.left(backslash);
        const qsizetype colon = line.indexOf(u':');
        const bool hasText = colon >= 0;
        // The text is what follows the first colon, trimmed. For example, "chat\N: matou\" gives
        // headword "chat" and text "matou\". A line with no colon gives an empty text.
        const QString text = hasText ? TrimBlanks(line.mid(colon + 1)) : QString();
        std::vector<SynonymsEntry>& row = dictionary.rows[FirstLetterRow(line)];
        // A line that repeats the previous headword adds its text, after a blank, to the last
        // entry of its row. Any other headword starts a new entry.
        if (headword != previous || row.empty()) {
            // Once a row holds kSynonymsRowLimit entries, a new headword for that row ends the
            // whole parse and reports overflow. The entries read so far are kept.
            if (row.size() >= kSynonymsRowLimit) {
                if (overflow)
                    *overflow = true;
                break;
            }
            row.push_back({headword, text});
        } else if (hasText) {
            row.back().text += u' ' + text;
        }
        previous = headword;
    }
    return dictionary;
}

QStringList SynonymItems(const QString& text) {
    QString marked = text;
    // "\ADV" must be replaced before "\A", or it would become " (adj.)DV".
    marked.replace(QStringLiteral("\\ADV"), QStringLiteral(" (adv.)"));
    marked.replace(QStringLiteral("\\A"), QStringLiteral(" (adj.)"));
    marked.replace(QStringLiteral("\\N"), QStringLiteral(" (n.)"));
    marked.replace(QStringLiteral("\\V"), QStringLiteral(" (v.)"));
    QStringList items = marked.split(u'\\');
    items.removeLast();  // the text after the last backslash closes no item
    for (QString& item : items)
        item = TrimBlanks(item);
    return items;
}

QStringList GetSynonyms(const SynonymsDictionary& dictionary, const QString& word) {
    const SynonymsEntry* entry = word.isEmpty() ? nullptr : dictionary.Find(word);
    return entry != nullptr ? SynonymItems(entry->text) : QStringList();
}

QString ReplacementOf(const QString& item) {
    const qsizetype blank = item.lastIndexOf(u' ');
    // Drops the last blank-separated word, such as the part-of-speech tag: "bon (adj.)" gives
    // "bon", and an item without a blank is kept whole.
    return blank < 0 ? item : TrimBlanks(item.left(blank));
}

void LoadSynonymsDictionaries() {
    // Emptied first, so a failed load leaves no earlier dictionary in place.
    gSynonyms = SynonymsDictionary();
    const QString path = WordListPath(gToolsSynonymsFile);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        AppPrompts().Message(QStringLiteral("Unknown synonyms dictionnary:\r\n") + path, MessageIcon::Exclamation);
        if (HasWindowControls())
            MenusUi().mnuToolsSynonyms->setVisible(false);
        gToolsSynonymsVisible = false;
        return;
    }
    bool overflow = false;
    gSynonyms = ParseSynonyms(ReadWordList(path), &overflow);
    // On overflow the user is warned, but the partial dictionary stays loaded.
    if (overflow)
        AppPrompts().Message(QStringLiteral("Too much synonyms in file:\r\n") + path + QStringLiteral("\r\n"),
                             MessageIcon::Exclamation);
}

}  // namespace qb
