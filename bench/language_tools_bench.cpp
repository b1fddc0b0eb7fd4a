// The language tools on long inputs, in the started main window on the demonstration folder:
// the word statistics' count (Analyse) of a story of 50,000 words over seven parts with 200 notes,
// and of ten times that text; and the load of a synonyms dictionary of 27 x 2,999 headwords.
//
// Goals: the count under 1 s at 50,000 words, ten times the text at most 12 times the time; the
// dictionary under 0.5 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "editor/story_controls.h"
#include "language/frm_word_statistics.h"
#include "language/language_services.h"
#include "language/synonyms.h"
#include "language/synonyms_services.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "started_window.h"
#include "texts/interface_texts.h"

namespace {

// kNotes protected runs are spread over all parts; kVocabulary bounds the distinct base words.
constexpr int kNotes = 200;
constexpr int kVocabulary = 6000;

// A word of the generated vocabulary: every first letter, accented ones included, and some
// elisions, numbers and capitals among them.
QString Word(int n) {
    static const QStringList starts = QString::fromUtf8("a b c d e f g h i j k l m n o p q r s t u v w x y z é").split(u' ');
    static const QStringList syllables = QStringLiteral("ra to mi ne su lo ca pe di fu").split(u' ');
    // The base word comes from v: its first letter is starts[v % 27], then v / 27 is spelled in
    // syllables, lowest digit first; v = 60 gives "g" then syllable 2, "gmi".
    const int v = n % kVocabulary;
    QString word = starts.at(v % starts.size());
    for (int rest = v / starts.size(); rest > 0; rest /= syllables.size())
        word += syllables.at(rest % syllables.size());
    // The changes apply in order, so n = 187 gets "l'" and then a capital, giving "L'…"; a
    // multiple of 29 replaces the word by its number.
    if (n % 11 == 0)
        word = QStringLiteral("l'") + word;
    if (n % 17 == 0)
        word[0] = word[0].toUpper();
    if (n % 29 == 0)
        word = QString::number(n);
    return word;
}

// Seven parts of `words` words in sentences, with kNotes protected runs spread over them.
void FillStory(int words) {
    // Integer division drops the remainder: 50,000 words over seven parts give 7,142 per part,
    // 49,994 in all.
    const int perPart = words / qb::kStoryPartCount;
    int n = 0;
    for (int p = 0; p < qb::kStoryPartCount; ++p) {
        QString text;
        for (int i = 0; i < perPart; ++i, ++n) {
            // The index passed to Word is scattered by the multiplication and modulo, and Word
            // then takes it modulo kVocabulary.
            text += Word(n * 7919 % 104729);
            // A full stop ends every fifteenth word, a comma follows every other fifth word, and a
            // line break follows every 120th word.
            text += (i % 15 == 14) ? QStringLiteral(". ") : (i % 5 == 4 ? QStringLiteral(", ") : QStringLiteral(" "));
            if (i % 120 == 119)
                text += QStringLiteral("\r\n");
        }
        qb::RichTextBox& part = *qb::StoryUi().TextBox[p];
        part.SetText(text);
        // 200 notes over seven parts: 200 / 7 = 28 each, and the first 200 % 7 = 4 parts get 29, 4
        // × 29 + 3 × 28 = 200.
        const int notes = kNotes / qb::kStoryPartCount + (p < kNotes % qb::kStoryPartCount ? 1 : 0);
        for (int k = 0; k < notes; ++k) {
            // Note k starts at k / notes of the part's length and protects 12 characters.
            part.SetSelStart(static_cast<int>(text.size()) * k / notes);
            part.SetSelLength(12);
            part.SetSelProtected(true);
        }
    }
}

std::map<int, QString>& Results() {
    static std::map<int, QString> results;
    return results;
}

void BM_WordStatistics(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0));
    FillStory(words);
    qb::ShowWordStatisticsWindow();
    qb::frmWordStatistics& window = *qb::WordStatisticsWindow();
    // Events from showing the window are handled before the timed loop begins.
    QApplication::processEvents();
    for (auto _ : state) {
        // Events queued by the count are handled inside each iteration, so they are part of its
        // time.
        window.WordStatistics();
        QApplication::processEvents();
    }
    // Read after the last iteration and kept by word count for main to print.
    Results()[words] = QStringLiteral("%1 distinct words").arg(window.lvWords[0]->topLevelItemCount());
    window.close();
    QApplication::processEvents();
}

QString DictionaryFile(const QString& folder) {
    // Each of the 27 capitals gets kSynonymsRowLimit headwords, written as Latin-1 so that É takes
    // one byte.
    static const QStringList starts = QString::fromUtf8("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z É").split(u' ');
    QByteArray bytes;
    for (const QString& start : starts)
        for (int i = 0; i < qb::kSynonymsRowLimit; ++i) {
            // A headword is its lower-case letter and index, such as "a0", and its synonym adds an
            // x, "a0x".
            const QString head = start.toLower() + QString::number(i);
            bytes += (head + QStringLiteral("\\N: ") + head + QStringLiteral("x\\N\\ autre\\A\\ mot\\V\\\r\n")).toLatin1();
        }
    const QString path = folder + QStringLiteral("/Synonyms.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void BM_LoadSynonyms(benchmark::State& state) {
    for (auto _ : state) {
        qb::gToolsSynonymsVisible = true;
        qb::LoadSynonymsDictionaries();
    }
    // Headwords are summed over every row of the dictionary the last load left in gSynonyms.
    std::size_t entries = 0;
    for (const auto& row : qb::gSynonyms.rows)
        entries += row.size();
    // Key 0 cannot collide with the word counts, 50,000 and 500,000.
    Results()[0] = QStringLiteral("%1 headwords").arg(entries);
}

void Counts(benchmark::internal::Benchmark* benchmark) {
    // One iteration per repetition, since each count fills and shows the story once.
    benchmark->Arg(50000)->Arg(500000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WordStatistics)->Apply(Counts);
// MinTime repeats the load until at least half a second has passed in each repetition.
BENCHMARK(BM_LoadSynonyms)->MinTime(0.5)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    started_window::StartedWindow started;
    // The dictionary is written into the started window's folder before the benchmarks, and
    // gToolsSynonymsFile points the load at it.
    qb::gToolsSynonymsFile = DictionaryFile(started.folder());
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The same lines are printed twice, once for real time and once for processor time.
    for (const auto clock : {QuickestRunReporter::Clock::Real, QuickestRunReporter::Clock::Processor}) {
        const auto count = reporter.TimesOf("BM_WordStatistics", clock);
        const auto load = reporter.TimesOf("BM_LoadSynonyms", clock);
        std::printf("\n%s\n", QuickestRunReporter::ClockName(clock));
        for (const int words : {50000, 500000})
            if (count.contains(std::to_string(words)))
                std::printf("count of %d words: %.1f ms (%s)\n", words, count.at(std::to_string(words)),
                            qPrintable(Results()[words]));
        // The ratio is printed only when both counts were measured.
        if (count.contains("50000") && count.contains("500000"))
            std::printf("10x the text: %.2f times the time\n", count.at("500000") / count.at("50000"));
        for (const auto& [key, ms] : load)
            std::printf("synonyms dictionary: %.1f ms (%s)\n", ms, qPrintable(Results()[0]));
    }
    std::printf("Goals: count under 1 s at 50,000 words, 10x the text at most 12 times the time; "
                "dictionary under 0.5 s\n");
    benchmark::Shutdown();
    return 0;
}
