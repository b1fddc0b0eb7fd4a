#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <memory>
#include <random>

#include "platform/rtf/rtf_parser.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "rtf_test_helpers.h"
#include "support/growth_timing.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::NewDocument;

const char* const kFixtures[] = {"rtf/wordpad_council.rtf", "rtf/word_report.rtf", "rtf/writer_letter.rtf",
                                 "rtf/code_pages.rtf", "rtf/bullets_and_lists.rtf", "rtf/raw_shift_jis.rtf"};

// Pieces that stress the reader's bounds when dropped anywhere into a document.
const QByteArray kHostilePieces[] = {
    "\\fs99999999999999999999", "\\u-2147483649?", "\\uc2147483647", "\\bin2147483647 ",
    "\\cf4294967296", "\\highlight-5", "\\up999999999", "\\dn-7", "\\'", "\\'g", "\\",
    "{\\*", "{\\colortbl", "{\\fonttbl{\\f99999999999", "\\par\\par\\par", "\x0b", QByteArray("\0\x01\xff", 3),
    "\\*", "\\*\\b", "\\ansicpg932", "\\ansicpg-1", "\\ansicpg2147483647", "\\fcharset128", "\\cpg1258", "\\'82",
    "\\'81\\'", "\\u-10179?", "\\u-8704?", "\\mac", "\\f1", "\x95", "\\fcharset136",
};

// One random change of the kind a damaged file shows.
void Mutate(QByteArray& rtf, std::mt19937& random) {
    auto position = [&] { return rtf.isEmpty() ? 0 : int(random() % (rtf.size() + 1)); };
    switch (random() % 6) {
    case 0:  // byte flips
        for (int i = 0, n = 1 + int(random() % 8); i < n && !rtf.isEmpty(); ++i) {
            rtf[int(random() % rtf.size())] = char(random() % 256);
        }
        break;
    case 1: rtf.truncate(position()); break;
    case 2: rtf.insert(position(), QByteArray(1 + int(random() % 4), random() % 2 ? '{' : '}')); break;
    case 3: rtf.insert(position(), kHostilePieces[random() % std::size(kHostilePieces)]); break;
    case 4: rtf.insert(position(), QByteArray(1000 + int(random() % 2000), '{')); break;  // deep nesting
    case 5: rtf.remove(position(), int(random() % 64)); break;
    }
}

// The reader takes damaged documents without crashing or hanging; what it reads, the writer
// writes and the reader reads again.
TEST(RtfRobustness, FiveThousandDamagedDocumentsAreReadOrRefused) {
    std::vector<QByteArray> fixtures;
    for (const char* name : kFixtures) fixtures.push_back(test::ReadBytes(test::FixturePath(name)));
    std::mt19937 random(20240601);
    auto document = NewDocument();
    auto target = NewDocument();
    QElapsedTimer timer;
    timer.start();
    int refused = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray rtf = fixtures[size_t(i) % fixtures.size()];
        for (int m = 0, n = 1 + int(random() % 4); m < n; ++m) Mutate(rtf, random);

        const RtfReadResult result = ReadRtfDocument(*document, rtf);
        if (!result.ok) {
            ++refused;
            EXPECT_FALSE(result.error.isEmpty());
            continue;
        }
        const QByteArray written = WriteRtf(*document);
        ASSERT_TRUE(ReadRtfDocument(*target, written).ok);
        ASSERT_EQ(WriteRtf(*target), written) << "mutation " << i;

        QTextCursor cursor(target.get());
        cursor.setPosition(int(random() % target->characterCount()));
        ASSERT_TRUE(InsertRtf(cursor, rtf).ok);
    }
    std::printf("5,000 damaged documents in %lld ms, %d refused\n", timer.elapsed(), refused);
}

// A document as a word processor writes it, `bytes` long: prose in paragraphs, a word in bold or
// italics now and then, accented letters as hex escapes. Each hostile document is timed against
// one of its size.
QByteArray OrdinaryDocument(qsizetype bytes) {
    const QByteArray paragraph =
        "Le conseil a vot\\'e9 le {\\b budget} de la ville \\'e0 l'aube, {\\i sans d\\'e9bat}.\\par\r\n";
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    rtf += paragraph.repeated(std::max<qsizetype>(0, (bytes - rtf.size() - 1) / paragraph.size()));
    rtf += QByteArray(std::max<qsizetype>(0, bytes - rtf.size() - 1), 'x');
    return rtf + '}';
}

// A hostile document costs a few times what an ordinary one of its size costs: it holds more runs,
// paragraphs or escapes for its bytes, each read once. Work that looks again over what was read for
// each of its hundred thousand pieces costs hundreds of times as much. Both are timed in this
// thread's processor time, the quickest of a few runs, so that a busy machine slows both alike;
// below the floor the timer's grain decides a ratio, not the reader.
constexpr double kTimesOrdinary = 12.0;
constexpr double kFloorMs = 20.0;

TEST(RtfRobustness, HostileStructuresStayBounded) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const QByteArray deep = QByteArray(200000, '{');
    const std::vector<Case> cases = {
        {"groups nested far beyond the limit are ignored", "{\\rtf1 a" + deep + "hidden" + QByteArray(200000, '}') + "b}",
         "ab"},
        {"unclosed deep nesting", "{\\rtf1 a" + deep + "x", "a"},
        {"binary data longer than the file", "{\\rtf1 a\\bin2147483647 xyz}", "a"},
        {"a fallback count larger than the file", "{\\rtf1\\uc2147483647\\u233 abc}", QString::fromUtf16(u"\u00e9")},
        {"a control word a megabyte long", "{a\\" + QByteArray(1 << 20, 'x') + " b}", "ab"},
        {"a number a megabyte long", "{a\\fs" + QByteArray(1 << 20, '9') + " b}", "ab"},
        {"fifty thousand paragraph breaks", "{a" + QByteArray("\\par ").repeated(50000) + "b}",
         "a" + QString(50000, '\n') + "b"},
        {"a format change at every character", "{" + QByteArray("\\b x\\b0 y").repeated(100000) + "}",
         QString("xy").repeated(100000)},
        {"a hundred thousand lead bytes without trail bytes", "{\\rtf1\\ansicpg932 " + QByteArray("\\'82 ").repeated(100000) + "}",
         QString::fromUtf16(u"\ufffd ").repeated(100000)},
        {"a hundred thousand raw double-byte characters whose trail bytes are \\, { and }",
         "{\\rtf1\\ansicpg932 " + QByteArray("\x95\x5c\x84\x7b\x84\x7d").repeated(100000) + "}",
         QString::fromUtf16(u"\u8868\u043a\u043c").repeated(100000)},
        {"a hundred thousand raw lead bytes, each alone before the end of its group",
         "{\\rtf1\\ansicpg932 " + QByteArray("{\x95}").repeated(100000) + "}", QString(100000, QChar(0xfffd))},
        {"a hundred thousand lone bytes in a symbol font of a double-byte character set",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset128 OpenSymbol;}}" + QByteArray("\\'96 ").repeated(100000) + "}",
         QString::fromUtf16(u"\u2013 ").repeated(100000)},
        {"twenty thousand raw characters whose trail byte is } inside 900 groups left open",
         "{\\rtf1\\ansicpg932 " + QByteArray("{\\b ").repeated(900) + QByteArray("\x83\x7d\x83\x93").repeated(20000),
         QString::fromUtf16(u"\u30de\u30f3").repeated(20000)},
        {"the same, a group of one letter after each",
         "{\\rtf1\\ansicpg932 " + QByteArray("{\\b ").repeated(900) + QByteArray("\x83\x7d\x83\x93{\\i x}").repeated(20000),
         QString::fromUtf16(u"\u30de\u30f3x").repeated(20000)},
        {"the code page switched at every character",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset128 J;}{\\f1\\fcharset204 R;}}" +
             QByteArray("\\f0\\'82\\'a0\\f1\\'e4").repeated(50000) + "}",
         QString::fromUtf16(u"\u3042\u0434").repeated(50000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = NewDocument();
        ASSERT_TRUE(ReadRtfDocument(*document, c.rtf).ok);
        EXPECT_EQ(document->toPlainText(), c.text);

        const QByteArray ordinary = OrdinaryDocument(c.rtf.size());
        ASSERT_TRUE(ReadRtfDocument(*document, ordinary).ok);
        const double hostileMs = test::QuickestMilliseconds([&] { ReadRtfDocument(*document, c.rtf); }, 3);
        const double ordinaryMs = test::QuickestMilliseconds([&] { ReadRtfDocument(*document, ordinary); }, 3);
        std::printf("%s: %.0f ms, %.0f ms for an ordinary document of %lld bytes (x%.1f)\n", c.name, hostileMs,
                    ordinaryMs, static_cast<long long>(c.rtf.size()), hostileMs / std::max(ordinaryMs, 1e-9));
        EXPECT_LT(hostileMs, kTimesOrdinary * std::max(ordinaryMs, kFloorMs))
            << hostileMs << " ms against " << ordinaryMs << " ms for an ordinary document of its size";
    }
}

// What a reading keeps of a hundred thousand stray lead bytes is let go without going as deep as
// they are many: the reading runs on a thread of a small stack.
TEST(RtfRobustness, AHundredThousandStrayBytesReadOnASmallStack) {
    const QByteArray rtf = "{\\rtf1\\ansicpg932 " + QByteArray("{\x95}").repeated(100000) + "}";
    QString text;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        const RtfParseResult result = ParseRtf(rtf, QFont(QStringLiteral("Arial"), 10));
        if (result.content && !result.content->paragraphs.empty())
            for (const RtfRun& run : result.content->paragraphs.front().runs) text += run.text;
    }));
    thread->setStackSize(1024 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait());
    EXPECT_EQ(text, QString(100000, QChar(0xfffd)));
}

}  // namespace
}  // namespace qb
