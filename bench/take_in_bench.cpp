// Get all in the received-stories window over 1,000 and 2,000 stories of about 20 KB waiting in
// the user's workflow folder, each with two photos of 32 KB beside it, from the window's listing
// until every story, photo and file lies in the personal folders (tracking off). Printed beside
// it: `xmllint --noout` over the same story files plus `cp` of the stories and photos into an
// empty folder, each one process. Goals: at most 4 times theirs, and 2,000 stories at most 2.2
// times 1,000.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include <unistd.h>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "generated_inputs.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "workflow/frm_receive.h"

namespace {

constexpr int kPhotos = 2;
constexpr int kPhotoBytes = 32 * 1024;

using bench_inputs::Scratch;
using bench_inputs::Write;

QString PhotoName(int n, int photo) {
    return QStringLiteral("s%1-%2.jpg").arg(n).arg(photo);
}

// A story as the send leaves it in a workflow folder: about 20 KB of metadata and seven parts,
// two photos named by their bare names, a history entry.
QByteArray WaitingStoryBytes(int n) {
    const QByteArray body = bench_inputs::TwentyKilobyteParts(n);
    QByteArray images;
    for (int photo = 1; photo <= kPhotos; ++photo)
        images += "<ImageBag><Image href=\"" + PhotoName(n, photo).toLatin1() +
                  "\"/><Caption>Caption</Caption><Credit>Credit</Credit></ImageBag>\r\n";
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n"
           "<Metadata>\r\n<Author>Paul Roe</Author>\r\n<Publication>Daily</Publication>\r\n"
           "<SectionGeneral>Sport</SectionGeneral>\r\n<PublicationDate>1/2/2026</PublicationDate>\r\n<Form>Brief</Form>\r\n"
           "<LastSaveAuthor>paul</LastSaveAuthor>\r\n</Metadata>\r\n<Body>\r\n" +
           body + "</Body>\r\n<Images>\r\n" + images +
           "</Images>\r\n<Logs><Log Type=\"U\">1/2/2026 10:00 - Paul Roe -&gt; jane</Log></Logs>\r\n</Story>\r\n";
}

// The stories and photos of one size, written once; each run gets them as hard links.
QString Originals(int stories) {
    const QString folder = Scratch().path() + QStringLiteral("/Originals%1").arg(stories);
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    const QByteArray photo(kPhotoBytes, 'j');
    for (int n = 0; n < stories; ++n) {
        Write(folder + QStringLiteral("/s%1.xml").arg(n), WaitingStoryBytes(n));
        for (int p = 1; p <= kPhotos; ++p) Write(folder + '/' + PhotoName(n, p), photo);
    }
    return folder;
}

QStringList FilesOf(const QString& folder, const QString& pattern = QStringLiteral("*")) {
    QStringList files = QDir(folder).entryList({pattern}, QDir::Files);
    for (QString& file : files) file.prepend(folder + '/');
    return files;
}

// A fresh workflow folder holding the stories, and empty personal folders.
void PrepareRun(int stories, int run) {
    const QString base = Scratch().path() + QStringLiteral("/Run%1-%2").arg(stories).arg(run);
    qb::gWorkflowDirectory = base + QStringLiteral("/Workflow");
    qb::gPersonalTextsDirectory = base + QStringLiteral("/Texts");
    qb::gPersonalImagesDirectory = base + QStringLiteral("/Images");
    const QString inbox = qb::gWorkflowDirectory + QStringLiteral("/jane");
    for (const QString& folder : {inbox, qb::gPersonalTextsDirectory, qb::gPersonalImagesDirectory})
        QDir().mkpath(folder);
    for (const QString& file : FilesOf(Originals(stories)))
        ::link(QFile::encodeName(file).constData(), QFile::encodeName(inbox + '/' + QFileInfo(file).fileName()).constData());
}

void BM_GetAll(benchmark::State& state) {
    const int stories = static_cast<int>(state.range(0));
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareRun(stories, ++run);
        state.ResumeTiming();
        qb::frmReceive window;
        window.cmdGetAll_Click();
        if (window.Counters().stories != stories || window.Counters().photos != stories * kPhotos)
            state.SkipWithError("stories or photos were not taken in");
    }
    state.SetItemsProcessed(state.iterations() * stories);
}
BENCHMARK(BM_GetAll)->Arg(1000)->Arg(2000)->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One run of a program; its time in ms, nothing when it failed.
std::optional<double> TimeProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return std::nullopt;
    return timer.nsecsElapsed() / 1e6;
}

// xmllint --noout over the stories plus cp of every story and photo into an empty folder, the
// quickest of three runs, in ms.
std::optional<double> XmllintAndCopy(int stories) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const QString cp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    if (xmllint.isEmpty() || cp.isEmpty())
        return std::nullopt;
    const QString originals = Originals(stories);
    double quickest = 1e12;
    for (int run = 0; run < 3; ++run) {
        const QString target = Scratch().path() + QStringLiteral("/Copy%1-%2").arg(stories).arg(run);
        QDir().mkpath(target);
        const std::optional<double> parse =
            TimeProcess(xmllint, QStringList{QStringLiteral("--noout")} + FilesOf(originals, QStringLiteral("*.xml")));
        const std::optional<double> copy = TimeProcess(cp, FilesOf(originals) << target);
        if (!parse || !copy)
            return std::nullopt;
        quickest = std::min(quickest, *parse + *copy);
    }
    return quickest;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // nothing waits in the personal folders: nothing may be asked
    qb::ScopedAppPrompts scoped(prompts);
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::ResetConfiguration();
    qb::gIniPath = Scratch().path() + QStringLiteral("/Quillbox.ini");
    qb::gAuthor = QStringLiteral("jane");
    qb::gTrackingEnabled = false;
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_GetAll");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!prompts.Asked().isEmpty())
        std::printf("questions were asked during the run: the figures do not stand\n");
    const auto thousand = reporter.times.find("1000");
    const auto twoThousand = reporter.times.find("2000");
    if (thousand == reporter.times.end())
        return 0;
    std::printf("Get all over 1000 stories of %lld bytes with %d photos of %d KB each: %.0f ms\n",
                static_cast<long long>(WaitingStoryBytes(0).size()), kPhotos, kPhotoBytes / 1024, thousand->second);
    if (const std::optional<double> reference = XmllintAndCopy(1000)) {
        const double ratio = thousand->second / *reference;
        std::printf("xmllint --noout plus cp over the same files: %.0f ms; Get all takes %.2f times as long "
                    "(at most 4 allowed): %s\n",
                    *reference, ratio, ratio <= 4.0 ? "met" : "TOO SLOW");
    } else {
        std::printf("xmllint (libxml2-utils) or cp is missing: no comparison\n");
    }
    if (twoThousand != reporter.times.end()) {
        const double growth = twoThousand->second / thousand->second;
        std::printf("Get all over 2000 stories: %.0f ms, %.2f times 1000 (at most 2.2 allowed): %s\n",
                    twoThousand->second, growth, growth <= 2.2 ? "met" : "TOO SLOW");
        if (const std::optional<double> reference = XmllintAndCopy(2000))
            std::printf("xmllint --noout plus cp over the 2000 stories' files: %.0f ms (%.2f times)\n", *reference,
                        twoThousand->second / *reference);
    }
    return 0;
}
