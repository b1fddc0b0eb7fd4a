// What the save's check of the file it would replace (IsStoryFile) costs: what the file is, never
// more, hostile files included.

#include "story/story_services.h"

#include "platform/memory/allocator_settings.h"

#include "support/growth_timing.h"
#include "support/message_floods.h"
#include "support/peak_memory.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <random>

namespace qb {
namespace {

using test::ScratchDir;

// <!DOCTYPE Story [<!ENTITY x "aaa…">]> and a story whose part refers to it again and again, about
// `size` bytes in all: half the entity, half the references. Its references expand past what a load
// allows, so that the file is refused.
QByteArray EntityReferences(qsizetype size) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Story [<!ENTITY x \"" + QByteArray(size / 2, 'a') +
           "\">]>\n<Story AppName=\"Quillbox\"><Body><TextBox6>" + QByteArray("&x;").repeated(size / 6) +
           "</TextBox6></Body></Story>\n";
}

// Once the entity's text is known, each reference costs the same: the check does not read the
// entity's text again at each of them.
TEST(StoryFileCheck, EntityReferencesAreCheckedInTimeLinearInTheFile) {
    ScratchDir scratch;
    const QString path = scratch.Path("entities.xml");
    const auto timeAt = [&](long long size) {
        test::WriteBytes(path, EntityReferences(qsizetype(size)));
        bool story = true;
        const double ms = test::QuickestMilliseconds([&] { story = IsStoryFile(path); }, 3);
        EXPECT_FALSE(story);
        return ms;
    };
    const test::Growth growth = test::MeasureEightfold(timeAt, 16 * 1024, 5.0);
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;
}

QByteArray RandomBytes(qsizetype size) {
    std::mt19937 random(68);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

const QByteArray kParagraph = QByteArray("Le conseil municipal a vot\xE9 la r\xE9" "fection du pont &amp; de l'\xE9"
                                         "cole, <b>dit</b> le maire. <p/>");

// A story in the single-byte form, its main part of accented prose, about `size` bytes.
QByteArray LongStory(qsizetype size, const QByteArray& paragraph = kParagraph) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\"><Body><TextBox6>" +
           paragraph.repeated(size / paragraph.size()) + "</TextBox6></Body></Story>\r\n";
}

// The same, its document type declaring an entity that one paragraph in ten refers to: as many
// references as a load replaces within its bounds.
QByteArray StoryDeclaringAnEntity(qsizetype size) {
    QByteArray story = LongStory(size, kParagraph.repeated(9) + QByteArray(kParagraph).replace("du pont", "du &pont;"));
    return story.insert(story.indexOf("<Story"), "<!DOCTYPE Story [<!ENTITY pont \"pont\">]>\r\n");
}

// A foreign file is refused from its head, its content neither read nor decoded into an error text
// nobody is shown; a story is checked in memory about its own size.
TEST(StoryFileCheck, HoldsNoMoreThanTheFileAndRefusesAForeignOneAtItsHead) {
    ScratchDir scratch;
    SetUpAllocator();  // as the program runs
    constexpr qsizetype kSize = 48 << 20;
    const struct {
        const char* what;
        QByteArray bytes;
        bool story;
        double mostAdded;  // bytes
    } cases[] = {
        {"random bytes", RandomBytes(kSize), false, 4 << 20},
        {"other XML", "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">" + QByteArray(kSize, 'x') + "</rss>\n", false,
         4 << 20},
        {"a story", LongStory(kSize), true, 1.25 * kSize},
        {"a story declaring an entity", StoryDeclaringAnEntity(kSize), true, 1.25 * kSize},
    };
    for (const auto& c : cases) {
        const QString path = scratch.Path("file.xml");
        test::WriteBytes(path, c.bytes);
        bool story = !c.story;
        const double added = test::PeakBytesAdded([&] { story = IsStoryFile(path); });
        EXPECT_EQ(story, c.story) << c.what;
#if !defined(__SANITIZE_ADDRESS__)  // its allocator pads and holds back every block: not the program's measure
        EXPECT_LT(added, c.mostAdded) << c.what << ": " << added / (1 << 20) << " MB added";
#endif
    }
}

// Faults libxml2 reports by the hundred thousand cost the check what the same story without them
// costs: a story whose references go to an entity declared nowhere is refused at the first fault
// that makes it malformed, as is one whose nested entities refer to themselves; one full of
// undeclared prefixes, which a load takes, is taken without keeping a message for each.
TEST(StoryFileCheck, FaultsReportedByTheHundredThousandCostWhatTheSoundStoryCosts) {
    ScratchDir scratch;
    const struct {
        const char* what;
        test::FaultyAndSound files;
        bool story;
    } cases[] = {
        {"references to an undeclared entity",
         test::UndeclaredEntities("Story", test::kStoryOpen, test::kStoryClose, 300000), false},
        {"elements with an undeclared prefix", test::UndeclaredPrefixes(test::kStoryOpen, test::kStoryClose, 500000),
         true},
        {"entities that refer to themselves",
         test::SelfReferringEntities(test::ReadBytes(test::FixturePath("xml/self_referring_entities.xml"))), false},
    };
    for (const auto& c : cases) {
        const QString faulty = scratch.Path("faulty.xml");
        const QString sound = scratch.Path("sound.xml");
        test::WriteBytes(faulty, c.files.faulty);
        test::WriteBytes(sound, c.files.sound);
        EXPECT_EQ(IsStoryFile(faulty), c.story) << c.what;
        EXPECT_TRUE(IsStoryFile(sound)) << c.what;
        const test::Cost faultyCost = test::CostOf([&] { IsStoryFile(faulty); }, !c.story);
        const test::Cost soundCost = test::CostOf([&] { IsStoryFile(sound); }, !c.story);
        if (!c.story)
            EXPECT_TRUE(test::TakesAboutTheTimeOf(faultyCost, soundCost))
                << c.what << ": " << faultyCost << " against " << soundCost;
        EXPECT_TRUE(test::HoldsAboutTheMemoryOf(faultyCost, soundCost))
            << c.what << ": " << faultyCost << " against " << soundCost;
    }
}

// A foreign file is refused at its root's start tag, whatever its document type declares: read from
// the head up to it, or, past a prolog longer than the head, in the one pass over the file, which
// stops there.
TEST(StoryFileCheck, RefusesAForeignFileAtItsRootWhateverItsDocumentTypeDeclares) {
    ScratchDir scratch;
    constexpr qsizetype kSize = 16 << 20;
    const QByteArray declaration = "<!DOCTYPE data [<!ENTITY e \"x\">";
    const QByteArray content = "<data>" + QByteArray("<item>a &e; b</item>\n").repeated(kSize / 21) + "</data>\n";
    const struct {
        const char* what;
        QByteArray bytes;
        bool atTheHead;
        double mostAdded;  // bytes
    } cases[] = {
        {"an entity declared", "<?xml version=\"1.0\"?>\n" + declaration + "]>\n" + content, true, 4 << 20},
        // The file is read, and its subset's comment of 2 MB collected as a parse collects it.
        {"an entity declared before a long subset",
         "<?xml version=\"1.0\"?>\n" + declaration + "<!-- " + QByteArray(2 << 20, 'c') + " -->]>\n" + content,
         false, 1.5 * kSize},
    };
    for (const auto& c : cases) {
        const QString path = scratch.Path("data.xml");
        test::WriteBytes(path, c.bytes);
        bool story = true;
        const double added = test::PeakBytesAdded([&] { story = IsStoryFile(path); });
        EXPECT_FALSE(story) << c.what;
        if (c.atTheHead) {
            // Reading the content took over 100 ms at this size; the head takes a fraction of one.
            const double ms = test::QuickestMilliseconds([&] { story = IsStoryFile(path); }, 3);
            EXPECT_LT(ms, 20) << c.what;
        }
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(added, c.mostAdded) << c.what << ": " << added / (1 << 20) << " MB added";
#endif
    }
}

// A foreign file is refused from its head whatever the question of its encoding: a UTF-8 mark before a
// declaration of another encoding, which only the whole file answers, or a declaration longer than the
// head's first 4 KB. Its root's start tag reads alike either way, and decides; the check costs what
// it costs on the same file without the question.
TEST(StoryFileCheck, RefusesAForeignFileAtItsHeadWhateverItsEncodingQuestion) {
    ScratchDir scratch;
    SetUpAllocator();  // as the program runs
    constexpr qsizetype kSize = 64 << 20;
    // ASCII up to its last item, which holds a Latin-1 letter: no UTF-8 throughout.
    const QByteArray data = "\n<data>" + QByteArray("<item>a b c</item>\n").repeated(kSize / 19) +
                            "<item>caf\xE9</item></data>\n";
    const auto declared = [](const QByteArray& encoding, qsizetype blanks = 1) {
        return "<?xml version=\"1.0\"" + QByteArray(blanks, ' ') + "encoding=\"" + encoding + "\"?>";
    };
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        QByteArray faulty;
        QByteArray sound;
    } cases[] = {
        {"a mark and a Latin-1 declaration", mark + declared("ISO-8859-1") + data, declared("ISO-8859-1") + data},
        {"a mark and a UTF-16 declaration", mark + declared("UTF-16") + data, mark + declared("UTF-8") + data},
        {"a declaration of 5,000 blanks", declared("ISO-8859-1", 5000) + data, declared("ISO-8859-1") + data},
        {"a mark and a Latin-1 declaration of 5,000 blanks", mark + declared("ISO-8859-1", 5000) + data,
         declared("ISO-8859-1") + data},
    };
    for (const auto& c : cases) {
        const QString faulty = scratch.Path("faulty.xml");
        const QString sound = scratch.Path("sound.xml");
        test::WriteBytes(faulty, c.faulty);
        test::WriteBytes(sound, c.sound);
        EXPECT_FALSE(IsStoryFile(faulty)) << c.what;
        EXPECT_FALSE(IsStoryFile(sound)) << c.what;
        const test::Cost faultyCost = test::CostOf([&] { IsStoryFile(faulty); });
        const test::Cost soundCost = test::CostOf([&] { IsStoryFile(sound); });
        EXPECT_TRUE(test::TakesAboutTheTimeOf(faultyCost, soundCost))
            << c.what << ": " << faultyCost << " against " << soundCost;
        EXPECT_TRUE(test::HoldsAboutTheMemoryOf(faultyCost, soundCost))
            << c.what << ": " << faultyCost << " against " << soundCost;
    }
}

}  // namespace
}  // namespace qb
