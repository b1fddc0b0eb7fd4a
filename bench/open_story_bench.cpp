// Opening a story into the shown main window, as the user does it: the program started on the
// demonstration folder, its window shown on the story view, then LoadStoryXML of a long story
// (seven parts with a change of formatting every 40 characters, 100 notes, 20 images) and the
// events that follow it. A first opening starts from an empty window; a second opens the story
// again over itself. Each size is set beside libxml2 parsing the same file in this process, as
// `xmllint --noout` does.
//
// Goals: at most 4 times the parse at every size from 50,000 to 3,200,000 characters; 4 times the
// text at most 4.5 times the time; a second opening at most 1.2 times a first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/memory/allocator_settings.h"
#include "story/new_story.h"
#include "long_story.h"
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

// One table per clock: real time, then the processor time of this thread (the figure least
// disturbed by other work on a shared machine), each beside a parse timed by the same clock.
void PrintFigures(const QuickestRunReporter& reporter, QuickestRunReporter::Clock clock) {
    const bool real = clock == QuickestRunReporter::Clock::Real;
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
        const double parse =
            xml_reference::ParseTime(StoryFiles()[size], real ? xml_reference::Clock::Real : xml_reference::Clock::Processor)
                .value_or(0);
        const double second = again.contains(key) ? again.at(key) : 0;
        std::printf("%10d %10.1f %10.2f %8.2f %10.2f %10.1f %8.2f\n", size, open, parse, parse > 0 ? open / parse : 0,
                    previous > 0 ? open / previous : 0, second, second / open);
        previous = open;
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
    if (const auto xmllint = xml_reference::XmllintTime(StoryFiles()[200000]))
        std::printf("xmllint --noout as a process, 200,000 characters: %.1f ms\n", *xmllint);
    std::printf("Goals: ratio at most 4; 4x the text at most 4.5 times the time; again/1st at most 1.2\n");
    if (started.asked())
        std::printf("The openings asked questions: the figures are not those of a plain opening\n");
    benchmark::Shutdown();
    return 0;
}
