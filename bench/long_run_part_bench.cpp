// A story part holding one "word" of 50,000 letters, then four times as many, beside a paragraph of
// prose of the same length, in the program started on the demonstration and shown on the story
// view: File > Open of a story whose main part is that text, and the agency window's "Tout copier"
// of an item whose one paragraph is that text (the demonstration's typography pass after it). Each
// is timed until the part is laid out to its end, as the user's scrolling to it asks for.
//
// Goal: four times the word in at most five times the time, for the opening and for the copy.
//
// Then "Tout copier" of an item whose one paragraph is prose with a colon and a quotation every 200
// characters, at 40,000, 80,000 and 160,000 characters: the typography pass edits that paragraph
// at each sign.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <cstdio>
#include <map>
#include <string>

#include "core/globals.h"
#include "generated_inputs.h"
#include "news/frm_news.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "shell/menu_command_logic.h"
#include "started_window.h"
#include "story/new_story.h"
#include "story/story_services.h"

namespace {

constexpr int kMainPart = 6;
started_window::StartedWindow* theStarted = nullptr;

enum Shape { kWord = 0, kProse = 1, kSigns = 2 };

QString TextOf(int shape, int length) {
    if (shape == kWord)
        return QString(length, u'x');
    if (shape == kSigns) {
        // A colon and a quotation every 200 characters: each a sign the typography pass works on.
        const QString unit = QStringLiteral("Le préfet l'a confirmé : \"les ferries restent au port jusqu'à nouvel "
                                            "ordre\", selon la capitainerie, qui attend la fin de la houle pour rouvrir "
                                            "la ligne vers l'île dès demain. ");
        return unit.repeated(length / unit.size() + 1).left(length - 1) + u'x';
    }
    // Ended by a letter: the reader drops blanks at the end of a part.
    return QStringLiteral("Les ferries restent au port. ").repeated(length / 29 + 1).left(length - 1) + u'x';
}

QString Key(int shape, int length) {
    static const char* const kNames[] = {"word", "prose", "signs"};
    return QStringLiteral("%1%2").arg(kNames[shape]).arg(length);
}

// A story file whose main part is that text, written once per key.
QString StoryFile(int shape, int length) {
    static std::map<QString, QString> written;
    const QString key = Key(shape, length);
    if (!written.contains(key)) {
        written[key] = bench_inputs::Scratch().path() + QLatin1Char('/') + key + QStringLiteral(".xml");
        bench_inputs::Write(written[key], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story AppName=\"Quillbox\">"
                                          "<Body><TextBox6>" +
                                              TextOf(shape, length).toUtf8() + "</TextBox6></Body></Story>\n");
    }
    return written[key];
}

qb::RichTextBox& MainPart() { return *theStarted->window().TextBox[kMainPart]; }

// The part's events handled and its last line laid out.
int LaidOutHeight() {
    QApplication::processEvents();
    return static_cast<int>(MainPart().document()->documentLayout()->documentSize().height());
}

void OpenStory(benchmark::State& state, int shape) {
    const int length = static_cast<int>(state.range(0));
    const QString path = StoryFile(shape, length);
    for (auto _ : state) {
        state.PauseTiming();
        qb::InitializeStory();
        QApplication::processEvents();
        state.ResumeTiming();
        qb::gOpenStoryPath = path;
        qb::LoadStoryXML();
        benchmark::DoNotOptimize(LaidOutHeight());
    }
    if (MainPart().TextLength() != length)
        state.SkipWithError("the story was not read whole");
}

// The demonstration's first agency window, listing an item whose one paragraph is the text.
struct AgencyItem {
    qb::frmNews* window = nullptr;
    QTreeWidgetItem* row = nullptr;
    QString path;
};

AgencyItem ListedItem(int shape, int length) {
    const QString folder = theStarted->folder() + QStringLiteral("/Depeches/");
    AgencyItem item;
    item.path = folder + QStringLiteral("zz-") + Key(shape, length) + QStringLiteral(".xml");
    bench_inputs::Write(item.path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NewsML><NewsEnvelope><DateAndTime>"
                                   "20240612T100000+0200</DateAndTime></NewsEnvelope><NewsItem><NewsManagement>"
                                   "<Status FormalName=\"Usable\"/></NewsManagement><NewsComponent><NewsLines><HeadLine>"
                                   "Long</HeadLine></NewsLines><ContentItem><DataContent><nitf><body><body.content><p>" +
                                       TextOf(shape, length).toUtf8() +
                                       "</p></body.content></body></nitf></DataContent></ContentItem></NewsComponent>"
                                       "</NewsItem></NewsML>\n");
    qb::mnuNewsService_Click(0);
    item.window = qobject_cast<qb::frmNews*>(qb::gNewsWindows[0].data());
    if (item.window == nullptr)
        return item;
    item.window->cmdSearch_Click();
    item.window->WaitForListing();
    const QString name = QFileInfo(item.path).fileName();
    for (int i = 0; i < item.window->lvNewsML->topLevelItemCount(); ++i) {
        if (qb::frmNews::FileNameOf(item.window->lvNewsML->topLevelItem(i)) == name)
            item.row = item.window->lvNewsML->topLevelItem(i);
    }
    return item;
}

void CopyAll(benchmark::State& state, int shape) {
    const int length = static_cast<int>(state.range(0));
    const AgencyItem item = ListedItem(shape, length);
    if (item.row == nullptr) {
        state.SkipWithError("the item was not listed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        qb::InitializeStory();
        // Not copied before, which the window would ask about.
        QFile::remove(item.path + QStringLiteral(".log"));
        item.row->setText(qb::kNewsColHeadline, QStringLiteral("Long"));
        item.row->setData(qb::kNewsColHeadline, Qt::ForegroundRole, QVariant());
        item.window->showNormal();
        item.window->lvNewsML->setCurrentItem(item.row);
        item.window->ShowNewsItem(item.row);
        QApplication::processEvents();
        state.ResumeTiming();
        item.window->CopyAll();
        benchmark::DoNotOptimize(LaidOutHeight());
    }
    if (MainPart().TextLength() < length || theStarted->asked())
        state.SkipWithError("the item was not copied");
}

void BM_OpenWord(benchmark::State& state) { OpenStory(state, kWord); }
void BM_OpenProse(benchmark::State& state) { OpenStory(state, kProse); }
void BM_CopyWord(benchmark::State& state) { CopyAll(state, kWord); }
void BM_CopyProse(benchmark::State& state) { CopyAll(state, kProse); }
void BM_CopySigns(benchmark::State& state) { CopyAll(state, kSigns); }

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50000)->Arg(200000)->MinTime(0.3)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_OpenWord)->Apply(Lengths);
BENCHMARK(BM_OpenProse)->Apply(Lengths);
BENCHMARK(BM_CopyWord)->Apply(Lengths);
BENCHMARK(BM_CopyProse)->Apply(Lengths);
BENCHMARK(BM_CopySigns)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double Quickest(const QuickestRunReporter& reporter, const char* name, int length) {
    const auto times = reporter.TimesOf(name);
    const auto found = times.find(std::to_string(length));
    return found == times.end() ? 0 : found->second;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    started_window::StartedWindow started;
    theStarted = &started;
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nReal time, ms      one word   prose    | one word   prose\n"
                "                   File > Open         | Tout copier\n");
    for (const int length : {50000, 200000})
        std::printf("%8d chars    %9.1f %8.1f    | %9.1f %8.1f\n", length, Quickest(reporter, "BM_OpenWord", length),
                    Quickest(reporter, "BM_OpenProse", length), Quickest(reporter, "BM_CopyWord", length),
                    Quickest(reporter, "BM_CopyProse", length));
    std::printf("\nTout copier of one paragraph with a sign every 200 characters, typography pass included\n");
    for (const int length : {40000, 80000, 160000})
        std::printf("%8d chars    %9.1f ms\n", length, Quickest(reporter, "BM_CopySigns", length));
    for (const char* name : {"BM_OpenWord", "BM_CopyWord"}) {
        const double once = Quickest(reporter, name, 50000);
        const double four = Quickest(reporter, name, 200000);
        if (once > 0 && four > 0)
            std::printf("%s: four times the word in %.2f times the time (at most 5 allowed): %s\n", name, four / once,
                        four / once <= 5.0 ? "met" : "TOO SLOW");
    }
    return 0;
}
