#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace qb {

// The spell checker of the language tools: Hunspell over the dictionaries of one folder (the
// system's by default, small ones in the tests), linked with the program; nothing is loaded by
// name at run time and the working folder is never changed.
//
// A language is asked for by its Windows language code (1036 French, 1033 English); the user
// dictionary is a word list of our own beside the dictionaries of the system: Windows-1252,
// one word a line, CR LF. Its words count as known while the checker is open, and Add appends
// to it. Words reach Hunspell in the encoding its dictionary declares.
class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // Opens the dictionary of `language` found in `dictionaryFolder` (.aff and .dic of the
    // language's names, the regional one first) and reads the user dictionary when there is one
    // (a missing file is an empty list, made at the first Add). False when no dictionary of
    // the language is there, or the language is unknown; the checker is then closed.
    bool Open(int language, const QString& dictionaryFolder, const QString& userDictionary = QString());
    bool IsOpen() const;
    void Close();

    bool IsKnown(const QString& word) const;
    QStringList Suggestions(const QString& word) const;

    // Known from now on, and appended to the user dictionary when one was given. False when
    // the word could not be written there (no user dictionary, not Windows-1252, write failed);
    // the word is still known until Close.
    bool Add(const QString& word);

    QString UserDictionary() const { return userDictionary_; }

private:
    QByteArray ToDictionary(const QString& word) const;
    QString FromDictionary(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    QByteArray encoding_;  // as the .aff declares it; UTF-8 goes without a converter
    QString userDictionary_;
};

// The folder of the dictionaries the system installs.
QString SystemDictionaryFolder();

// The base names of a language's dictionaries, the most usual first ("fr_FR", "fr" for 1036).
QStringList DictionaryNames(int language);

// A word of a text, in character positions (end excluded).
struct WordSpan {
    int start = 0;
    int end = 0;
};

// The words of a text as the checker takes them: letters with the apostrophes and hyphens
// between them (l'avion, aujourd'hui, peut-être are one word each). Blanks, punctuation, the
// middle dot and the no-break space separate words; a word holding a digit is left out.
// Characters flagged in `skip` (same length as the text, or empty) belong to no word.
QList<WordSpan> WordsOf(const QString& text, const QList<bool>& skip = {});

}  // namespace qb
