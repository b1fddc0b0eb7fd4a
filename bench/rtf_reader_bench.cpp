// The RTF reader over dense raw Japanese text in Shift-JIS, where many characters' trail byte is
// "}" (マ is 0x83 0x7D): many small groups, one long group, hidden text, a header destination and
// a copy cut short.
// Each benchmark reports the characters it read, labelled where they are not all of them, and how
// far the process's resident memory rose at its peak while it read (Linux resets the peak for it).

#include <benchmark/benchmark.h>
#include <QFile>
#include <QFont>

#include "platform/rtf/rtf_parser.h"

namespace {

constexpr int kCharacters = 100000;
const QByteArray kMa("\x83\x7d");  // マ
const QByteArray kMansion("\x83\x7d\x83\x93\x83\x56\x83\x87\x83\x93");  // マンション

QByteArray Document(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f5\\fnil\\fcharset128 MS Mincho;}}\\pard\\plain " +
           body + "\\par After\\par}";
}

// The process's resident memory now, or at its peak since the last ResetPeak, in KiB.
long StatusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Reads the document again and again; `shown` is how many characters it must show.
void ReadRepeatedly(benchmark::State& state, const QByteArray& rtf, qsizetype shown) {
    const QFont font(QStringLiteral("Arial"), 10);
    ResetPeak();
    const long before = StatusKilobytes("VmRSS");
    qsizetype characters = 0;
    for (auto _ : state) {
        const qb::RtfParseResult result = qb::ParseRtf(rtf, font);
        characters = 0;
        if (result.content) {
            for (const qb::RtfParagraph& paragraph : result.content->paragraphs)
                for (const qb::RtfRun& run : paragraph.runs) characters += run.text.size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["peak RSS rise MiB"] = static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
    state.SetBytesProcessed(state.iterations() * rtf.size());
    if (characters != shown) state.SetLabel("MISREAD: " + std::to_string(shown) + " characters expected");
}

// 100,000 groups {\f5 マンション}.
void BM_ParseRtfManyGroups(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    ReadRepeatedly(state, Document(("{\\f5 " + kMansion + "}").repeated(groups)), qsizetype(groups) * 5 + 5);
}
BENCHMARK(BM_ParseRtfManyGroups)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

// One group of 100,000 マ.
void BM_ParseRtfOneLongGroup(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    ReadRepeatedly(state, Document("{\\f5 " + kMa.repeated(length) + "}"), qsizetype(length) + 5);
}
BENCHMARK(BM_ParseRtfOneLongGroup)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

// 100,000 マ in hidden text, which shows none of them.
void BM_ParseRtfHiddenText(benchmark::State& state) {
    ReadRepeatedly(state, Document("{\\v\\f5 " + kMa.repeated(static_cast<int>(state.range(0))) + "}"), 5);
}
BENCHMARK(BM_ParseRtfHiddenText)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

// 100,000 マ in a header, a destination whose text is no part of the body.
void BM_ParseRtfHeader(benchmark::State& state) {
    ReadRepeatedly(state, Document("{\\header\\f5 " + kMa.repeated(static_cast<int>(state.range(0))) + "}"), 5);
}
BENCHMARK(BM_ParseRtfHeader)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

// Hidden text of 100,000 マ, bold and not in turn every two of them.
void BM_ParseRtfHiddenFormattedText(benchmark::State& state) {
    const int pairs = static_cast<int>(state.range(0)) / 2;
    ReadRepeatedly(state, Document("{\\v\\f5 " + ("\\b " + kMa + "\\b0 " + kMa).repeated(pairs) + "}"), 5);
}
BENCHMARK(BM_ParseRtfHiddenFormattedText)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

// A copy cut short in the midst of 100,000 マンション inside 900 groups: where no "}" closes the
// document, every "}" after a lead byte is a choice the reader weighs.
void BM_ParseRtfCutShortInDeepGroups(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0)) / 5;
    const QByteArray rtf = "{\\rtf1\\ansicpg932 " + QByteArray("{\\b ").repeated(900) + kMansion.repeated(words);
    ReadRepeatedly(state, rtf, qsizetype(words) * 5);
}
BENCHMARK(BM_ParseRtfCutShortInDeepGroups)->Arg(kCharacters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
