// Random formatting over random text in random parts: what the writer saves, the reader gives
// back character for character, with the same bold, italic, underline, raised text, notes and
// inter-titles. The seed is fixed, so a failure repeats.

#include <algorithm>
#include <random>

#include "platform/richtext/format_runs.h"
#include "print_qstring.h"
#include "story/story_body_markup.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

// The formatting of one character as the story file carries it.
struct CharacterFormat {
    QChar c;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool raised = false;
    bool note = false;
    int inter = 0;  // 1 to 3 in the main text, 0 elsewhere

    bool operator==(const CharacterFormat&) const = default;
};

void PrintTo(const CharacterFormat& f, std::ostream* os) {
    *os << "U+" << std::hex << int(f.c.unicode()) << std::dec << " b" << f.bold << " i" << f.italic << " u"
        << f.underline << " sup" << f.raised << " note" << f.note << " inter" << f.inter;
}

// Characters of a part, paragraph breaks and the second halves of surrogate pairs left out (a
// pair takes the formatting of its first half). Bold means nothing on text in an inter-title
// colour (in the main text it is an inter-title, always bold; elsewhere the file keeps no bold
// for it), underline nothing inside a note (the note has its own). `as` is the written content
// that says which characters are in an inter-title colour.
std::vector<CharacterFormat> Formats(const PartContent& content, int part, const PartContent& as) {
    std::vector<bool> interColoured(as.text.size(), false);
    for (const FormatRun& run : as.runs) {
        const bool coloured = std::find(gInterColor.begin(), gInterColor.end(), run.color) != gInterColor.end();
        for (int i = run.start; i < run.start + run.length; ++i)
            interColoured[i] = coloured;
    }
    std::vector<CharacterFormat> formats;
    for (const FormatRun& run : content.runs) {
        if (run.paragraphBreak)
            continue;
        for (int i = run.start; i < run.start + run.length; ++i) {
            const QChar c = content.text[i];
            if (c.isLowSurrogate())
                continue;
            CharacterFormat f{c};
            for (int level = 0; level < 3 && part == 6; ++level) {
                if (run.color == gInterColor[level])
                    f.inter = level + 1;
            }
            f.bold = !interColoured[i] && run.bold;
            f.italic = run.italic;
            f.note = run.isProtected;
            f.underline = !f.note && run.underline;
            f.raised = run.charOffset > 0;
            formats.push_back(f);
        }
    }
    return formats;
}

class StoryReaderProperty : public test::StoryWindowTest {
protected:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    // Text that the file keeps as it is: no blank or break at either end, no two blanks in a row.
    QString RandomText(int pieces) {
        static const QStringList kPieces = {"word", "é", "Ω", "&<>\"'", "€œŒ", "a b", "x\r\ny", "p\tq",
                                            "\U0001F600", "{\\rtf}", "z"};
        QString text;
        for (int n = 0; n < pieces; ++n)
            text += kPieces[Pick(0, static_cast<int>(kPieces.size()) - 1)];
        return text;
    }

    void FormatRandomRange(int part) {
        test::StoryWindowTest::FormatRandomRange(part, [this](int from, int to) { return Pick(from, to); });
    }

    std::mt19937 random_{20261213};
};

TEST_F(StoryReaderProperty, EveryPartReadsBackAsItWasWritten) {
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        TearDown();
        SetUp();
        if (round % 2 == 1)
            gStoriesEncoding = QStringLiteral("UTF-8");
        std::array<std::optional<PartContent>, kStoryPartCount> written;
        for (int n = Pick(1, 3); n > 0; --n) {
            const int part = Pick(0, 1) == 0 ? 6 : Pick(0, 5);
            SetPart(part, RandomText(Pick(1, 12)));
            for (int f = Pick(0, 12); f > 0; --f)
                FormatRandomRange(part);
            written[part] = ReadPartContent(Part(part));
        }
        Save(true);
        ASSERT_FALSE(gStoryModified);
        // A new window, as a new session would open the file.
        const QString path = StoryPath();
        TearDown();
        SetUp();
        if (round % 2 == 1)
            gStoriesEncoding = QStringLiteral("UTF-8");
        gOpenStoryPath = path;
        LoadStoryXML();
        ASSERT_TRUE(prompts_.Messages().isEmpty());
        for (int part = 0; part < kStoryPartCount; ++part) {
            SCOPED_TRACE(part);
            if (!written[part]) {
                EXPECT_TRUE(Part(part).Text().isEmpty());
                continue;
            }
            const PartContent read = ReadPartContent(Part(part));
            ASSERT_EQ(read.text, written[part]->text);
            EXPECT_EQ(Formats(read, part, *written[part]), Formats(*written[part], part, *written[part]));
        }
    }
}

}  // namespace
}  // namespace qb
