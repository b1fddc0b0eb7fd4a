// Find all over a long story in the shown main window, as the user does it: the program started
// on the demonstration folder, the story opened, the search window's "Search all" for "Le" with
// match case (one occurrence in each sentence of the generated text, 3,000 and more at 200,000
// characters), then the highlight taken off again as the next search does. The same story written
// with its accents decomposed (the letter, then U+0301) is searched as well.
//
// Goals: Find all under 30 ms at 200,000 characters, in either form; 4 times the text at most 4.5
// times the time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "editor/editor_services.h"
#include "editor/frm_search.h"
#include "long_story.h"
#include "quickest_run_reporter.h"
#include "started_window.h"
#include "story/story_save.h"
#include "story/story_services.h"

namespace {

constexpr std::initializer_list<int> kSizes = {200000, 800000};

using long_story::Accents;

std::map<Accents, std::map<int, QString>>& StoryFiles() {
    static std::map<Accents, std::map<int, QString>> files;
    return files;
}

std::map<Accents, std::map<int, QString>>& Counts() {
    static std::map<Accents, std::map<int, QString>> counts;
    return counts;
}

// The story opened and the search window showing "Le", match case.
qb::frmSearch& OpenWithSearch(int size, Accents accents = Accents::Composed) {
    qb::gOpenStoryPath = StoryFiles()[accents][size];
    qb::LoadStoryXML();
    int replace = 0;
    qb::ShowSearchDialog(replace);
    qb::frmSearch& search = *qb::SearchWindow();
    search.txtSearch->setText(QStringLiteral("Le"));
    search.chkMatchCase->setChecked(true);
    QApplication::processEvents();
    return search;
}

void FindAll(benchmark::State& state, Accents accents) {
    const int size = static_cast<int>(state.range(0));
    qb::frmSearch& search = OpenWithSearch(size, accents);
    for (auto _ : state) {
        state.PauseTiming();
        qb::RemoveHighlight();
        QApplication::processEvents();
        state.ResumeTiming();
        search.cmdSearchAll_Click();
        QApplication::processEvents();
    }
    Counts()[accents][size] = search.lblSearchAll->text();
}

void BM_FindAll(benchmark::State& state) {
    FindAll(state, Accents::Composed);
}

void BM_FindAllDecomposed(benchmark::State& state) {
    FindAll(state, Accents::Decomposed);
}

void BM_TakeHighlightOff(benchmark::State& state) {
    qb::frmSearch& search = OpenWithSearch(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        search.cmdSearchAll_Click();
        QApplication::processEvents();
        state.ResumeTiming();
        qb::RemoveHighlight();
        QApplication::processEvents();
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : kSizes)
        benchmark->Arg(size);
    benchmark->MinTime(0.5)->Repetitions(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FindAll)->Apply(Sizes);
BENCHMARK(BM_FindAllDecomposed)->Apply(Sizes);
BENCHMARK(BM_TakeHighlightOff)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir stories;
    for (const Accents accents : {Accents::Composed, Accents::Decomposed})
        StoryFiles()[accents] = long_story::WriteLongStories(stories.path(), kSizes, accents);
    started_window::StartedWindow started;
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto clock : {QuickestRunReporter::Clock::Real, QuickestRunReporter::Clock::Processor}) {
        const auto composed = reporter.TimesOf("BM_FindAll", clock);
        const auto decomposed = reporter.TimesOf("BM_FindAllDecomposed", clock);
        const auto takeOff = reporter.TimesOf("BM_TakeHighlightOff", clock);
        std::printf("\n%s\n", QuickestRunReporter::ClockName(clock));
        for (const int size : kSizes) {
            const std::string key = std::to_string(size);
            if (composed.contains(key))
                std::printf("%d characters: Find all %.1f ms (%s), highlight taken off %.1f ms\n", size,
                            composed.at(key), qPrintable(Counts()[Accents::Composed][size]),
                            takeOff.contains(key) ? takeOff.at(key) : 0.0);
            if (decomposed.contains(key))
                std::printf("%d characters written decomposed: Find all %.1f ms (%s)\n", size, decomposed.at(key),
                            qPrintable(Counts()[Accents::Decomposed][size]));
            if (composed.contains(key) && decomposed.contains(key))
                std::printf("  decomposed / composed: %.2f\n", decomposed.at(key) / composed.at(key));
        }
        for (const auto& [form, times] : {std::pair{"composed", composed}, std::pair{"decomposed", decomposed}})
            if (times.contains("200000") && times.contains("800000"))
                std::printf("4x the text, %s: %.2f times the time\n", form, times.at("800000") / times.at("200000"));
    }
    std::printf("Goals: under 30 ms at 200,000 characters in either form; 4x the text at most 4.5 times the time\n");
    if (started.asked())
        std::printf("Something was asked: the figures are not those of a plain search\n");
    benchmark::Shutdown();
    return 0;
}
