// Opening a story into the shown main window, as the user does it: the program started on the
// demonstration folder, its window shown on the story view, then LoadStoryXML of a long story
// (seven parts with a change of formatting every 40 characters, 100 notes, 20 images) and the
// events that follow it. A first opening starts from an empty window; a second opens the story
// again over itself. Each size is set beside libxml2 parsing the same file in this process, as
// `xmllint --noout` does, and beside the floor under it: libxml2 and Qt alone putting the same
// file's text and formats into seven plain QTextEdits of a shown window (plain_qt_story.h), whole
// by two plain ways (documents filled apart, then set into the edits; runs inserted straight into
// the shown documents), and the first way in its three steps (parse, insertion into documents no
// edit shows, layout and first paint).
//
// Goals: at most 4 times the parse at every size from 50,000 to 3,200,000 characters; 4 times the
// text at most 4.5 times the time; a second opening at most 1.2 times a first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "platform/memory/allocator_settings.h"
#include "story/new_story.h"
#include "long_story.h"
#include "plain_qt_story.h"
#include "quickest_run_reporter.h"
#include "started_window.h"
#include "story/story_save.h"
#include "story/story_services.h"
#include "xml_parse_reference.h"

namespace {

constexpr std::initializer_list<int> kSizes = {50000, 200000, 800000, 3200000};

std::map<int, QString>& StoryFiles() {
    static std::map<int, QString> files;
    return files;
}

started_window::StartedWindow* theStarted = nullptr;

bool Open(const QString& path) {
    qb::gOpenStoryPath = path;
    qb::LoadStoryXML();
    QApplication::processEvents();
    return theStarted->window().TextBox[6]->TextLength() > 0;
}

void BM_OpenStory(benchmark::State& state) {
    const QString path = StoryFiles()[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        qb::InitializeStory();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!Open(path))
            state.SkipWithError("the story was not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenStoryAgain(benchmark::State& state) {
    const QString path = StoryFiles()[static_cast<int>(state.range(0))];
    qb::InitializeStory();
    Open(path);
    for (auto _ : state) {
        if (!Open(path))
            state.SkipWithError("the story was not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : kSizes)
        benchmark->Arg(size);
    benchmark->MinTime(0.3)->Repetitions(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_OpenStory)->Apply(Sizes);
BENCHMARK(BM_OpenStoryAgain)->Apply(Sizes);

// The plain window stands where the started one does, made when first needed: the program's
// openings run without it.
std::unique_ptr<plain_qt_story::PlainWindow> thePlain;

plain_qt_story::PlainWindow& Plain() {
    if (!thePlain) {
        qb::frmQuillbox& window = theStarted->window();
        std::array<QTextEdit*, plain_qt_story::kParts> parts{};
        for (int part = 0; part < plain_qt_story::kParts; ++part)
            parts[part] = window.TextBox[part];
        thePlain = std::make_unique<plain_qt_story::PlainWindow>(window, parts);
    }
    return *thePlain;
}

// A whole floor, from the file to the shown window, starting from empty edits like a first
// opening; `fill` puts the parsed story into the window, the events that follow lay it out and
// paint it.
template <typename Fill>
void PlainOpening(benchmark::State& state, Fill fill) {
    const QString path = StoryFiles()[static_cast<int>(state.range(0))];
    plain_qt_story::PlainWindow& plain = Plain();
    for (auto _ : state) {
        state.PauseTiming();
        plain.Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        fill(plain, plain_qt_story::Parse(path).get());
        QApplication::processEvents();
        if (!plain.ShowsText())
            state.SkipWithError("the story was not shown");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The parts filled into documents apart, then set into the edits.
void BM_PlainQtOpen(benchmark::State& state) {
    PlainOpening(state, [](plain_qt_story::PlainWindow& plain, xmlDocPtr story) {
        plain.Show(plain_qt_story::FillParts(story, plain.fonts()));
    });
}

// The other plain way: the runs inserted straight into the shown documents.
void BM_PlainQtOpenInPlace(benchmark::State& state) {
    PlainOpening(state, [](plain_qt_story::PlainWindow& plain, xmlDocPtr story) { plain.FillInPlace(story); });
}

// The second step of the first way alone: the parsed file's runs into documents no edit shows.
void BM_PlainQtInsert(benchmark::State& state) {
    const plain_qt_story::XmlDocument story = plain_qt_story::Parse(StoryFiles()[static_cast<int>(state.range(0))]);
    const std::array<QFont, plain_qt_story::kParts> fonts = Plain().fonts();
    for (auto _ : state) {
        plain_qt_story::Parts parts = plain_qt_story::FillParts(story.get(), fonts);
        state.PauseTiming();
        parts = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Its third step alone: filled documents into the shown edits, then the events that lay them out
// and paint them.
void BM_PlainQtShow(benchmark::State& state) {
    const plain_qt_story::XmlDocument story = plain_qt_story::Parse(StoryFiles()[static_cast<int>(state.range(0))]);
    plain_qt_story::PlainWindow& plain = Plain();
    for (auto _ : state) {
        state.PauseTiming();
        plain.Clear();
        QApplication::processEvents();
        plain_qt_story::Parts parts = plain_qt_story::FillParts(story.get(), plain.fonts());
        state.ResumeTiming();
        plain.Show(std::move(parts));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainQtOpen)->Apply(Sizes);
BENCHMARK(BM_PlainQtOpenInPlace)->Apply(Sizes);
BENCHMARK(BM_PlainQtInsert)->Apply(Sizes);
BENCHMARK(BM_PlainQtShow)->Apply(Sizes);

// The parse of the story of that size by the clock, measured once for every table.
double ParseTimeOf(int size, QuickestRunReporter::Clock clock) {
    static std::map<std::pair<int, QuickestRunReporter::Clock>, double> known;
    const auto key = std::make_pair(size, clock);
    if (!known.contains(key)) {
        const auto parseClock =
            clock == QuickestRunReporter::Clock::Real ? xml_reference::Clock::Real : xml_reference::Clock::Processor;
        known[key] = xml_reference::ParseTime(StoryFiles()[size], parseClock).value_or(0);
    }
    return known.at(key);
}

// One table per clock: real time, then the processor time of this thread (the figure least
// disturbed by other work on a shared machine), each beside a parse timed by the same clock.
void PrintFigures(const QuickestRunReporter& reporter, QuickestRunReporter::Clock clock) {
    const auto first = reporter.TimesOf("BM_OpenStory", clock);
    const auto again = reporter.TimesOf("BM_OpenStoryAgain", clock);
    std::printf("\n%s\n%10s %10s %10s %8s %10s %10s %8s\n", QuickestRunReporter::ClockName(clock),
                "characters", "open ms", "parse ms", "ratio", "4x text", "again ms", "again/1st");
    double previous = 0;
    for (const int size : kSizes) {
        const std::string key = std::to_string(size);
        if (!first.contains(key))
            continue;
        const double open = first.at(key);
        const double parse = ParseTimeOf(size, clock);
        const double second = again.contains(key) ? again.at(key) : 0;
        std::printf("%10d %10.1f %10.2f %8.2f %10.2f %10.1f %8.2f\n", size, open, parse, parse > 0 ? open / parse : 0,
                    previous > 0 ? open / previous : 0, second, second / open);
        previous = open;
    }
}

// The floor, the cheaper of its two plain ways, beside the parse and the program; then the steps
// of the first way (parse, insert, show) each beside the parse: a step that alone passes 4 times
// the parse stands between the program and its goal whatever the program does.
void PrintFloor(const QuickestRunReporter& reporter, QuickestRunReporter::Clock clock) {
    const auto open = reporter.TimesOf("BM_OpenStory", clock);
    const auto apart = reporter.TimesOf("BM_PlainQtOpen", clock);
    const auto inPlace = reporter.TimesOf("BM_PlainQtOpenInPlace", clock);
    const auto insert = reporter.TimesOf("BM_PlainQtInsert", clock);
    const auto show = reporter.TimesOf("BM_PlainQtShow", clock);
    const auto at = [](const QuickestRunReporter::Times& times, const std::string& key) {
        return times.contains(key) ? times.at(key) : 0.0;
    };
    const auto ratio = [](double part, double whole) { return whole > 0 ? part / whole : 0.0; };
    std::printf("\nPlain Qt floor (libxml2 + QTextEdit), %s\n%10s %10s %10s %10s %8s %8s %10s %8s %10s %8s\n",
                QuickestRunReporter::ClockName(clock), "characters", "parse ms", "setdoc ms", "inplace ms",
                "floor/pr", "open/fl", "insert ms", "ins/pr", "show ms", "show/pr");
    for (const int size : kSizes) {
        const std::string key = std::to_string(size);
        if (!apart.contains(key) && !inPlace.contains(key) && !insert.contains(key) && !show.contains(key))
            continue;
        const double parse = ParseTimeOf(size, clock);
        const double floor = apart.contains(key) && inPlace.contains(key) ? std::min(apart.at(key), inPlace.at(key))
                                                                          : at(apart, key) + at(inPlace, key);
        std::printf("%10d %10.2f %10.1f %10.1f %8.2f %8.2f %10.1f %8.2f %10.1f %8.2f\n", size, parse, at(apart, key),
                    at(inPlace, key), ratio(floor, parse), ratio(at(open, key), floor), at(insert, key),
                    ratio(at(insert, key), parse), at(show, key), ratio(at(show, key), parse));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qb::SetUpAllocator();  // as the program starts; the reference parse runs under it too
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir stories;
    StoryFiles() = long_story::WriteLongStories(stories.path(), kSizes);
    started_window::StartedWindow started;
    theStarted = &started;
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter, QuickestRunReporter::Clock::Real);
    PrintFigures(reporter, QuickestRunReporter::Clock::Processor);
    PrintFloor(reporter, QuickestRunReporter::Clock::Real);
    PrintFloor(reporter, QuickestRunReporter::Clock::Processor);
    if (const auto xmllint = xml_reference::XmllintTime(StoryFiles()[200000]))
        std::printf("xmllint --noout as a process, 200,000 characters: %.1f ms\n", *xmllint);
    std::printf("Goals: ratio at most 4; 4x the text at most 4.5 times the time; again/1st at most 1.2\n");
    if (started.asked())
        std::printf("The openings asked questions: the figures are not those of a plain opening\n");
    thePlain.reset();  // widgets go before the application
    benchmark::Shutdown();
    return 0;
}
