// Listing a large library: GetStories of the library window over generated personal folders of
// 10,000 and 20,000 story files in 100 sub-folders (with some previous versions and other files
// beside them, listed too), from the start of the walk until both lists are filled and sorted.
// Printed beside it: xmllint --noout over the same story files in one process
// (find … -exec xmllint --noout {} +). Goals: at most 3 times xmllint; twice the files in at most
// 2.2 times the time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "library/frm_my_stories.h"
#include "platform/prompts/scripted_prompts.h"
#include "generated_library.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"

namespace {

using generated_library::Library;
using generated_library::Scratch;

void BM_GetStories(benchmark::State& state) {
    const int stories = static_cast<int>(state.range(0));
    qb::gPersonalTextsDirectory = Library(stories);
    qb::gPersonalArchivesDirectory = Scratch().path() + QStringLiteral("/archives");
    QDir().mkpath(qb::gPersonalArchivesDirectory);
    auto window = std::make_unique<qb::frmMyStories>();
    window->WaitForStories();
    for (auto _ : state) {
        window->GetStories();
        window->WaitForStories();
        if (window->lvStories[0]->topLevelItemCount() < stories)
            state.SkipWithError("stories missing from the list");
    }
    state.SetItemsProcessed(state.iterations() * stories);
}
BENCHMARK(BM_GetStories)->Arg(10000)->Arg(20000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// find ROOT -name '*.xml' -exec xmllint --noout {} +, the quickest of three runs, in milliseconds.
std::optional<double> XmllintAll(const QString& root) {
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return std::nullopt;
    double quickest = 1e12;
    for (int run = 0; run < 3; ++run) {
        QProcess find;
        QElapsedTimer timer;
        timer.start();
        find.start(QStringLiteral("find"), {root, QStringLiteral("-name"), QStringLiteral("*.xml"), QStringLiteral("-exec"),
                                            QStringLiteral("xmllint"), QStringLiteral("--noout"), QStringLiteral("{}"),
                                            QStringLiteral("+")});
        if (!find.waitForFinished(600000) || find.exitCode() != 0)
            return std::nullopt;
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
    return quickest;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // every story parses: nothing may be asked
    qb::ScopedAppPrompts scoped(prompts);
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::gIniPath = Scratch().path() + QStringLiteral("/Quillbox.ini");
    auto mainWindow = std::make_unique<qb::frmQuillbox>();  // the window takes its captions from it
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_GetStories");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("10000");
    const auto large = reporter.times.find("20000");
    if (small == reporter.times.end() || large == reporter.times.end())
        return 0;
    std::printf("GetStories of 10,000 stories: %.0f ms; of 20,000: %.0f ms\n", small->second, large->second);
    const double growth = large->second / small->second;
    std::printf("Twice the stories take %.2f times as long (at most 2.2 allowed): %s\n", growth,
                growth <= 2.2 ? "met" : "TOO SLOW");
    for (const auto& [stories, time] : {std::pair{10000, small->second}, std::pair{20000, large->second}}) {
        if (const std::optional<double> xmllint = XmllintAll(Library(stories))) {
            const double ratio = time / *xmllint;
            std::printf("xmllint --noout on the same %d story files: %.0f ms; GetStories takes %.2f times as long "
                        "(at most 3 allowed): %s\n",
                        stories, *xmllint, ratio, ratio <= 3.0 ? "met" : "TOO SLOW");
        } else {
            std::printf("xmllint is not installed (package libxml2-utils): no comparison\n");
        }
    }
    return 0;
}
