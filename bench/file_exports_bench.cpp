// The File > Export work on a long story (seven parts of generated text, a change of formatting
// every 40 characters, 100 notes): ExportStoryPDF (assembly, layout at 500 points, the walk and
// the writer) and BuildStoryRTF; and UUEncodeFile of a 10 MB file. Each must stay linear: this
// program prints the time of 200,000 characters (goals: PDF under 2 s, assembly under 1 s) and of
// 10 MB (goal: under 200 ms), and how much longer four times the input takes (at most 5 times).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>

#include <cstdio>
#include <memory>

#include "export/export_services.h"
#include "export/story_pdf_export.h"
#include "export/uuencode.h"
#include "long_story.h"
#include "quickest_run_reporter.h"

namespace {

using long_story::FillStory;

constexpr int kMegabyte = 1024 * 1024;

struct LongStoryWindow {
    QTemporaryDir folder;
    std::unique_ptr<qb::frmQuillbox> window;

    explicit LongStoryWindow(int total) {
        qb::ResetProgramState();
        qb::ResetPreferences();
        window = std::make_unique<qb::frmQuillbox>();
        FillStory(*window, total);
        window->txtSignature->setText(QStringLiteral("John Smith"));
        qb::gPDFExportPath = folder.filePath(QStringLiteral("Story.pdf"));
    }
};

void BM_ExportStoryPDF(benchmark::State& state) {
    LongStoryWindow story(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!qb::ExportStoryPDF())
            state.SkipWithError("the PDF was not written");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportStoryPDF)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_BuildStoryRTF(benchmark::State& state) {
    LongStoryWindow story(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qb::BuildStoryRTF();
        if (qb::gRTFExportText.isEmpty())
            state.SkipWithError("nothing was assembled");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildStoryRTF)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The allocator for the length of the uuencoding runs: every block from the heap, which keeps
// what is freed. Otherwise each 40 MB encoding maps its 107 MB text afresh from the system (the
// kernel zeroes every page at its first touch) while the 10 MB one reuses the heap, and the
// ratio would compare the two allocation regimes rather than the encoding.
class HeapOnly {
public:
    HeapOnly() {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    ~HeapOnly() {
        mallopt(M_MMAP_MAX, 65536);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
};

void BM_UUEncodeFile(benchmark::State& state) {
    const HeapOnly heap;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo 1.jpg"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes(int(state.range(0)) * kMegabyte, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    file.write(bytes);
    file.close();
    for (auto _ : state) {
        const std::optional<QString> text = qb::UUEncodeFile(path);
        if (!text)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * kMegabyte);
}
BENCHMARK(BM_UUEncodeFile)->Arg(10)->Arg(40)->Repetitions(3)->Unit(benchmark::kMillisecond);

void Print(const QuickestRunReporter& reporter, const char* benchmark, const char* what, const char* small,
           const char* large, double goal) {
    const auto times = reporter.TimesOf(benchmark);
    const auto s = times.find(small);
    const auto l = times.find(large);
    if (s == times.end() || l == times.end())
        return;
    const double ratio = l->second / s->second;
    std::printf("%s of %s: %.1f ms (goal under %.0f ms): %s\n", what, small, s->second, goal,
                s->second < goal ? "met" : "TOO SLOW");
    std::printf("%s of %s: %.1f ms, %.2f times as long (at most 5 allowed): %s\n", what, large, l->second, ratio,
                ratio <= 5.0 ? "linear" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Print(reporter, "BM_ExportStoryPDF", "PDF export, characters", "200000", "800000", 2000);
    Print(reporter, "BM_BuildStoryRTF", "Story assembly, characters", "200000", "800000", 1000);
    Print(reporter, "BM_UUEncodeFile", "Uuencoding, MB", "10", "40", 200);
    benchmark::Shutdown();
    return 0;
}
