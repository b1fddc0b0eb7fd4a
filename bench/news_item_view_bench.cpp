// Showing a news item: ShowNewsItem in a shown news window for an item of a 100 KB body with 500
// search hits and a 500-line copy log, and for the same body four times over (2,000 hits, the same
// log). Goals: under 100 ms; four times the body in at most five times the time.
//
// And an item whose character data holds one "word" of 50,000 bare ampersands in an HTML
// paragraph, then four times as many, read and laid out to its end: four times the word in at
// most five times the time, as for letters.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTextDocument>
#include <cstdio>
#include <map>

#include "core/globals.h"
#include "generated_inputs.h"
#include "news/frm_news.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"

namespace {

using bench_inputs::Scratch;
using bench_inputs::Write;

constexpr int kParagraphs = 250;  // of about 400 characters: 100 KB

// A body of kParagraphs × times paragraphs, each with two hits of "harbour".
QByteArray Body(int times) {
    QByteArray body;
    for (int p = 0; p < kParagraphs * times; ++p) {
        body += "<p>";
        for (int word = 0; word < 56; ++word) {
            body += "word" + QByteArray::number((p + word) % 89) + ' ';
            if (word == 10 || word == 40)
                body += "harbour ";
        }
        body += "</p>\n";
    }
    return body;
}

// A folder of one item of that body (in the NITF body element) and that copy log, made once per key.
QString ItemFolder(const QString& key, const QByteArray& body, const QByteArray& log) {
    static std::map<QString, QString> built;
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    const QString root = Scratch().path() + QLatin1Char('/') + key;
    QDir().mkpath(root);
    const QString item = root + QStringLiteral("/item.xml");
    Write(item, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewsML><NewsEnvelope><DateAndTime>20240612T100000+0200"
                "</DateAndTime></NewsEnvelope><NewsItem><Identification><NewsIdentifier><NewsItemId>big</NewsItemId>"
                "</NewsIdentifier></Identification><NewsComponent><NewsLines><HeadLine>Big item</HeadLine></NewsLines>"
                "<DescriptiveMetadata><Location><Property FormalName=\"City\" Value=\"Brest\"/></Location>"
                "</DescriptiveMetadata><ContentItem><DataContent><nitf><body><body.content>\n" +
                    body + "</body.content></body></nitf></DataContent></ContentItem></NewsComponent></NewsItem>"
                           "</NewsML>\n");
    if (!log.isEmpty())
        Write(item + QStringLiteral(".log"), log);
    built[key] = root;
    return root;
}

QString ItemFolder(int times) {
    QByteArray log;
    for (int line = 0; line < 500; ++line)
        log += QByteArray::number(line * 197) + ' ' + QByteArray::number(40 + line % 60) +
               "\\Ann 12/06/2024 10:" + QByteArray::number(10 + line % 50) + ":00\r\n";
    return ItemFolder(QStringLiteral("view%1").arg(times), Body(times), log);
}

// The window listing the one item of that folder, shown.
struct ListedItem {
    explicit ListedItem(const QString& folder) {
        qb::NewsWindowSetup setup;
        setup.repository = folder;
        window.SetUp(setup);
        window.show();
        window.cmdSearch_Click();
        window.WaitForListing();
        row = window.lvNewsML->topLevelItem(0);
    }
    qb::frmNews window;
    QTreeWidgetItem* row = nullptr;
};

void BM_ShowNewsItem(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    ListedItem listed(ItemFolder(times));
    qb::frmNews& window = listed.window;
    window.lstTxtSearch->setEditText(QStringLiteral("harbour"));
    for (auto _ : state) {
        if (!window.ShowNewsItem(listed.row))
            state.SkipWithError("the item was not shown");
        QApplication::processEvents();  // the pane's layout and paint
    }
    if (window.lstCopiedStart.size() != 500 || window.rtfNewsML->TextLength() < 100000 * times)
        state.SkipWithError("the item was not shown whole");
}
BENCHMARK(BM_ShowNewsItem)->Arg(1)->Arg(4)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowAmpersands(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ListedItem listed(ItemFolder(QStringLiteral("amp%1").arg(count),
                                 "<![CDATA[<p>" + QByteArray(count, '&') + "</p>]]>", QByteArray()));
    for (auto _ : state) {
        if (!listed.window.ShowNewsItem(listed.row))
            state.SkipWithError("the item was not shown");
        QApplication::processEvents();
        // The layout of the pane's last lines, as the user's scrolling to them asks for.
        listed.window.rtfNewsML->document()->documentLayout()->documentSize();
    }
    if (listed.window.rtfNewsML->TextLength() != count)
        state.SkipWithError("the item was not shown whole");
}
BENCHMARK(BM_ShowAmpersands)->Arg(50000)->Arg(200000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // nothing may be asked
    qb::ScopedAppPrompts scoped(prompts);
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::gIniPath = Scratch().path() + QStringLiteral("/Quillbox.ini");
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const QuickestRunReporter::Times times = reporter.TimesOf("BM_ShowNewsItem");
    const auto once = times.find("1");
    const auto four = times.find("4");
    if (once != times.end() && four != times.end()) {
        const double growth = four->second / once->second;
        std::printf("ShowNewsItem: 100 KB body, 500 hits, 500-line log %.1f ms (goal under 100 ms): %s\n", once->second,
                    once->second < 100 ? "met" : "TOO SLOW");
        std::printf("ShowNewsItem: 400 KB body, 2,000 hits, 500-line log %.1f ms; %.2f times as long (at most 5 "
                    "allowed): %s\n",
                    four->second, growth, growth <= 5.0 ? "met" : "TOO SLOW");
    }
    const QuickestRunReporter::Times ampersands = reporter.TimesOf("BM_ShowAmpersands");
    const auto fewer = ampersands.find("50000");
    const auto more = ampersands.find("200000");
    if (fewer != ampersands.end() && more != ampersands.end()) {
        const double growth = more->second / fewer->second;
        std::printf("ShowNewsItem: one word of 50,000 bare ampersands %.1f ms, of 200,000 %.1f ms; %.2f times as "
                    "long (at most 5 allowed): %s\n",
                    fewer->second, more->second, growth, growth <= 5.0 ? "met" : "TOO SLOW");
    }
    return 0;
}
