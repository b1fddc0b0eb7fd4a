// Recovering the text of a damaged story whose body holds N tag pairs: "<inter1>" pairs around a
// word, or "a<sup>2</sup>" in one long paragraph. The recovery must stay linear in the number of
// pairs; this program prints the time of 2,000 and 8,000 pairs of each kind, the ratio (at most
// 4.5 allowed for four times the pairs) and whether 8,000 pairs take under 100 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "story/story_services.h"

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A story file that does not parse (its metadata is cut off) with `pairs` copies of `piece`.
QString DamagedStory(const char* kind, const QByteArray& piece, int pairs) {
    const QString path = Folder().filePath(QStringLiteral("%1-%2.xml").arg(QLatin1String(kind)).arg(pairs));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story><Metadata><Author>x<Body><TextBox6>");
    file.write(piece.repeated(pairs));
    file.write("</TextBox6></Body>");
    return path;
}

void RunRecovery(benchmark::State& state, const char* kind, const QByteArray& piece) {
    qb::ResetProgramState();
    qb::ResetPreferences();
    const int pairs = static_cast<int>(state.range(0));
    const QString path = DamagedStory(kind, piece, pairs);
    auto window = std::make_unique<qb::frmQuillbox>();
    for (auto _ : state) {
        qb::gOpenStoryPath = path;
        qb::RecoverStoryText();
        if (window->TextBox[6]->Text().contains(QLatin1Char('<')))
            state.SkipWithError("a tag pair was left in the text");
    }
    state.SetItemsProcessed(state.iterations() * pairs);
}

void BM_RecoverInterPairs(benchmark::State& state) {
    RunRecovery(state, "inter", "<inter1>Council</inter1> meets ");
}
void BM_RecoverSupPairs(benchmark::State& state) {
    RunRecovery(state, "sup", "a<sup>2</sup>");
}
BENCHMARK(BM_RecoverInterPairs)->Arg(2000)->Arg(8000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoverSupPairs)->Arg(2000)->Arg(8000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Runs one of the benchmarks and prints its figures.
void RunAndPrint(const char* name, const char* what) {
    QuickestRunReporter reporter(name);
    benchmark::RunSpecifiedBenchmarks(&reporter, name);
    const auto small = reporter.times.find("2000");
    const auto large = reporter.times.find("8000");
    if (small == reporter.times.end() || large == reporter.times.end())
        return;
    const double ratio = large->second / small->second;
    std::printf("%s: 2,000 pairs %.1f ms, 8,000 pairs %.1f ms, %.2f times as long (at most 4.5 allowed): %s; "
                "8,000 pairs under 100 ms: %s\n",
                what, small->second, large->second, ratio, ratio <= 4.5 ? "linear" : "TOO SLOW",
                large->second < 100.0 ? "met" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;
    qb::ScopedAppPrompts scoped(prompts);
    benchmark::Initialize(&argc, argv);
    RunAndPrint("BM_RecoverInterPairs", "<inter1> pairs");
    RunAndPrint("BM_RecoverSupPairs", "a<sup>2</sup> pairs");
    if (prompts.HasUnexpected())
        std::printf("The recovery asked questions: the figures are not those of a plain recovery\n");
    benchmark::Shutdown();
    return 0;
}
