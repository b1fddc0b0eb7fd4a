// Opening a long story: LoadStoryXML of the story the writer's benchmark saves (seven parts of
// generated text with a change of formatting every 40 characters, 100 notes and 20 images). The
// opening must stay linear in the length of the story; this program prints the time of 200,000
// characters beside the time xmllint takes only to parse the same file (goal: at most 20 times
// as long), and how much longer four times the text takes (at most 5 times allowed).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "long_story.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "story/story_save.h"
#include "story/story_services.h"
#include "xml_parse_reference.h"

namespace {

// The story files written once per size, kept for xmllint after the runs.
std::map<int, QString>& StoryFiles() {
    static std::map<int, QString> files;
    return files;
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

void BM_LoadStoryXML(benchmark::State& state) {
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::gNotesVisible = true;
    const int total = static_cast<int>(state.range(0));
    const QString path = long_story::WriteLongStory(Folder().path(), total);
    StoryFiles()[total] = path;
    auto window = std::make_unique<qb::frmQuillbox>();
    for (auto _ : state) {
        qb::gOpenStoryPath = path;
        qb::LoadStoryXML();
        if (window->TextBox[6]->TextLength() == 0)
            state.SkipWithError("the story was not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadStoryXML)
    ->Arg(200000)
    ->Arg(800000)
    ->Repetitions(3)  // the ratio compares the quickest repetitions, not one noisy sample
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // nothing may be asked: every attachment exists
    qb::ScopedAppPrompts scoped(prompts);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_LoadStoryXML");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("200000");
    const auto large = reporter.times.find("800000");
    if (small != reporter.times.end()) {
        std::printf("Opening of 200,000 characters: %.1f ms\n", small->second);
        if (const std::optional<double> xmllint = xml_reference::XmllintTime(StoryFiles()[200000])) {
            const double ratio = small->second / *xmllint;
            std::printf("xmllint --noout on the same file: %.1f ms; the opening takes %.1f times as long "
                        "(at most 20 allowed): %s\n",
                        *xmllint, ratio, ratio <= 20.0 ? "met" : "TOO SLOW");
        } else {
            std::printf("xmllint is not installed (package libxml2-utils): no comparison\n");
        }
    }
    if (small != reporter.times.end() && large != reporter.times.end()) {
        const double ratio = large->second / small->second;
        std::printf("Opening of 800,000 characters: %.1f ms, %.2f times as long (at most 5 allowed): %s\n",
                    large->second, ratio, ratio <= 5.0 ? "linear" : "TOO SLOW");
    }
    if (prompts.HasUnexpected())
        std::printf("The opening asked questions: the figures are not those of a plain opening\n");
    benchmark::Shutdown();
    return 0;
}
