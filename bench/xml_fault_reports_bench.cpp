// The save's check of the file it would replace (IsStoryFile) and the open's load (XmlDocument::load)
// on files whose faults libxml2 reports by the hundred thousand, each beside the same file without
// the fault: 3,000,000 references to an entity declared nowhere under an external document type
// (refused), 1,000,000 elements with an undeclared prefix (taken), and 500 bytes of nested entities
// that refer to themselves (refused). Printed for each: the time and the memory added at its peak,
// faulty and sound side by side. Goal: the faulty file costs about what the sound one does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "../tests/support/message_floods.h"
#include "generated_inputs.h"
#include "platform/xml/xml_document.h"
#include "quickest_run_reporter.h"
#include "story/story_services.h"

namespace {

enum Pair { kUndeclaredEntities, kUndeclaredPrefixes, kSelfReferringEntities, kPairCount };
const char* const kPairNames[] = {"3,000,000 references to an undeclared entity",
                                  "1,000,000 elements with an undeclared prefix",
                                  "nested entities referring to themselves (500 bytes)"};
const char* const kSoundNames[] = {"the same with &lt;", "the same without the prefix",
                                   "the same declarations, none referred to"};

qb::test::FaultyAndSound PairBytes(int pair) {
    if (pair == kUndeclaredEntities)
        return qb::test::UndeclaredEntities("Story", qb::test::kStoryOpen, qb::test::kStoryClose, 3000000);
    if (pair == kUndeclaredPrefixes)
        return qb::test::UndeclaredPrefixes(qb::test::kStoryOpen, qb::test::kStoryClose, 1000000);
    QFile fixture(QStringLiteral(QB_DEMO_FOLDER "/../tests/fixtures/xml/self_referring_entities.xml"));
    fixture.open(QIODevice::ReadOnly);
    return qb::test::SelfReferringEntities(fixture.readAll());
}

// Argument: 2 × pair + (0 faulty, 1 sound).
const QString& CaseFile(int which) {
    static std::map<int, QString> files;
    QString& path = files[which];
    if (path.isEmpty()) {
        const qb::test::FaultyAndSound bytes = PairBytes(which / 2);
        path = bench_inputs::Scratch().filePath(QStringLiteral("case%1.xml").arg(which));
        bench_inputs::Write(path, which % 2 == 0 ? bytes.faulty : bytes.sound);
    }
    return path;
}

std::map<std::string, std::map<int, double>>& PeakMegabytes() {
    static std::map<std::string, std::map<int, double>> peaks;
    return peaks;
}

template <class Read>
void Measure(benchmark::State& state, const std::string& name, Read read) {
    const int which = static_cast<int>(state.range(0));
    const QString& path = CaseFile(which);
    for (auto _ : state) {
        state.PauseTiming();
        const double added = qb::test::PeakBytesAdded([&] {
                                 state.ResumeTiming();
                                 read(path);
                                 state.PauseTiming();
                             }) / (1 << 20);
        double& peak = PeakMegabytes()[name][which];
        peak = std::max(peak, added);
        state.ResumeTiming();
    }
}

void BM_Check(benchmark::State& state) {
    Measure(state, "BM_Check", [](const QString& path) { benchmark::DoNotOptimize(qb::IsStoryFile(path)); });
}

void BM_Open(benchmark::State& state) {
    Measure(state, "BM_Open", [](const QString& path) { benchmark::DoNotOptimize(qb::XmlDocument().load(path)); });
}

void Cases(benchmark::internal::Benchmark* benchmark) {
    for (int which = 0; which < 2 * kPairCount; ++which)
        benchmark->Arg(which);
    benchmark->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Check)->Apply(Cases);
BENCHMARK(BM_Open)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto figure = [&](const std::string& name, int which) {
        const QuickestRunReporter::Times times = reporter.TimesOf(name);
        const auto time = times.find(std::to_string(which));
        if (time == times.end())
            return std::string("not run");
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms, %.1f MB", time->second, PeakMegabytes()[name][which]);
        return std::string(text);
    };
    std::printf("\n%-56s %-22s %-22s\n", "File", "Check (IsStoryFile)", "Open (XmlDocument::load)");
    for (int pair = 0; pair < kPairCount; ++pair) {
        for (int sound = 0; sound < 2; ++sound) {
            const int which = 2 * pair + sound;
            const std::string label = sound == 0 ? kPairNames[pair] : std::string("  ") + kSoundNames[pair];
            std::printf("%-56s %-22s %-22s\n", label.c_str(), figure("BM_Check", which).c_str(),
                        figure("BM_Open", which).c_str());
        }
    }
    benchmark::Shutdown();
    return 0;
}
