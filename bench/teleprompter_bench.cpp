// Display > Teleprompter on a long story: the assembly in the draft box, then the window's
// opening (copy of the rich text, white type in the teleprompter font, indents, every paragraph
// break doubled) until its first picture is drawn. The story's main part holds paragraphs of 100
// characters with a change of formatting every 40 and a signature. This program prints the time
// of 200,000 characters in 2,000 paragraphs (goal: under 1 s) and how much longer four times the
// text takes (at most 5 times).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <memory>

#include "export/export_services.h"
#include "language/frm_teleprompter.h"
#include "long_story.h"
#include "quickest_run_reporter.h"

namespace {

constexpr int kParagraphLength = 100;  // with its line break

QString Paragraphs(int total) {
    static const QString kWords = QStringLiteral("Le conseil municipal a voté la réfection « du pont » & l'école. ");
    QString paragraph;
    while (paragraph.size() < kParagraphLength - 2)
        paragraph += kWords;
    paragraph.truncate(kParagraphLength - 2);
    QString text;
    text.reserve(total);
    for (int n = 0; n < total / kParagraphLength; ++n)
        text += paragraph + QStringLiteral("\r\n");
    text.chop(2);
    return text;
}

struct TeleprompterStory {
    std::unique_ptr<qb::frmQuillbox> window;

    explicit TeleprompterStory(int total) {
        qb::ResetProgramState();
        qb::ResetPreferences();
        window = std::make_unique<qb::frmQuillbox>();
        qb::RichTextBox& main = *window->TextBox[6];
        main.SetText(Paragraphs(total));
        long_story::FormatPart(main, 6);
        window->txtSignature->setText(QStringLiteral("John Smith"));
    }
};

void BM_OpenTeleprompter(benchmark::State& state) {
    TeleprompterStory story(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qb::BuildTeleprompterText();
        qb::frmTeleprompter teleprompter(story.window.get());
        teleprompter.resize(1366, 768);
        teleprompter.show();
        teleprompter.Form_Activate();
        benchmark::DoNotOptimize(teleprompter.grab());
        if (teleprompter.rtfTeleprompter->ParagraphBreakCount() < state.range(0) / kParagraphLength)
            state.SkipWithError("the breaks were not doubled");
        teleprompter.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenTeleprompter)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter(QStringLiteral("BM_OpenTeleprompter").toStdString());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto s = reporter.times.find("200000");
    const auto l = reporter.times.find("800000");
    if (s != reporter.times.end() && l != reporter.times.end()) {
        const double ratio = l->second / s->second;
        std::printf("Teleprompter opening, 200000 characters in 2000 paragraphs: %.1f ms (goal under 1000 ms): %s\n",
                    s->second, s->second < 1000 ? "met" : "TOO SLOW");
        std::printf("Teleprompter opening, 800000 characters: %.1f ms, %.2f times as long (at most 5 allowed): %s\n",
                    l->second, ratio, ratio <= 5.0 ? "linear" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
