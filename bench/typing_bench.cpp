// One character typed into the main text of a long story, through the whole key road of the
// main window: the key events of the rich-text box, the typing handlers, the change event with
// its recount, total and length status. The time must not grow with the part: this program
// prints the time at 5,000 and at 50,000 characters and their ratio, and the time at 200,000
// characters (under half a millisecond).

#include <benchmark/benchmark.h>

#include "quickest_run_reporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <map>
#include <memory>

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace {

constexpr int kMainText = qb::kStoryPartCount - 1;
constexpr int kParagraphLength = 480;

QString StoryText(int length) {
    static const QString kWords = QStringLiteral("le conseil municipal a voté la réfection ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        QString paragraph;
        while (paragraph.size() < kParagraphLength)
            paragraph += kWords;
        text += paragraph.left(kParagraphLength) + QStringLiteral("\r\n");
    }
    text.truncate(length);
    return text;
}

void SendKey(QWidget& target, QEvent::Type type) {
    QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&target, &event);
}

void BM_TypeOneCharacter(benchmark::State& state) {
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::ResetInterfaceTexts();
    qb::gShowTipsAtStartup = false;  // the tip of the day would wait for a click
    auto window = std::make_unique<qb::frmQuillbox>();
    window->resize(1024, 700);
    window->show();
    QApplication::processEvents();

    // A story type that limits the main text, so that every key shows the length status.
    qb::gTextBoxLength[kMainText][qb::kLengthMinimum] = 1000;
    qb::gTextBoxLength[kMainText][qb::kLengthMaximum] = 3000;
    qb::RichTextBox& part = *window->TextBox[kMainText];
    const int length = static_cast<int>(state.range(0));
    part.SetText(StoryText(length));
    part.setFocus();
    const int middle = length / 2;

    for (auto _ : state) {
        state.PauseTiming();
        part.SetSelStart(middle);
        part.SetSelLength(0);
        state.ResumeTiming();

        SendKey(part, QEvent::KeyPress);
        SendKey(part, QEvent::KeyRelease);

        state.PauseTiming();
        part.SetSelStart(middle);
        part.SetSelLength(1);
        part.SetSelText(QString());  // the part keeps its length from one key to the next
        state.ResumeTiming();
    }
    if (qb::gTextBoxLength[kMainText][qb::kLengthCurrent] != length - 2 * part.ParagraphBreakCount())
        state.SkipWithError("the change event did not recount the part");
    window.reset();
}
BENCHMARK(BM_TypeOneCharacter)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(200000)
    ->Repetitions(5)  // the ratio compares the quickest repetitions, not one noisy sample
    ->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the quickest repetition of each length.
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_TypeOneCharacter");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("5000");
    const auto large = reporter.times.find("50000");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        const double ratio = large->second / small->second;
        std::printf("One typed character: %.1f us in a part of 5,000 characters, %.1f us in one of 50,000\n",
                    small->second, large->second);
        std::printf("Ratio 50,000 / 5,000: %.2f (at most 10 allowed): %s; 50,000 under 2 ms: %s\n", ratio,
                    ratio <= 10.0 ? "ok" : "TOO SLOW", large->second < 2000.0 ? "ok" : "TOO SLOW");
    }
    if (const auto longest = reporter.times.find("200000"); longest != reporter.times.end())
        std::printf("One typed character in a part of 200,000 characters: %.1f us (under 500 us): %s\n",
                    longest->second, longest->second < 500.0 ? "ok" : "TOO SLOW");
    benchmark::Shutdown();
    return 0;
}
