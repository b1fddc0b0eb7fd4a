// The send tree of a long send list: SetTreeUpload over a send folder of staged stories, each
// with seven parts of text and two photos. Goal: 500 stories in under 1 s, and 1,000 stories at
// most 2.5 times as long as 500.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "transmission/frm_ftp.h"

namespace {

// The static temporary folder lives until the program ends, so the send folders made for both
// sizes are kept across all repetitions and removed together at exit.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A send folder of `count` staged stories with their photos, made once per size.
QString SendFolder(int count) {
    // The path ends in a slash because the file paths below are made by appending a name to it. An
    // existing folder is returned as it is, so each size's stories are written only once, however
    // many repetitions run.
    const QString folder = Folder().filePath(QString::number(count)) + u'/';
    if (QDir(folder).exists()) return folder;
    QDir().mkpath(folder);
    QString body;
    // The body is built once and shared by every story: seven text parts, each holding eight
    // copies of the same sentence.
    for (int part = 0; part < 7; ++part)
        body += QStringLiteral("<TextBox%1 CharCount=\"400\" WordCount=\"70\" Name=\"Part\">").arg(part) +
                QStringLiteral("The council met on <b>Monday</b> to vote the budget.<p/>").repeated(8) +
                QStringLiteral("</TextBox%1>").arg(part);
    for (int i = 0; i < count; ++i) {
        // The number is padded to four digits, so 7 gives "Story 0007" and every name up to 9999
        // has the same length.
        const QString name = QStringLiteral("Story %1").arg(i, 4, 10, QLatin1Char('0'));
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Story AppName=\"Quillbox\">"
                                     "<Metadata><Form>Brief</Form><Status FormalItem=\"Usable\">Ready</Status>"
                                     "<OriginalPath Name=\"/home/jd/Stories/%1.xml\"/></Metadata><Body>")
                          .arg(name) +
                      body + QStringLiteral("</Body><Images>");
        for (int photo = 1; photo <= 2; ++photo) {
            const QString photoName = QStringLiteral("%1 photo %2.jpg").arg(name).arg(photo);
            xml += QStringLiteral("<ImageBag><Image href=\"%1\"/><Caption>Caption</Caption><Credit>JD</Credit></ImageBag>")
                       .arg(photoName);
            // Opening the photo for writing creates it as an empty file beside the story.
            QFile(folder + photoName).open(QIODevice::WriteOnly);
        }
        xml += QStringLiteral("</Images></Story>\n");
        QFile file(folder + name + QStringLiteral(".xml"));
        file.open(QIODevice::WriteOnly);
        // The text is written as Latin-1 to match the encoding the XML head declares.
        file.write(xml.toLatin1());
    }
    return folder;
}

void BM_SetTreeUpload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    qb::gSendFolder = SendFolder(count);
    // The window is made once, outside the timed loop, so each iteration times only the
    // SetTreeUpload call.
    qb::frmFTP window;
    for (auto _ : state) {
        window.SetTreeUpload();
        // Any item count other than `count` flags the run, whether stories are missing or the tree
        // holds more than one entry per story.
        if (window.treeUpload->topLevelItemCount() != count) state.SkipWithError("stories missing from the tree");
    }
    // For example, 3 iterations over 1,000 stories report 3,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SetTreeUpload)->Arg(500)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when the caller has not set one, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;
    qb::ScopedAppPrompts scoped(prompts);
    benchmark::Initialize(&argc, argv);
    // The reporter keeps the quickest time for each argument, so the two sizes are found under
    // "500" and "1000".
    QuickestRunReporter reporter("BM_SetTreeUpload");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("500");
    const auto large = reporter.times.find("1000");
    if (small != reporter.times.end())
        std::printf("Send tree of 500 stories: %.1f ms (goal under 1000 ms): %s\n", small->second,
                    small->second < 1000.0 ? "met" : "TOO SLOW");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        // For example, 400 ms at 500 stories and 900 ms at 1,000 stories give 2.25, within the 2.5
        // allowed.
        const double ratio = large->second / small->second;
        std::printf("Send tree of 1,000 stories: %.1f ms, %.2f times as long (at most 2.5 allowed): %s\n",
                    large->second, ratio, ratio <= 2.5 ? "met" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
