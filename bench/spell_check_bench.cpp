// The spell check on long inputs, in the started main window with the installed French
// dictionary: a sentence-by-sentence check of a story of 50,000 words (and ten times that) with
// 1% unknown words, the correction dialog answering Ignore; and the unknown-word marking of the
// word statistics over 10,000 distinct words.
//
// Goals: the check under 5 s at 50,000 words, ten times the text at most 12 times the time; the
// marking under 1 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>

#include "editor/story_controls.h"
#include "language/frm_word_statistics.h"
#include "language/language_services.h"
#include "language/spell_correction.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "started_window.h"

namespace {

// Answers every question with Ignore and counts the questions. BM_SpellCheck sets the count back
// to zero before each run, so the count it reports is the last run's.
class IgnoreEverything : public qb::SpellCorrectionDialog {
public:
    int asked = 0;
    qb::SpellAnswer Ask(const qb::SpellQuestion&) override {
        ++asked;
        return {qb::SpellAction::Ignore, {}};
    }
};

const QStringList& Known() {
    // The text is read as UTF-8 because some words carry accents, and it is split on single spaces
    // into the known words.
    static const QStringList words = QString::fromUtf8(
        "le vol de l'avion part à midi pour Paris avec les passagers et il fait beau sur la ville "
        "qu'il quitte aujourd'hui sans retard car le pilote annonce une arrivée prévue ce soir")
                                         .split(u' ');
    return words;
}

// Seven parts of `words` words in sentences of 15, one word in a hundred unknown.
void FillStory(int words) {
    // Integer division drops the remainder, so the story can hold a few words fewer than `words`.
    const int perPart = words / qb::kStoryPartCount;
    int n = 0;
    for (int p = 0; p < qb::kStoryPartCount; ++p) {
        QString text;
        for (int i = 0; i < perPart; ++i, ++n) {
            // The counter `n` runs on across parts. When n % 100 is 50, an unknown word is used: n
            // = 50 gives 50 % 26 = 24, so "zqxwy", and n = 150 gives "zqxwu".
            text += n % 100 == 50 ? QStringLiteral("zqxw%1").arg(QChar(u'a' + n % 26)) : Known().at(n % Known().size());
            // Every fifteenth word of a part ends a sentence with a full stop.
            text += (i % 15 == 14) ? QStringLiteral(". ") : QStringLiteral(" ");
            // A line break follows every 120th word, that is after every eighth sentence.
            if (i % 120 == 119)
                text += QStringLiteral("\r\n");
        }
        qb::StoryUi().TextBox[p]->SetText(text);
    }
}

// Notes for the final printout, keyed by word count, with 0 used for the marking benchmark.
std::map<int, QString>& Results() {
    static std::map<int, QString> results;
    return results;
}

void BM_SpellCheck(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0));
    IgnoreEverything dialog;
    qb::InstallSpellCorrectionDialog(&dialog);
    qb::gCheckSpellingType = 1;
    for (auto _ : state) {
        // Timing is paused while the story is filled, so only RunSpellChecker is measured.
        state.PauseTiming();
        FillStory(words);
        dialog.asked = 0;
        state.ResumeTiming();
        qb::RunSpellChecker();
    }
    // The dialog is removed before the local object is destroyed, so no pointer to it stays
    // installed.
    qb::InstallSpellCorrectionDialog(nullptr);
    Results()[words] = QStringLiteral("%1 unknown words offered").arg(dialog.asked);
}

// Words that are distinct: letters only, most of them unknown to the dictionary.
QString DistinctWord(int n) {
    QString word;
    // Writes n + 676 in base 26, least significant digit first, as letters. n = 0 gives "aab" and
    // n = 1 gives "bab". Distinct numbers always give distinct words, each of at least three
    // letters.
    for (int v = n + 26 * 26; v > 0; v /= 26)
        word += QChar(u'a' + v % 26);
    return word;
}

void BM_UnknownWordMarking(benchmark::State& state) {
    QString text;
    for (int n = 0; n < 10000; ++n)
        text += (n % 10 == 0 ? Known().at(n / 10 % Known().size()) + QStringLiteral(" ") : QString()) +
                DistinctWord(n) + QStringLiteral(" ");
    // All the text goes into the first part, and the other parts are emptied so that text left by
    // BM_SpellCheck is not counted.
    qb::StoryUi().TextBox[0]->SetText(text);
    for (int p = 1; p < qb::kStoryPartCount; ++p)
        qb::StoryUi().TextBox[p]->SetText(QString());
    qb::gCheckSpellingType = 1;
    qb::ShowWordStatisticsWindow();
    qb::frmWordStatistics& window = *qb::WordStatisticsWindow();
    for (auto _ : state)
        window.lblUnknownWords_Click();
    Results()[0] = QStringLiteral("%1 words, %2 unknown")
                       .arg(window.lvWords[0]->topLevelItemCount())
                       .arg(window.lvWords[1]->topLevelItemCount());
    window.close();
    // Events are processed after the close, so the window is closed before the benchmark returns.
    QApplication::processEvents();
}

// With one iteration and three repetitions, each time is one whole check, and the reporter keeps
// the quickest of the three.
BENCHMARK(BM_SpellCheck)->Arg(50000)->Arg(500000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnknownWordMarking)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The started window is built once, before any run, and is shared by both benchmarks.
    started_window::StartedWindow started;
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto clock : {QuickestRunReporter::Clock::Real, QuickestRunReporter::Clock::Processor}) {
        const auto check = reporter.TimesOf("BM_SpellCheck", clock);
        const auto marking = reporter.TimesOf("BM_UnknownWordMarking", clock);
        std::printf("\n%s\n", QuickestRunReporter::ClockName(clock));
        for (const int words : {50000, 500000})
            if (check.contains(std::to_string(words)))
                std::printf("check of %d words: %.1f ms (%s)\n", words, check.at(std::to_string(words)),
                            qPrintable(Results()[words]));
        if (check.contains("50000") && check.contains("500000"))
            std::printf("10x the text: %.2f times the time\n", check.at("500000") / check.at("50000"));
        for (const auto& [key, ms] : marking)
            std::printf("unknown-word marking: %.1f ms (%s)\n", ms, qPrintable(Results()[0]));
    }
    std::printf("Goals: check under 5 s at 50,000 words, 10x the text at most 12 times the time; marking under 1 s\n");
    benchmark::Shutdown();
    return 0;
}
