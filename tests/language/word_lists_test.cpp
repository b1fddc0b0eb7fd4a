// The language tools' word lists without windows: the word count, the empty-words list's editing
// rules and the synonyms dictionary's grammar.

#include <gtest/gtest.h>

#include "language/empty_words.h"
#include "language/synonyms.h"
#include "language/word_statistics.h"
#include "texts/interface_texts.h"

// gtest finds this overload by argument lookup, so failed comparisons print the text in quotes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

// The counted words as "word count" joined by ", ", in list order.
QString Listed(const std::vector<CountedWord>& words) {
    QStringList shown;
    for (const CountedWord& word : words)
        shown.append(word.word + u' ' + QString::number(word.count));
    return shown.join(QStringLiteral(", "));
}

// A null table leaves no word out of the count.
QString Counted(const std::array<QString, kStoryPartCount>& parts, const EmptyWordsTable* empty = nullptr) {
    return Listed(CountStoryWords(parts, empty).words);
}

struct CountCase {
    const char* name;
    std::array<QString, kStoryPartCount> parts;
    QString expected;
};

class WordCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(WordCount, CountsTheDistinctWordsOfTheParts) {
    EXPECT_EQ(Counted(GetParam().parts), GetParam().expected);
}

// The first spelling is kept and the list is sorted without regard to case, while accents keep
// words apart; numbers, single letters and elisions are dropped, "aujourd'hui" and the like stay
// whole only in lower case, and each part's last word is counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordCount,
    ::testing::Values(
        CountCase{"CaseKeepsFirstSpelling", {QStringLiteral("Le chat et le chien. LE")},
                  QStringLiteral("chat 1, chien 1, et 1, Le 3")},
        CountCase{"AccentsCount", {QString::fromUtf8("été Été ete ÉTÉ")}, QString::fromUtf8("ete 1, été 3")},
        CountCase{"ProtectedCompoundOnlyInLowerCase",
                  {QString::fromUtf8("aujourd'hui Aujourd'hui quelqu'un presqu'île prud'homme")},
                  QString::fromUtf8("Aujourd 1, aujourd'hui 1, hui 1, presqu'île 1, prud'homme 1, quelqu'un 1")},
        CountCase{"Elisions", {QStringLiteral("l'avion d'avion qu'il")}, QStringLiteral("avion 2, il 1, qu 1")},
        CountCase{"NumbersAndSingleLetters", {QString::fromUtf8("2006 12 A4 1er 2CV 3,5 a b à y 1.5")},
                  QStringLiteral("A4 1, 1er 1, 2CV 1")},
        CountCase{"Delimiters",
                  {QString::fromUtf8("porte-avions; «citation» (note) [crochet] {accolade} <chevron> "
                                     "un/deux trois\\quatre cinq_six sept:huit \"neuf\" dix?onze!douze")},
                  QStringLiteral("accolade 1, avions 1, chevron 1, cinq 1, citation 1, crochet 1, deux 1, dix 1, "
                                 "douze 1, huit 1, neuf 1, note 1, onze 1, porte 1, quatre 1, sept 1, six 1, "
                                 "trois 1, un 1")},
        CountCase{"BreaksTabsAndNoBreakMark",
                  {QString::fromUtf8("un\tdeux\r\ntrois\x0Bquatre cinq·six    sept")},
                  QStringLiteral("cinq 1, deux 1, quatre 1, sept 1, six 1, trois 1, un 1")},
        CountCase{"LastWordOfEachPart",
                  {QStringLiteral("Titre"), QString(), QString(), QString(), QString(), QString(),
                   QStringLiteral("le titre final")},
                  QStringLiteral("final 1, le 1, Titre 2")},
        CountCase{"EmptyStory", {}, QString()}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// Empty words are matched without regard to case but with accents, so "ete" stays; "porte-avions"
// is split at the hyphen before matching, so its halves stay.
TEST(WordCountLimits, EmptyWordsAreLeftOutByTheirCapitals) {
    const EmptyWordsTable empty = EmptyWordsTableOf({QStringLiteral("le"), QString::fromUtf8("été"),
                                                     QStringLiteral("porte-avions")});
    EXPECT_EQ(Counted({QString::fromUtf8("Le le été Été ete chat porte-avions")}, &empty),
              QStringLiteral("avions 1, chat 1, ete 1, porte 1"));
}

// A new word of a full first-letter table stops the count: later parts are not read, and what
// was counted stays.
TEST(WordCountLimits, AFullTableStopsTheCount) {
    // The words a0 up to and including a(limit) are one more than the "a" table holds, so the last
    // of them stops the count and "zebre" in part 6 is never read.
    QStringList words;
    for (int i = 0; i <= kWordTableLimit; ++i)
        words.append(QStringLiteral("a") + QString::number(i));
    const StoryWordCount counted = CountStoryWords(
        {QStringLiteral("bon ") + words.join(u' '), QString(), QString(), QString(), QString(), QString(),
         QStringLiteral("zebre")});
    EXPECT_TRUE(counted.stoppedAtLimit);
    ASSERT_EQ(counted.words.size(), std::size_t(kWordTableLimit) + 1);
    // In sorted order "bon" comes after every "a" word.
    EXPECT_EQ(counted.words.back().word, QStringLiteral("bon"));

    WordCounter counter;
    // The full table plus repeats of a1 and a2 is still accepted, since a word already listed only
    // raises its count.
    EXPECT_TRUE(counter.CountText(words.mid(0, kWordTableLimit).join(u' ') + QStringLiteral(" a1 a2")));
    EXPECT_FALSE(counter.Full());  // words already listed still count
    // "nouveau" is added, then "anouveau" is new to the full table and stops the count; after that
    // "zebre" is refused and nothing more is added.
    EXPECT_FALSE(counter.CountText(QStringLiteral("nouveau anouveau")));
    EXPECT_FALSE(counter.CountText(QStringLiteral("zebre")));
    EXPECT_EQ(counter.Words().size(), std::size_t(kWordTableLimit) + 1);  // "nouveau" came before
}

// Rows 0 to 25 hold a to z in either case; row 26 takes everything else, including accented
// letters, digits, punctuation, ß and an empty word.
TEST(FirstLetterRows, LettersThenEverythingElse) {
    EXPECT_EQ(FirstLetterRow(QStringLiteral("avion")), 0);
    EXPECT_EQ(FirstLetterRow(QStringLiteral("Zut")), 25);
    for (const char* other : {"été", "2CV", "«x", "", "ßa"})
        EXPECT_EQ(FirstLetterRow(QString::fromUtf8(other)), 26) << other;
}

// ---- The empty-words list ------------------------------------------------------------------------

class EmptyWordsEditing : public ::testing::Test {
protected:
    // The texts are reset so the refusal message reads "already in list".
    void SetUp() override { ResetInterfaceTexts(); }
    static QString Entries(const EmptyWordsList& list) { return list.Entries().join(u','); }
};

struct AddCase {
    QStringList entries;
    QString typed;
    QString expected;
    bool beep;
    QString box;  // the word box afterwards
};

// Add trims the word and inserts it in sorted order; a duplicate, matched without regard to case
// but with accents, beeps, keeps the box and sets the status; a blank word adds nothing, beeps not
// and clears the box.
TEST_F(EmptyWordsEditing, AddTakesTheTrimmedWordAtItsPlaceAndRefusesDuplicatesByCase) {
    const QList<AddCase> cases = {
        {{"le", "un"}, "  des ", "des,le,un", false, ""},
        {{"le"}, "Le", "le", true, "Le"},
        {{QString::fromUtf8("été")}, "ete", QString::fromUtf8("ete,été"), false, ""},
        {{QString::fromUtf8("été")}, QString::fromUtf8("ÉTÉ"), QString::fromUtf8("été"), true, QString::fromUtf8("ÉTÉ")},
        {{"le"}, "   ", "le", false, ""},
    };
    for (const AddCase& c : cases) {
        EmptyWordsList list(c.entries);
        list.wordBox = c.typed;
        EXPECT_EQ(list.Add(), c.beep) << c.typed.toStdString();
        EXPECT_EQ(Entries(list), c.expected);
        EXPECT_EQ(list.wordBox, c.box);
        EXPECT_EQ(list.status, c.beep ? QStringLiteral("already in list") : QString());
    }
}

struct EditCase {
    int selected;
    QString typed;
    QString expected;
    int selectedAfter;
    QString box;
    bool beep;
    bool duplicate;
};

// The list is sorted on construction, so index 1 is "le"; Replace writes the entry in place
// without sorting again and puts the old word in the box; a match with any entry without regard to
// case is refused, even the selected one.
TEST_F(EmptyWordsEditing, ReplaceChangesTheSelectedEntryInPlace) {
    const QList<EditCase> cases = {
        {1, "la", "de,la,un", 1, "le", false, false},
        {1, "zz", "de,zz,un", 1, "le", false, false},  // not sorted again
        {1, "Le", "de,le,un", 1, "Le", true, true},    // a change of case alone is refused
        {1, "UN", "de,le,un", 1, "UN", true, true},
        {-1, "la", "de,le,un", -1, "la", true, false},  // nothing selected: a beep only
        {0, "", ",le,un", 0, "de", false, false},
    };
    for (const EditCase& c : cases) {
        EmptyWordsList list({"un", "de", "le"});
        list.Click(c.selected);
        list.wordBox = c.typed;
        EXPECT_EQ(list.Replace(), c.beep) << c.typed.toStdString();
        EXPECT_EQ(Entries(list), c.expected);
        EXPECT_EQ(list.Selected(), c.selectedAfter);
        EXPECT_EQ(list.wordBox, c.box);
        EXPECT_EQ(list.status, c.duplicate ? QStringLiteral("already in list") : QString());
    }
    EmptyWordsList list({"de", "le"});
    list.Click(1);
    list.wordBox = QStringLiteral("la");
    list.Replace();
    // The first Replace puts "le" into the box, so the second one writes it back in place of "la".
    list.Replace();  // the box shows the old word: a second Replace puts it back
    EXPECT_EQ(Entries(list), QStringLiteral("de,le"));
}

// Removing selects the entry now at the same index, or the previous one when the last was removed,
// and shows it in the box; nothing selected only beeps.
TEST_F(EmptyWordsEditing, RemoveSelectsTheNeighbour) {
    const QList<EditCase> cases = {
        {1, "", "de,un", 1, "un", false, false},
        {2, "", "de,le", 1, "le", false, false},
        {-1, "x", "de,le,un", -1, "x", true, false},
    };
    for (const EditCase& c : cases) {
        EmptyWordsList list({"un", "de", "le"});
        list.Click(c.selected);
        list.wordBox = c.typed;
        EXPECT_EQ(list.Remove(), c.beep);
        EXPECT_EQ(Entries(list), c.expected);
        EXPECT_EQ(list.Selected(), c.selectedAfter);
        EXPECT_EQ(list.wordBox, c.box);
    }
    // Removing the only entry leaves the list empty and nothing selected.
    EmptyWordsList only({"seul"});
    only.Click(0);
    only.Remove();
    EXPECT_TRUE(only.Entries().isEmpty());
    EXPECT_EQ(only.Selected(), -1);
}

// ---- The synonyms dictionary -----------------------------------------------------------------

QStringList Lines(const char* text) {
    // The lines are split on LF alone, as the cases are written.
    return QString::fromUtf8(text).split(u'\n');
}

struct SynonymsCase {
    const char* name;
    const char* file;
    const char* word;
    QStringList expected;
};

class SynonymsGrammar : public ::testing::TestWithParam<SynonymsCase> {};

TEST_P(SynonymsGrammar, LooksUpTheWord) {
    const SynonymsCase& c = GetParam();
    QStringList expected;
    for (const QString& item : c.expected)
        expected.append(item);
    EXPECT_EQ(GetSynonyms(ParseSynonyms(Lines(c.file)), QString::fromUtf8(c.word)), expected);
}

// Marks become "(n.)", "(v.)", "(adv.)" and "(adj.)"; lines with the same headword merge even
// across blank or unmarked lines, while a later repeat after another headword is ignored; a
// trailing s is tried without it first, and a capital matches only a capital.
INSTANTIATE_TEST_SUITE_P(
    Dictionary, SynonymsGrammar,
    ::testing::Values(
        SynonymsCase{"Marks", "avion\\N: appareil\\N\\ voler\\V\\ vite\\ADV\\ grand\\A\\", "avion",
                     {"appareil (n.)", "voler (v.)", "vite (adv.)", "grand (adj.)"}},
        SynonymsCase{"MissingClosingBackslash", "mot\\x: un\\ deux", "mot", {"un"}},
        SynonymsCase{"UnknownMark", "mot\\x: mot\\X\\ autre\\", "mot", {"mot", "X", "autre"}},
        SynonymsCase{"MergedLines",
                     "  maison\\1: logis\\N\\  \nmaison\\2: demeure\\N\\\n\nsans barre\nmaison\\3: foyer\\N\\",
                     "maison", {"logis (n.)", "demeure (n.)", "foyer (n.)"}},
        SynonymsCase{"RepeatedHeadwordLater", "fil\\: brin\\\nfigue\\: fruit\\\nfil\\: cours\\", "fil", {"brin"}},
        SynonymsCase{"Plural", "maison\\: logis\\", "maisons", {"logis"}},
        SynonymsCase{"PluralTakesTheFirstEntry", "fil\\: brin\\\nfils\\: enfant\\", "fils", {"brin"}},
        SynonymsCase{"CapitalFindsOnlyACapital", "maison\\: logis\\", "Maison", {}},
        SynonymsCase{"NoColonNoSynonyms", "vide\\N\nvide\\N: ajout\\", "vide", {"ajout"}},
        SynonymsCase{"OtherRow", "\xc3\xa9t\xc3\xa9\\: saison\\", "été", {"saison"}},
        SynonymsCase{"UnknownWord", "maison\\: logis\\", "avion", {}}),
    [](const ::testing::TestParamInfo<SynonymsCase>& info) { return std::string(info.param.name); });

// Filling row 0 with kSynonymsRowLimit headwords leaves no free slot, yet a line that repeats the
// last headword still adds its synonyms without overflow.
TEST(SynonymsLimits, ARowStopsAtItsLastSlotButAConsecutiveLineStillAppends) {
    QStringList lines;
    for (int i = 0; i < kSynonymsRowLimit; ++i)
        lines.append(QStringLiteral("a%1\\: x\\").arg(i));
    lines.append(QStringLiteral("a%1\\: encore\\").arg(kSynonymsRowLimit - 1));
    lines.append(QStringLiteral("b\\: lu\\"));
    bool overflow = false;
    SynonymsDictionary full = ParseSynonyms(lines, &overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(GetSynonyms(full, QStringLiteral("a2998")), (QStringList{"x", "encore"}));

    // A new "a" headword before "b" overflows: row 0 stays at its limit and reading stops, so "b"
    // is never read.
    lines.insert(lines.size() - 1, QStringLiteral("anouveau\\: y\\"));
    full = ParseSynonyms(lines, &overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(full.rows[0].size(), std::size_t(kSynonymsRowLimit));
    EXPECT_TRUE(GetSynonyms(full, QStringLiteral("b")).isEmpty());  // reading stopped
}

// The replacement is the text up to the first space, so a mark or a second word is left out.
TEST(SynonymsLimits, TheReplacementLeavesTheMarkOut) {
    EXPECT_EQ(ReplacementOf(QStringLiteral("maison (n.)")), QStringLiteral("maison"));
    EXPECT_EQ(ReplacementOf(QStringLiteral("au revoir")), QStringLiteral("au"));
    EXPECT_EQ(ReplacementOf(QStringLiteral("mot")), QStringLiteral("mot"));
}

}  // namespace
}  // namespace qb
