// The story search over a large library: one word in all fields, case ignored, over the library
// benchmark's generated folders of 10,000 and 20,000 stories (with their previous versions and
// other files), from Search until both result lists are filled. Printed beside it: grep -r -i -l -F
// for the same word over the same files. Goals: at most 5 times grep; twice the files in at most
// 2.2 times the time.
// Then the preview of the writer benchmark's 200,000-character story with a frequent word
// highlighted, from the click on its row until the preview shows it: goal under 300 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QCheckBox>
#include <cstdio>
#include <memory>

#include "core/globals.h"
#include "generated_library.h"
#include "library/frm_search_stories.h"
#include "library/story_folder_walk.h"
#include "library/story_list.h"
#include "library/story_search.h"
#include "long_story.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"

namespace {

using generated_library::Library;
using generated_library::Scratch;

// In the text of most stories: "word5" also stands inside "word50" to "word59", so nearly every
// file is a result and is read for its row as well.
const QString kWord = QStringLiteral("WORD5");

std::unique_ptr<qb::frmSearchStories> SearchWindow(const QString& folder, const QString& text) {
    auto window = std::make_unique<qb::frmSearchStories>();
    window->lblFolder->setText(folder + QLatin1Char('/'));
    window->chkMatchCase->setChecked(false);
    window->optSearch[0]->setChecked(true);
    window->optOperator[0]->setChecked(true);
    window->lstTxtSearch->setEditText(text);
    return window;
}

void BM_SearchStories(benchmark::State& state) {
    const int stories = static_cast<int>(state.range(0));
    const auto window = SearchWindow(Library(stories), kWord);
    int found = 0;
    for (auto _ : state) {
        window->cmdSearch_Click();
        window->WaitForSearch();
        found = window->lvStories[0]->topLevelItemCount();
        if (found == 0)
            state.SkipWithError("no story found");
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * stories);
}
BENCHMARK(BM_SearchStories)->Arg(10000)->Arg(20000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The files alone: the search's reading and matching of every file, on this thread, without the
// walk's listing or the lists.
QList<qb::StoryFolderFile> FilesOf(const QString& root) {
    QList<qb::StoryFolderFile> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        qb::StoryFolderFile file;
        file.path = it.next();
        file.relative = file.path.mid(root.size() + 1);
        files.append(file);
    }
    return files;
}

void BM_ReadSearchRows(benchmark::State& state) {
    const int stories = static_cast<int>(state.range(0));
    const QList<qb::StoryFolderFile> files = FilesOf(Library(stories));
    const qb::StorySearchQuery query =
        qb::MakeStorySearchQuery(kWord, qb::SearchScope::AllFields, qb::SearchOperator::ExactExpression, false);
    qb::XmlDocument document;
    for (auto _ : state) {
        int found = 0;
        for (const qb::StoryFolderFile& file : files)
            found += qb::ReadSearchRow(file, document, query) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * stories);
}
BENCHMARK(BM_ReadSearchRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor under it: parsing the same files into the XML document, nothing more.
void BM_ParseOnly(benchmark::State& state) {
    const QList<qb::StoryFolderFile> files = FilesOf(Library(static_cast<int>(state.range(0))));
    qb::XmlDocument document;
    for (auto _ : state) {
        int parsed = 0;
        for (const qb::StoryFolderFile& file : files)
            parsed += document.load(file.path) ? 1 : 0;
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// grep -r -i -l -F WORD ROOT, the quickest of three runs, in milliseconds.
std::optional<double> GrepAll(const QString& root) {
    double quickest = 1e12;
    for (int run = 0; run < 3; ++run) {
        QProcess grep;
        grep.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        grep.start(QStringLiteral("grep"), {QStringLiteral("-r"), QStringLiteral("-i"), QStringLiteral("-l"),
                                            QStringLiteral("-F"), kWord, root});
        if (!grep.waitForFinished(600000) || grep.exitCode() != 0)
            return std::nullopt;
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
    return quickest;
}

// The quickest of five previews of the long story, with "pont" (in every phrase: some 3,000 hits) marked.
double PreviewLongStory() {
    const QString folder = Scratch().path() + QStringLiteral("/long");
    QDir().mkpath(folder);
    const QString story = long_story::WriteLongStories(folder, {200000}).at(200000);
    auto mainWindow = std::make_unique<qb::frmQuillbox>();
    const auto window = SearchWindow(folder, QStringLiteral("pont"));
    window->optOperator[2]->setChecked(true);
    window->cmdSearch_Click();
    window->WaitForSearch();
    QTreeWidgetItem* row = window->lvStories[0]->topLevelItem(0);
    if (row == nullptr || qb::StoryList::RowPath(row) != story)
        return -1;
    double quickest = 1e12;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        window->lvStories_ItemClick(0, row);
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
    std::printf("The preview holds %d characters\n", window->rtfStory->TextLength());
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
    double preview = 0;
    {
        preview = PreviewLongStory();  // its own main window first: the long story is written through it
    }
    auto mainWindow = std::make_unique<qb::frmQuillbox>();  // the window takes its captions from it
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_SearchStories");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("10000");
    const auto large = reporter.times.find("20000");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        std::printf("Search of 10,000 stories: %.0f ms; of 20,000: %.0f ms\n", small->second, large->second);
        const double growth = large->second / small->second;
        std::printf("Twice the stories take %.2f times as long (at most 2.2 allowed): %s\n", growth,
                    growth <= 2.2 ? "met" : "TOO SLOW");
        for (const auto& [stories, time] : {std::pair{10000, small->second}, std::pair{20000, large->second}}) {
            if (const std::optional<double> grep = GrepAll(Library(stories))) {
                const double ratio = time / *grep;
                std::printf("grep -r -i -l -F on the same %d stories: %.0f ms; the search takes %.2f times as long "
                            "(at most 5 allowed): %s\n",
                            stories, *grep, ratio, ratio <= 5.0 ? "met" : "TOO SLOW");
            }
        }
    }
    std::printf("Preview of the 200,000-character story with a frequent word marked: %.0f ms (under 300 allowed): %s\n",
                preview, preview >= 0 && preview < 300 ? "met" : "TOO SLOW");
    return 0;
}
