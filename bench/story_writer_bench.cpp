// Saving a long story: WriteStoryXML over seven parts of generated text with a change of
// formatting every 40 characters, 100 notes and 20 images. The save must stay linear in the
// length of the story; this program prints the time of 200,000 characters (goal: under 200 ms)
// and how much longer four times the text takes (at most 5 times allowed).
//
// And a story of 3.2 million characters saved under a new name, then over its own file: the save
// reads the whole file it replaces, to know it is a whole story, and that reading costs at most
// half of what writing the story costs (at most 1.5 times as long).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "long_story.h"
#include "quickest_run_reporter.h"
#include "story/story_save.h"

namespace {

using long_story::FillStory;

void BM_WriteStoryXML(benchmark::State& state) {
    qb::ResetProgramState();
    qb::ResetPreferences();
    QTemporaryDir folder;
    auto window = std::make_unique<qb::frmQuillbox>();
    FillStory(*window, static_cast<int>(state.range(0)));
    qb::gStoryFolder = folder.path();
    qb::gStoryFileName = QStringLiteral("Story.xml");
    bool automatic = false;
    for (auto _ : state) {
        qb::gStoryModified = true;
        qb::WriteStoryXML(automatic);
        if (qb::gStoryModified)
            state.SkipWithError("the story was not saved");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteStoryXML)
    ->Arg(200000)
    ->Arg(800000)
    ->Repetitions(3)  // the ratio compares the quickest repetitions, not one noisy sample
    ->Unit(benchmark::kMillisecond);

constexpr int kLongStory = 3200000;

// Arg 0: the story saved under a name no file has; 1: saved over its own file, as a save left it.
void BM_SaveOverLongStory(benchmark::State& state) {
    const bool over = state.range(0) == 1;
    qb::ResetProgramState();
    qb::ResetPreferences();
    QTemporaryDir folder;
    auto window = std::make_unique<qb::frmQuillbox>();
    FillStory(*window, kLongStory);
    qb::gStoryFolder = folder.path();
    qb::gStoryFileName = QStringLiteral("Story.xml");
    const QString target = folder.filePath(qb::gStoryFileName);
    bool automatic = false;
    qb::gStoryModified = true;
    qb::WriteStoryXML(automatic);
    for (auto _ : state) {
        state.PauseTiming();
        if (!over)
            QFile::remove(target);
        qb::gStoryModified = true;
        state.ResumeTiming();
        qb::WriteStoryXML(automatic);
        if (qb::gStoryModified)
            state.SkipWithError("the story was not saved");
    }
}
BENCHMARK(BM_SaveOverLongStory)->Arg(0)->Arg(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_WriteStoryXML");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("200000");
    const auto large = reporter.times.find("800000");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        const double ratio = large->second / small->second;
        std::printf("Save of 200,000 characters: %.1f ms (goal under 200 ms): %s\n", small->second,
                    small->second < 200.0 ? "met" : "TOO SLOW");
        std::printf("Save of 800,000 characters: %.1f ms, %.2f times as long (at most 5 allowed): %s\n",
                    large->second, ratio, ratio <= 5.0 ? "linear" : "TOO SLOW");
    }
    const QuickestRunReporter::Times saves = reporter.TimesOf("BM_SaveOverLongStory");
    const auto newName = saves.find("0");
    const auto overLong = saves.find("1");
    if (newName != saves.end() && overLong != saves.end()) {
        const double ratio = overLong->second / newName->second;
        std::printf("Save of 3.2 million characters under a new name %.1f ms, over its own file %.1f ms: %.2f times "
                    "as long (at most 1.5 allowed): %s\n",
                    newName->second, overLong->second, ratio, ratio <= 1.5 ? "met" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
