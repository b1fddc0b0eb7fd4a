// The workflow send window's send list: SetTreeUpload over a send folder of 1,000 staged stories
// of about 20 KB, each with three photos beside it, from the folder listing until the tree and
// its counts are filled. Printed beside it: xmllint --noout over the same story files in one
// process. Goal: at most 3 times xmllint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "core/globals.h"
#include "generated_inputs.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "workflow/frm_workflow.h"

namespace {

constexpr int kStories = 1000;
constexpr int kPhotos = 3;

QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Generated inputs are written plainly: a synced write per file would make building them the
// longest part of the run.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A staged copy of about 20 KB: metadata, seven parts of marked-up text, three photos.
QByteArray StagedStoryBytes(int n) {
    const QByteArray body = bench_inputs::TwentyKilobyteParts(n);
    QByteArray images;
    for (int photo = 1; photo <= kPhotos; ++photo)
        images += "<ImageBag><Image href=\"s" + QByteArray::number(n) + "-" + QByteArray::number(photo) +
                  ".jpg\"/><Caption>Caption</Caption><Credit>Credit</Credit></ImageBag>\r\n";
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n"
           "<Metadata>\r\n<Author>Jane Doe</Author>\r\n<Publication>Daily</Publication>\r\n"
           "<SectionGeneral>Sport</SectionGeneral>\r\n<PublicationDate>1/2/2026</PublicationDate>\r\n<Form>Brief</Form>\r\n"
           "<OriginalPath Name=\"/home/jane/Stories/s" +
           QByteArray::number(n) + ".xml\"/>\r\n</Metadata>\r\n<Body>\r\n" + body + "</Body>\r\n<Images>\r\n" + images +
           "</Images>\r\n<Logs><Log Type=\"W\">Created</Log></Logs>\r\n</Story>\r\n";
}

QString SendFolder() {
    static const QString folder = [] {
        const QString path = Scratch().path() + QStringLiteral("/Upload/");
        QDir().mkpath(path);
        for (int n = 0; n < kStories; ++n) {
            Write(path + QStringLiteral("s%1.xml").arg(n), StagedStoryBytes(n));
            for (int photo = 1; photo <= kPhotos; ++photo)
                Write(path + QStringLiteral("s%1-%2.jpg").arg(n).arg(photo), QByteArray(2048, 'j'));
        }
        return path;
    }();
    return folder;
}

void BM_SetTreeUpload(benchmark::State& state) {
    qb::gSendFolder = SendFolder();
    auto window = std::make_unique<qb::frmWorkflow>();
    for (auto _ : state) {
        window->SetTreeUpload();
        if (window->treeUpload->topLevelItemCount() != kStories || qb::gSendListImageCount != kStories * kPhotos)
            state.SkipWithError("stories missing from the send list");
    }
    state.SetItemsProcessed(state.iterations() * kStories);
}
BENCHMARK(BM_SetTreeUpload)->Arg(kStories)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// xmllint --noout over every staged story in one process, the quickest of five runs, in ms.
std::optional<double> XmllintAll() {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return std::nullopt;
    QStringList files = QDir(SendFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (QString& file : files) file.prepend(SendFolder());
    double quickest = 1e12;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(xmllint, QStringList{QStringLiteral("--noout")} + files);
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return std::nullopt;
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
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
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_SetTreeUpload");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto found = reporter.times.find(std::to_string(kStories));
    if (found == reporter.times.end())
        return 0;
    std::printf("SetTreeUpload over %d staged stories of %lld bytes and %d photos each: %.0f ms\n", kStories,
                static_cast<long long>(StagedStoryBytes(0).size()), kPhotos, found->second);
    if (const std::optional<double> xmllint = XmllintAll()) {
        const double ratio = found->second / *xmllint;
        std::printf("xmllint --noout on the same story files: %.0f ms; SetTreeUpload takes %.2f times as long "
                    "(at most 3 allowed): %s\n",
                    *xmllint, ratio, ratio <= 3.0 ? "met" : "TOO SLOW");
    } else {
        std::printf("xmllint is not installed (package libxml2-utils): no comparison\n");
    }
    return 0;
}
