// Random formatting ranges over random text, in random parts and both encodings: every story file
// written parses again. The seed is fixed, so a failure repeats.

#include <QLineEdit>
#include <random>

#include <QMap>

#include "platform/colors/system_colors.h"
#include "platform/richtext/format_runs.h"
#include "platform/xml/xml_document.h"
#include "story/story_save.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::ReadBytes;

// The fixture draws every random value from one seeded generator, so Pick, RandomText and
// FormatRandomRange share a single sequence: adding, removing or reordering any draw changes every
// later round.
class StoryFileProperty : public test::StoryWindowTest {
protected:
    // Both ends are included, as with std::uniform_int_distribution: Pick(0, 2) gives 0, 1 or 2,
    // so Pick(0, 2) == 0 holds one time in three.
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    QString RandomText(int length) {
        // The pieces mix XML specials, a CDATA end, markup-like text, Windows breaks, characters
        // outside Latin-1, a character outside the BMP (two UTF-16 units), control characters and
        // the middle dot and pilcrow that ExpectedCharacters maps specially.
        static const QStringList pieces = {
            "a", "b", "word", " ", "  ", "\r\n", "\t", "&", "<", ">", "\"", "'", "€", "œ", "Œ", "é",
            "\u00B7", "\u00B6", "\u00B6\r\n", "Ω", "\U0001F600", "--", "]]>", "<p/>", "\u000B", "\u0001", "\uFFFF"};
        QString text;
        while (text.size() < length)
            text += pieces[Pick(0, static_cast<int>(pieces.size()) - 1)];
        return text;
    }

    // The base fixture gets this fixture's generator, plus a callback that replaces a box's
    // selection with 0 to 6 (or a few more) units of random text.
    void FormatRandomRange(int part) {
        test::StoryWindowTest::FormatRandomRange(
            part, [this](int from, int to) { return Pick(from, to); },
            [this](RichTextBox& box) { box.SetSelText(RandomText(Pick(0, 6))); });
    }

    std::mt19937 random_{20261212};
};

// One character as the story file gives it back: the character and the inline elements around
// it. A paragraph end is '\n'. Expected characters say which elements matter (care): bold means
// nothing on an inter-title colour, underline nothing inside a note.
enum ElementBit { kItalic = 1, kNote = 2, kBold = 4, kUnderline = 8, kSup = 16, kInter1 = 32, kInter2 = 64, kInter3 = 128 };
// Names missing from this map give 0 through value(), so ReadBack descends into any other element
// without adding a bit.
const QMap<QString, int> kElementBits = {{"i", kItalic},  {"note", kNote},     {"b", kBold},
                                         {"u", kUnderline}, {"sup", kSup},     {"inter1", kInter1},
                                         {"inter2", kInter2}, {"inter3", kInter3}};

// elements and care are ElementBit masks; characters read from the file leave care at 0, since
// only the expected side says which bits count.
struct ReadCharacter {
    QChar c;
    int elements = 0;
    int care = 0;
};
using CharacterList = std::vector<ReadCharacter>;

// The check is one-sided: only bits in expected.care are compared, so the argument order matters.
// Bold text in an inter-title colour has no kBold in care, so it matches whether or not the file
// wrapped it in b.
bool Matches(const ReadCharacter& read, const ReadCharacter& expected) {
    return read.c == expected.c && ((read.elements ^ expected.elements) & expected.care) == 0;
}

// Google Test uses this to print a ReadCharacter in failure messages; std::hex stays set, so
// elements and care come out in hex too.
void PrintTo(const ReadCharacter& r, std::ostream* os) {
    *os << "U+" << std::hex << int(r.c.unicode()) << " elements " << r.elements << " care " << r.care;
}

// Every bit counts except bold on a run in any inter-title colour and underline on a protected
// run. Inter-title levels are found by colour alone.
ReadCharacter Expected(QChar c, const FormatRun& run) {
    ReadCharacter e{c};
    // A bit that does not matter may still be set in elements; Matches ignores it.
    const auto set = [&e](int bit, bool on, bool matters = true) {
        if (matters)
            e.care |= bit;
        if (on)
            e.elements |= bit;
    };
    // If two levels share a colour, a run gets more than one inter bit.
    bool interColor = false;
    for (int level = 0; level < 3; ++level) {
        // gInterColor goes through ColorFromValue and back, so it is compared in the same form as
        // a run colour.
        const bool inter = run.color == ValueFromColor(ColorFromValue(gInterColor[level]));
        interColor = interColor || inter;
        set(kInter1 << level, inter);
    }
    set(kItalic, run.italic);
    set(kNote, run.isProtected);
    set(kSup, run.charOffset > 0);
    set(kBold, run.bold, !interColor);
    set(kUnderline, run.underline, !run.isProtected);
    return e;
}

// What the main text should read back as: its characters as the markup stands for them.
CharacterList ExpectedCharacters(const RichTextBox& box) {
    // Each paragraph-break run gives one '\n'; every other run gives its characters, read by index
    // from box.Text().
    CharacterList expected;
    const QString text = box.Text();
    ForEachFormatRun(box, [&](const FormatRun& run) {
        // The '\n' has care 0, so only the character is compared against the '\n' that ReadBack
        // makes for a p element.
        if (run.paragraphBreak) {
            expected.push_back({QLatin1Char('\n')});
            return;
        }
        for (int i = run.start; i < run.start + run.length; ++i) {
            QChar c = text[i];
            // The test needs a character after the '\r' too: a pilcrow and '\r' as the last two
            // units stay in the list.
            if (c == QChar(0x00B6) && i + 2 < text.size() && text[i + 1] == QLatin1Char('\r'))
                continue;  // a paragraph mark before a break is not stored
            // The middle dot is expected back as a no-break space, a vertical tab as a space,
            // U+FFFF as U+FFFD.
            if (c == QChar(0x00B7))
                c = QChar(0x00A0);
            else if (c == QChar(0x000B))
                c = QLatin1Char(' ');
            else if (c == QChar(0xFFFF))
                c = QChar::ReplacementCharacter;
            else if ((c.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate())) ||
                     (c.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate())))
                c = QChar::ReplacementCharacter;  // half a character cannot be stored
            else if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                continue;
            // The second half of a pair copies the first half's elements and care, so both halves
            // compare alike even when a run boundary splits the pair.
            if (c.isLowSurrogate() && !expected.empty() && expected.back().c.isHighSurrogate())
                expected.push_back({c, expected.back().elements, expected.back().care});
            else
                expected.push_back(Expected(c, run));
        }
    });
    return expected;
}

// Bits build up on the way down: text inside i inside note is read with kItalic | kNote.
void ReadBack(const XmlNode& node, int elements, CharacterList& read) {
    // Each of these elements stands for one character with the enclosing bits; its children are
    // not visited.
    static const QMap<QString, QChar> kEmpty = {{"p", QLatin1Char('\n')}, {"tab", QLatin1Char('\t')},
                                                {"euro", QChar(0x20AC)},    {"oe", QChar(0x0153)},
                                                {"OE", QChar(0x0152)}};
    for (const XmlNode& child : node.childNodes()) {
        if (child.nodeType() == XmlNodeType::Text) {
            for (const QChar c : child.text()) {
                // CR and LF in text nodes are dropped, as ExpectedCharacters drops them; only p
                // yields '\n'.
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                    read.push_back({c, elements});
            }
            continue;
        }
        const QString name = child.nodeName();
        if (kEmpty.contains(name))
            read.push_back({kEmpty[name], elements});
        else
            ReadBack(child, elements | kElementBits.value(name), read);
    }
}

// Any number of trailing '\n' are removed; an empty list is left as it is.
void DropTrailingBreaks(CharacterList& list) {
    while (!list.empty() && list.back().c == QLatin1Char('\n'))
        list.pop_back();
}

// Over 150 rounds with random parts, labels, signature, publication and duplicate-space setting,
// the only check is that the saved file loads as XML; the parse error and the raw bytes are
// printed on failure.
TEST_F(StoryFileProperty, EveryWrittenFileParses) {
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // Even rounds use UTF-8, odd rounds ISO-8859-1, 75 rounds each.
        gStoriesEncoding = round % 2 == 0 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
        gRemoveDuplicateSpaces = Pick(0, 1) == 1;
        for (int part = 0; part < kStoryPartCount; ++part) {
            // About one part in three gets up to 120 units of text (a little more when a piece
            // runs over); the rest are emptied.
            SetPart(part, Pick(0, 2) == 0 ? RandomText(Pick(0, 120)) : QString());
            if (Part(part).TextLength() > 0) {
                for (int range = Pick(0, 25); range > 0; --range)
                    FormatRandomRange(part);
            }
            // Part labels also get random text, markup characters included.
            W().lblTextBox[part]->setText(RandomText(Pick(0, 8)));
        }
        W().txtSignature->setText(RandomText(Pick(0, 10)));
        W().txtPublication->setText(RandomText(Pick(0, 10)));
        gStoryModified = true;
        Save(true);
        if (gStoryModified)
            continue;  // nothing to save: every part and the signature came out empty
        XmlDocument document;
        // ASSERT stops at the first round whose file fails to parse.
        ASSERT_TRUE(document.load(StoryPath()))
            << document.parseError().reason.toStdString() << " line " << document.parseError().line << "\n"
            << ReadBytes(StoryPath()).toStdString();
    }
}

// Only the main text, part 6, is checked, down to each character's elements.
TEST_F(StoryFileProperty, TheMainTextReadsBackWithEveryCharacterInItsElements) {
    // Off for every round, since ExpectedCharacters does not remove any spaces.
    gRemoveDuplicateSpaces = false;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        gStoriesEncoding = round % 2 == 0 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
        SetPart(6, RandomText(Pick(1, 150)));
        for (int range = Pick(0, 30); range > 0; --range)
            FormatRandomRange(6);
        // Formatting can replace all the text, so rounds that end empty are skipped.
        if (Part(6).TextLength() == 0)
            continue;
        gStoryModified = true;
        Save(true);
        XmlDocument document;
        ASSERT_TRUE(document.load(StoryPath())) << document.parseError().reason.toStdString();
        CharacterList read;
        // The walk starts at TextBox6 with no bits set.
        ReadBack(document.selectSingleNode(QStringLiteral("/Story/Body/TextBox6")), 0, read);
        CharacterList expected = ExpectedCharacters(Part(6));
        DropTrailingBreaks(read);
        DropTrailingBreaks(expected);
        // first stops at the first mismatch or at the end of the shorter list; the assertion below
        // then needs both lists to end there, so a missing or extra tail fails as well.
        size_t first = 0;
        while (first < read.size() && first < expected.size() && Matches(read[first], expected[first]))
            ++first;
        ASSERT_TRUE(first == read.size() && first == expected.size())
            << "first difference at " << first << " of " << expected.size() << ": read "
            << (first < read.size() ? testing::PrintToString(read[first]) : "nothing") << ", expected "
            << (first < expected.size() ? testing::PrintToString(expected[first]) : "nothing") << "\n"
            << ReadBytes(StoryPath()).toStdString();
    }
}

}  // namespace
}  // namespace qb
