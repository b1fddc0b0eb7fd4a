#pragma once

// Files whose faults libxml2 reports by the hundred thousand, each beside the same file without the
// fault, and what a reader costs on each: a reader's time and memory stay near the sound file's.

#include <QByteArray>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "growth_timing.h"
#include "peak_memory.h"

namespace qb::test {

// A story's frame around the faults, in its main part.
inline constexpr char kStoryOpen[] = "<Story AppName=\"Quillbox\"><Body><TextBox6>";
inline constexpr char kStoryClose[] = "</TextBox6></Body></Story>\n";

struct FaultyAndSound {
    QByteArray faulty;
    QByteArray sound;
};

// `open`, then `count` references to an entity declared nowhere, then `close`, under an external
// document type named after `root` that the parse never reads: libxml2 reports each reference (and,
// past ten thousand, an entity loop at each). The sound file refers to "&lt;" instead.
inline FaultyAndSound UndeclaredEntities(const QByteArray& root, const QByteArray& open, const QByteArray& close,
                                         int count) {
    const QByteArray head = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " SYSTEM \"" + root.toLower() + ".dtd\">\n";
    return {head + open + QByteArray("&u;").repeated(count) + close,
            head + open + QByteArray("&lt;").repeated(count) + close};
}

// `open`, then `count` empty elements whose prefix is declared nowhere (`<a:x/>`), then `close`: a
// namespace error for each, which leaves the document well-formed. The sound file has no prefix.
inline FaultyAndSound UndeclaredPrefixes(const QByteArray& open, const QByteArray& close, int count) {
    const QByteArray head = "<?xml version=\"1.0\"?>\n";
    return {head + open + QByteArray("<a:x/>").repeated(count) + close,
            head + open + QByteArray("<x/>").repeated(count) + close};
}

// tests/fixtures/xml/self_referring_entities.xml, given as `fixture`: nine entities nested in an
// attribute's value, two of them referring to themselves, the innermost to one declared nowhere, 500
// bytes that libxml2 answers with over 200,000 messages when it reads on past the first fatal one.
// The sound file declares the same and refers to none.
inline FaultyAndSound SelfReferringEntities(const QByteArray& fixture) {
    QByteArray sound = fixture;
    return {fixture, sound.replace("a=\"&e0;\"", "a=\"t\"")};
}

// A file that does not parse, written on one line as machine-written XML often is, beside the same
// file with a line break after each `lineEnd`: what a reader shows of its error, and what that costs,
// is the same for both.
inline FaultyAndSound OnOneLineAndWithLineBreaks(const QByteArray& oneLine, const QByteArray& lineEnd) {
    QByteArray withLineBreaks = oneLine;
    return {oneLine, withLineBreaks.replace(lineEnd, lineEnd + "\n")};
}

// A NewsML item of about `size` bytes on one line, cut short in the middle of its text.
inline QByteArray NewsItemCutShort(qsizetype size) {
    const QByteArray paragraph = "<p>Les d\xC3\xA9put\xC3\xA9s ont vot\xC3\xA9 le budget \xC3\xA0 l'aube.</p>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NewsML><NewsEnvelope><DateAndTime>20240612T100000+0200"
           "</DateAndTime></NewsEnvelope><NewsItem><NewsComponent><NewsLines><HeadLine>Budget</HeadLine></NewsLines>"
           "<ContentItem><DataContent><nitf><body><body.content>" +
           paragraph.repeated(size / paragraph.size()) + "<p>Les d\xC3\xA9";
}

// A story of about `size` bytes on one line, its text full of references to an entity declared
// nowhere, as in UndeclaredEntities.
inline QByteArray StoryOfUndeclaredReferences(qsizetype size) {
    return "<?xml version=\"1.0\"?><!DOCTYPE Story SYSTEM \"story.dtd\">" + QByteArray(kStoryOpen) +
           QByteArray("&u;").repeated(size / 3) + kStoryClose;
}

// What some work costs: the memory its first run added at its peak and, when timed, the quickest of
// a few runs in this thread's processor time.
struct Cost {
    double ms = 0;
    double bytes = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Cost& c) {
    return out << c.ms << " ms, " << c.bytes / (1 << 20) << " MB";
}

template <class Work>
Cost CostOf(Work work, bool timed = true) {
    Cost cost;
    cost.bytes = PeakBytesAdded(work);
    if (timed)
        cost.ms = QuickestMilliseconds(work, 3);
    return cost;
}

// The faulty file costs about what the sound one does. Three times its time leaves room for a busy
// machine, not for a reader that reads on past a fatal fault or keeps every message. Asked of files
// that are refused: one that is taken is read to its end, and libxml2 formats each of its messages
// before any handler sees it, a time no reader of ours can save.
inline bool TakesAboutTheTimeOf(const Cost& faulty, const Cost& sound) {
#if defined(__SANITIZE_ADDRESS__)  // it slows the formatting of a message far more than a parse: no measure of ours
    (void)faulty, (void)sound;
    return true;
#else
    constexpr double kFloorMs = 20;
    return faulty.ms < 3 * std::max(sound.ms, kFloorMs);
#endif
}

// A quarter more than its memory and a few megabytes: libxml2's own copies of each message, made and
// freed between the tree's nodes, leave the heap that much more spread; a message kept for each
// fault takes several times the file.
inline bool HoldsAboutTheMemoryOf(const Cost& faulty, const Cost& sound) {
#if defined(__SANITIZE_ADDRESS__)  // its allocator pads and holds back every block: not the program's measure
    (void)faulty, (void)sound;
    return true;
#else
    constexpr double kSlackBytes = 6 << 20;
    return faulty.bytes < 1.25 * sound.bytes + kSlackBytes;
#endif
}

// What an answer keeps once its reading is over, against its twin's: a megabyte or two of pages, not
// a copy of the file.
inline bool KeepsAboutWhatItsTwinKeeps(double faultyHeld, double soundHeld) {
#if defined(__SANITIZE_ADDRESS__)  // its allocator pads and holds back every block: not the program's measure
    (void)faultyHeld, (void)soundHeld;
    return true;
#else
    constexpr double kSlackBytes = 2 << 20;
    return faultyHeld < soundHeld + kSlackBytes;
#endif
}

// Reading the faulty file costs what reading the sound one costs: the time, the memory at the peak
// and what the answer still holds afterwards. `read(faulty)` reads one of them and returns what its
// reader answers.
template <class Read>
::testing::AssertionResult ReadsAtTheCostOfTheSoundFile(Read read) {
    const Cost faulty = CostOf([&] { read(true); });
    const Cost sound = CostOf([&] { read(false); });
    const double faultyHeld = HeldBytesAdded([&] { return read(true); });
    const double soundHeld = HeldBytesAdded([&] { return read(false); });
    if (TakesAboutTheTimeOf(faulty, sound) && HoldsAboutTheMemoryOf(faulty, sound) &&
        KeepsAboutWhatItsTwinKeeps(faultyHeld, soundHeld))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faulty << " against " << sound << "; " << faultyHeld / (1 << 20)
                                         << " MB kept against " << soundHeld / (1 << 20) << " MB";
}

}  // namespace qb::test
