#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <iostream>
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

// Each hostile shape is read at a size n and at eight times n: a reader that reads each piece once
// pays about eight times as much for the larger, one that looks again over what was read for each
// piece about sixty-four times. The shape is its own twin, so that neither a busy machine nor a
// sanitizer build, which slow both sizes alike, can move a run across the bound, and no shape is
// held to what another kind of document costs.

TEST(RtfRobustness, HostileStructuresStayBounded) {
    struct Case {
        const char* name;
        std::function<QByteArray(qsizetype)> rtf;   // the shape at size n
        std::function<QString(qsizetype)> text;     // what it reads at that size
        qsizetype n;                                // the size its text is checked at
    };
    const auto repeated = [](const char* piece, qsizetype n) { return QByteArray(piece).repeated(n); };
    const auto utf16 = [](const char16_t* text, qsizetype n) { return QString::fromUtf16(text).repeated(n); };
    const std::vector<Case> cases = {
        {"groups nested far beyond the limit are ignored",
         [](qsizetype n) { return "{\\rtf1 a" + QByteArray(n, '{') + "hidden" + QByteArray(n, '}') + "b}"; },
         [](qsizetype) { return QStringLiteral("ab"); }, 200000},
        {"unclosed deep nesting", [](qsizetype n) { return "{\\rtf1 a" + QByteArray(n, '{') + "x"; },
         [](qsizetype) { return QStringLiteral("a"); }, 200000},
        {"binary data longer than the file",
         [](qsizetype n) { return "{\\rtf1 a\\bin2147483647 " + QByteArray(n, 'x') + "}"; },
         [](qsizetype) { return QStringLiteral("a"); }, 100000},
        {"a fallback count larger than the file",
         [&](qsizetype n) { return "{\\rtf1" + repeated("{\\uc2147483647\\u233 abc}", n) + "}"; },
         [&](qsizetype n) { return utf16(u"\u00e9", n); }, 100000},
        {"a control word as long as the file", [](qsizetype n) { return "{a\\" + QByteArray(n, 'x') + " b}"; },
         [](qsizetype) { return QStringLiteral("ab"); }, 1 << 20},
        {"a number as long as the file", [](qsizetype n) { return "{a\\fs" + QByteArray(n, '9') + " b}"; },
         [](qsizetype) { return QStringLiteral("ab"); }, 1 << 20},
        {"paragraph breaks", [&](qsizetype n) { return "{a" + repeated("\\par ", n) + "b}"; },
         [](qsizetype n) { return "a" + QString(n, '\n') + "b"; }, 50000},
        {"a format change at every character", [&](qsizetype n) { return "{" + repeated("\\b x\\b0 y", n) + "}"; },
         [](qsizetype n) { return QStringLiteral("xy").repeated(n); }, 100000},
        {"lead bytes without trail bytes",
         [&](qsizetype n) { return "{\\rtf1\\ansicpg932 " + repeated("\\'82 ", n) + "}"; },
         [&](qsizetype n) { return utf16(u"\ufffd ", n); }, 100000},
        {"raw double-byte characters whose trail bytes are \\, { and }",
         [&](qsizetype n) { return "{\\rtf1\\ansicpg932 " + repeated("\x95\x5c\x84\x7b\x84\x7d", n) + "}"; },
         [&](qsizetype n) { return utf16(u"\u8868\u043a\u043c", n); }, 100000},
        {"raw lead bytes, each alone before the end of its group",
         [&](qsizetype n) { return "{\\rtf1\\ansicpg932 " + repeated("{\x95}", n) + "}"; },
         [](qsizetype n) { return QString(n, QChar(0xfffd)); }, 100000},
        {"lone bytes in a symbol font of a double-byte character set",
         [&](qsizetype n) {
             return "{\\rtf1{\\fonttbl{\\f0\\fcharset128 OpenSymbol;}}" + repeated("\\'96 ", n) + "}";
         },
         [&](qsizetype n) { return utf16(u"\u2013 ", n); }, 100000},
        {"raw characters whose trail byte is } inside 900 groups left open",
         [&](qsizetype n) { return "{\\rtf1\\ansicpg932 " + repeated("{\\b ", 900) + repeated("\x83\x7d\x83\x93", n); },
         [&](qsizetype n) { return utf16(u"\u30de\u30f3", n); }, 20000},
        {"the same, a group of one letter after each",
         [&](qsizetype n) {
             return "{\\rtf1\\ansicpg932 " + repeated("{\\b ", 900) + repeated("\x83\x7d\x83\x93{\\i x}", n);
         },
         [&](qsizetype n) { return utf16(u"\u30de\u30f3x", n); }, 20000},
        {"the code page switched at every character",
         [&](qsizetype n) {
             return "{\\rtf1{\\fonttbl{\\f0\\fcharset128 J;}{\\f1\\fcharset204 R;}}" +
                    repeated("\\f0\\'82\\'a0\\f1\\'e4", n) + "}";
         },
         [&](qsizetype n) { return utf16(u"\u3042\u0434", n); }, 50000},
    };
    const auto document = NewDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReadRtfDocument(*document, c.rtf(c.n)).ok);
        EXPECT_EQ(document->toPlainText(), c.text(c.n));

        const test::Growth growth = test::MeasureEightfold(
            [&](long long n) {
                const QByteArray rtf = c.rtf(n);
                return test::QuickestMilliseconds([&] { ReadRtfDocument(*document, rtf); }, 3);
            },
            1000, test::kGrowthFloorMs, c.n);
        std::cout << c.name << ": " << growth << '\n';
        // A shape read under the floor at the size its text is checked at costs next to nothing.
        EXPECT_TRUE(growth.once < test::kGrowthFloorMs || test::GrowsLinearly(growth)) << growth;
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
