// The spell checker over small fixture dictionaries and over the installed French one.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/spell/spell_checker.h"
#include "support/test_support.h"

// Lets googletest print a QString in a failure message as quoted UTF-8 text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

// With no folder this is the spell fixture folder itself; otherwise it is one of its subfolders,
// such as latin1.
QString Fixtures(const QString& folder = QString()) {
    return test::FixturePath(QStringLiteral("spell/") + folder);
}

TEST(SpellChecker, OpensTheLanguageOfTheFolderOrSaysItCannot) {
    SpellChecker checker;
    // A folder that does not exist makes Open fail and leaves the checker closed.
    EXPECT_FALSE(checker.Open(1036, test::FixturePath(QStringLiteral("no-such-folder"))));
    EXPECT_FALSE(checker.IsOpen());
    // A folder that lacks a dictionary for the requested code fails just as an unrecognised code
    // does.
    EXPECT_FALSE(checker.Open(1033, Fixtures()));  // no English dictionary there
    EXPECT_FALSE(checker.Open(9999, Fixtures()));
    ASSERT_TRUE(checker.Open(1036, Fixtures()));
    EXPECT_TRUE(checker.IsKnown(QStringLiteral("avion")));
    // The same word with a capital first letter is accepted, though only the lower-case form is
    // spelled out here.
    EXPECT_TRUE(checker.IsKnown(QStringLiteral("Avion")));  // capitalised as a sentence begins
    EXPECT_TRUE(checker.IsKnown(QString::fromUtf8("été")));
    EXPECT_FALSE(checker.IsKnown(QStringLiteral("avoin")));
    // "avoin" is "avion" with two letters swapped, so the suggestions are expected to include it.
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("avoin")).contains(QStringLiteral("avion")));
    checker.Close();
    // After Close, even a word the dictionary holds is reported unknown.
    EXPECT_FALSE(checker.IsKnown(QStringLiteral("avion")));
}

// The latin1 fixture keeps its words in an 8-bit encoding, so each word is converted into that
// encoding before the lookup. A character the encoding cannot hold makes the word unknown rather
// than matching something close to it.
TEST(SpellChecker, WordsGoInTheDictionarysOwnEncoding) {
    SpellChecker checker;
    ASSERT_TRUE(checker.Open(1036, Fixtures(QStringLiteral("latin1"))));
    EXPECT_TRUE(checker.IsKnown(QString::fromUtf8("été")));
    EXPECT_TRUE(checker.IsKnown(QString::fromUtf8("café")));
    EXPECT_FALSE(checker.IsKnown(QString::fromUtf8("œuvre")));  // outside the dictionary's encoding
    EXPECT_TRUE(checker.Suggestions(QString::fromUtf8("cafe")).contains(QString::fromUtf8("café")));
}

TEST(SpellChecker, AddedWordsAreKnownAfterReopeningFromAWindows1252List) {
    test::ScratchDir dir;
    const QString list = dir.Path(QStringLiteral("Perso.dic"));
    // The file is written without a final line break, so Add must end that line before it appends
    // anything.
    test::WriteBytes(list, "Quillbox");  // an old list without its last line break
    SpellChecker checker;
    ASSERT_TRUE(checker.Open(1036, Fixtures(), list));
    EXPECT_TRUE(checker.IsKnown(QStringLiteral("Quillbox")));
    EXPECT_TRUE(checker.Add(QString::fromUtf8("Gérémy")));
    EXPECT_TRUE(checker.IsKnown(QString::fromUtf8("Gérémy")));
    // Each added word goes onto its own CRLF-terminated line in Windows-1252, so é is stored as
    // the single byte E9. The old last line receives its missing break first.
    EXPECT_EQ(test::ReadBytes(list), QByteArray("Quillbox\r\nG\xe9r\xe9my\r\n"));
    // Add returns false for a word that has no Windows-1252 form, and the reopened checker below
    // confirms that the word was never stored.
    EXPECT_FALSE(checker.Add(QString::fromUtf8("Łódź")));  // no Windows-1252 form: not written
    checker.Close();

    SpellChecker again;
    ASSERT_TRUE(again.Open(1036, Fixtures(), list));
    EXPECT_TRUE(again.IsKnown(QString::fromUtf8("Gérémy")));
    EXPECT_FALSE(again.IsKnown(QString::fromUtf8("Łódź")));

    SpellChecker withoutList;
    // The list path points into a folder that does not exist.
    ASSERT_TRUE(withoutList.Open(1036, Fixtures(), dir.Path(QStringLiteral("new/none.dic"))));
    EXPECT_FALSE(withoutList.Add(QStringLiteral("Zorglub")));  // its folder does not exist
    // Even when Add fails to write the word, the word is known for the rest of this session.
    EXPECT_TRUE(withoutList.IsKnown(QStringLiteral("Zorglub")));
}

// WordsOf returns half-open spans of start and end offsets into the text. Elisions and hyphenated
// words stay whole. Numbers and words that contain digits are dropped. A lone dash, a middle dot,
// a no-break space and enclosing quotes all act as separators.
TEST(SpellChecker, WordsOfATextKeepElisionsAndHyphensAndSkipNumbers) {
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"l'avion part, qu'il pleuve", {"l'avion", "part", "qu'il", "pleuve"}},
        {"aujourd’hui peut-être - non", {"aujourd’hui", "peut-être", "non"}},
        {"le 12 mai A4 2CV vol.", {"le", "mai", "vol"}},
        {"midi\xc2\xb7heure\xc2\xa0vol 'ici'", {"midi", "heure", "vol", "ici"}},
        {"L'", {"L"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList found;
        for (const WordSpan& w : WordsOf(text))
            found.append(text.mid(w.start, w.end - w.start));
        EXPECT_EQ(found, c.words) << c.text;
    }
    const QString text = QStringLiteral("un mot cache");
    // The mask has one flag for each character of the text; a flagged character is treated as
    // outside any word.
    QList<bool> skip(text.size(), false);
    // Offsets 3 to 5 cover "mot", so only "un" and "cache" remain, and "cache" starts at offset 7.
    for (int i = 3; i < 6; ++i)
        skip[i] = true;
    ASSERT_EQ(WordsOf(text, skip).size(), 2);
    EXPECT_EQ(WordsOf(text, skip)[1].start, 7);
}

TEST(SpellChecker, TheInstalledFrenchDictionary) {
    // The test is skipped rather than failed on machines where the system French dictionary is
    // absent.
    if (!QFileInfo::exists(SystemDictionaryFolder() + QStringLiteral("/fr.dic")))
        GTEST_SKIP() << "hunspell-fr is not installed";
    SpellChecker checker;
    ASSERT_TRUE(checker.Open(1036, SystemDictionaryFolder()));
    // Elided forms are checked with both the straight apostrophe and the typographic one.
    for (const char* word : {"avion", "Avion", "l'avion", "qu'il", "aujourd'hui", "l’avion", "été", "peut-être"})
        EXPECT_TRUE(checker.IsKnown(QString::fromUtf8(word))) << word;
    for (const char* word : {"avoin", "l'avoin", "aujourdhui", "Quillbox"})
        EXPECT_FALSE(checker.IsKnown(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("avoin")).contains(QStringLiteral("avion")));
}

}  // namespace
}  // namespace qb
