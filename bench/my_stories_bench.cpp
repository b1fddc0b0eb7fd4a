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
#include "generated_inputs.h"
#include "quickest_run_reporter.h"
#include "xml_parse_reference.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"

namespace {

using bench_inputs::Scratch;
using bench_inputs::Write;

QByteArray StoryBytes(int n) {
    QByteArray paragraph;
    for (int word = 0; word < 40; ++word) paragraph += "word" + QByteArray::number((n + word) % 97) + ' ';
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n"
           "<Metadata>\r\n<Author>Jane Doe</Author>\r\n<Publication>Daily</Publication>\r\n"
           "<SectionGeneral>Sport</SectionGeneral>\r\n<PublicationDate>" +
           QByteArray::number(n % 12 + 1) + "/" + QByteArray::number(n % 28 + 1) +
           "/2024</PublicationDate>\r\n<Form>Brief</Form>\r\n</Metadata>\r\n<Body>\r\n"
           "<TextBox0 CharCount=\"24\" WordCount=\"4\">Title of story " +
           QByteArray::number(n) + "</TextBox0>\r\n<TextBox6 CharCount=\"" + QByteArray::number(paragraph.size() * 3) +
           "\" WordCount=\"120\">" + paragraph + "<p/>" + paragraph + "<b>bold</b><p/>" + paragraph +
           "</TextBox6>\r\n</Body>\r\n<Images>\r\n<ImageBag><Image href=\"file:///p/" + QByteArray::number(n) +
           ".jpg\"/><Caption>Caption</Caption></ImageBag>\r\n</Images>\r\n</Story>\r\n";
}

// A library of `stories` story files (every tenth with a previous version, every fiftieth with a
// photo beside it) in 100 sub-folders; built once per size.
QString Library(int stories) {
    static std::map<int, QString> built;
    if (const auto found = built.find(stories); found != built.end())
        return found->second;
    const QString root = Scratch().path() + QStringLiteral("/library%1").arg(stories);
    for (int folder = 0; folder < 100; ++folder) QDir().mkpath(root + QStringLiteral("/%1").arg(folder));
    for (int n = 0; n < stories; ++n) {
        const QString base = root + QStringLiteral("/%1/story%2").arg(n % 100).arg(n);
        const QByteArray bytes = StoryBytes(n);
        Write(base + QStringLiteral(".xml"), bytes);
        if (n % 10 == 0) Write(base + QStringLiteral(".bml"), bytes);
        if (n % 50 == 0) Write(base + QStringLiteral(".jpg"), "jpeg");
    }
    built[stories] = root;
    return root;
}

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
        if (const std::optional<double> xmllint = xml_reference::XmllintAllTime(Library(stories))) {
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
