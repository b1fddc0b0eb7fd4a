// Listing a news folder: the listing of a news window over generated agency folders of 5,000 and
// 10,000 NewsML items (about 4 KB each, one in ten with a copy log beside it), from the press on
// "Get News list" until every row is in the list, sorted: without a search text, and with one
// (every item's body is then read). Printed beside it: one xmllint --noout over the same files.
// Goals: at most 3 times xmllint; twice the items in at most 2.2 times the time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "core/globals.h"
#include "news/frm_news.h"
#include "platform/prompts/scripted_prompts.h"
#include "generated_inputs.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "xml_parse_reference.h"

namespace {

using bench_inputs::Scratch;
using bench_inputs::Write;

QByteArray ItemBytes(int n) {
    QByteArray paragraphs;
    for (int p = 0; p < 6; ++p) {
        paragraphs += "<p>";
        for (int word = 0; word < 70; ++word) paragraphs += "word" + QByteArray::number((n + p + word) % 89) + ' ';
        paragraphs += "</p>\n";
    }
    const QByteArray day = QByteArray::number(10 + n % 18);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewsML>\n<NewsEnvelope><DateAndTime>202406" + day + "T" +
           QByteArray::number(100000 + n % 899999).right(6) + "+0200</DateAndTime><Priority FormalName=\"" +
           QByteArray::number(n % 8) + "\"/></NewsEnvelope>\n<NewsItem>\n<Identification><NewsIdentifier><RevisionId>" +
           QByteArray::number(n % 12) + "</RevisionId></NewsIdentifier></Identification>\n"
           "<NewsManagement><Status FormalName=\"Usable\"/></NewsManagement>\n<NewsComponent>\n"
           "<NewsLines><HeadLine>Headline of item " + QByteArray::number(n) + "</HeadLine><SlugLine>SLUG-" +
           QByteArray::number(n % 50) + "</SlugLine></NewsLines>\n"
           "<DescriptiveMetadata><SubjectCode><Subject FormalName=\"C" + QByteArray::number(n % 7) +
           "\"/></SubjectCode></DescriptiveMetadata>\n<ContentItem><Characteristics><Property FormalName=\"Words\" "
           "Value=\"420\"/></Characteristics>\n<DataContent><nitf><body><body.content>\n" + paragraphs +
           (n % 100 == 0 ? QByteArray("<p>harbour</p>\n") : QByteArray()) +
           "</body.content></body></nitf></DataContent></ContentItem>\n</NewsComponent>\n</NewsItem>\n</NewsML>\n";
}

// Each size's folder is written once and cached, so both benchmarks and the xmllint comparisons in
// main read the same files. Every tenth item gets a copy log beside it, so 5,000 items bring 500
// log files.
QString NewsFolder(int items) {
    static std::map<int, QString> built;
    if (const auto found = built.find(items); found != built.end())
        return found->second;
    // The folder name carries the item count, so the 5,000 and 10,000 folders sit side by side in
    // the scratch directory.
    const QString root = Scratch().path() + QStringLiteral("/wire%1").arg(items);
    QDir().mkpath(root);
    for (int n = 0; n < items; ++n) {
        const QString path = root + QStringLiteral("/item%1.xml").arg(n);
        Write(path, ItemBytes(n));
        if (n % 10 == 0) Write(path + QStringLiteral(".log"), "Ann 12/06/2024 10:00:00\r\n");
    }
    built[items] = root;
    return root;
}

// The window is set up before the loop, so only the search press and the listing fall inside the
// timing. The row count is checked only after WaitForListing returns.
void List(benchmark::State& state, const QString& search) {
    const int items = static_cast<int>(state.range(0));
    qb::frmNews window;
    qb::NewsWindowSetup setup;
    setup.repository = NewsFolder(items);
    window.SetUp(setup);
    for (auto _ : state) {
        window.lstTxtSearch->setEditText(search);
        window.cmdSearch_Click();
        window.WaitForListing();
        // Only items whose index is a multiple of 100 carry "harbour", so a search for it expects
        // 10,000 / 100 = 100 rows, while no search text expects every item.
        const int expected = search.isEmpty() ? items : items / 100;
        if (window.lvNewsML->topLevelItemCount() != expected)
            state.SkipWithError("rows missing from the list");
    }
    // Throughput counts every item in the folder, even when a search lists only a hundredth of
    // them.
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_NewsListing(benchmark::State& state) { List(state, QString()); }
void BM_NewsListingSearch(benchmark::State& state) { List(state, QStringLiteral("harbour")); }
// The arguments 5000 and 10000 become the "5000" and "10000" keys that main looks up in the
// reporter. Real time is used so that waiting for the listing counts.
BENCHMARK(BM_NewsListing)->Arg(5000)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewsListingSearch)->Arg(5000)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is chosen only when no platform is set, so the program runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // the folders exist and parse: nothing may be asked
    qb::ScopedAppPrompts scoped(prompts);
    qb::ResetProgramState();
    qb::ResetPreferences();
    // The ini file is kept in the scratch directory with the generated folders.
    qb::gIniPath = Scratch().path() + QStringLiteral("/Quillbox.ini");
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark with a size that has no kept time is skipped. The reporter drops runs that
    // errored, so a size whose rows came up short leaves no figure here.
    for (const char* name : {"BM_NewsListing", "BM_NewsListingSearch"}) {
        const QuickestRunReporter::Times times = reporter.TimesOf(name);
        const auto small = times.find("5000");
        const auto large = times.find("10000");
        if (small == times.end() || large == times.end())
            continue;
        // Growth compares the quickest repetitions: for example, 400 ms for 5,000 items and 820 ms
        // for 10,000 give 2.05, which meets the 2.2 goal.
        const double growth = large->second / small->second;
        std::printf("%s: 5,000 items %.0f ms; 10,000 items %.0f ms; twice the items take %.2f times as long "
                    "(at most 2.2 allowed): %s\n",
                    name, small->second, large->second, growth, growth <= 2.2 ? "met" : "TOO SLOW");
        for (const auto& [items, time] : {std::pair{5000, small->second}, std::pair{10000, large->second}}) {
            // The listing time is divided by an xmllint run over the same cached folder: for
            // example, 300 ms against 120 ms is 2.5, within the goal of 3.
            if (const std::optional<double> xmllint = xml_reference::XmllintAllTime(NewsFolder(items))) {
                const double ratio = time / *xmllint;
                std::printf("  xmllint --noout on the same %d files: %.0f ms; the listing takes %.2f times as long "
                            "(at most 3 allowed): %s\n",
                            items, *xmllint, ratio, ratio <= 3.0 ? "met" : "TOO SLOW");
            } else {
                std::printf("  xmllint is not installed (package libxml2-utils): no comparison\n");
            }
        }
    }
    // Goals are only printed as met or TOO SLOW; the exit code is 0 either way.
    return 0;
}
