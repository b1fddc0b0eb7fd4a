// The send command of the workflow send window: 200 and 400 staged stories, each with one 50 KB
// photo, sent to a group's folder with the history entries, the tracking copies, the ".bml"
// renames, the day's log and the report. Goal: 400 stories at most 2.2 times the time of 200.
// Printed beside it: 200 stories sent when the day's log already holds 1 MB of earlier sends,
// which should take about as long as onto a new day's log.
//
// The folders are made under TMPDIR: the disk's figures are those of the program and of the file
// system together (and of whatever else the machine is doing); TMPDIR=/dev/shm gives the
// program's own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <iterator>
#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "transmission/transmission_log.h"
#include "texts/message_texts.h"
#include "workflow/frm_workflow.h"

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString Path(const QString& name) { return Folder().filePath(name); }

// Generated inputs are written plainly: a synced write per file would make building them the
// longest part of the run.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Each run works in a folder of its own, and nothing is deleted before the end of the program: the
// file system may take longer to make a file soon after many were deleted, which would charge one
// run with the clearing up of the one before.
QString NextRunFolder() {
    static int run = 0;
    return QStringLiteral("run%1/").arg(++run);
}

// count stories in the send folder as staging leaves them, each with its user's story file and
// its photo; the group's folder and the tracking folders start empty, the day's log holds
// logBytes of earlier sends.
void StageStories(const QString& run, int count, qsizetype logBytes) {
    for (const char* folder : {"Upload", "stories", "wf/Sport", "track/texts", "track/images", "Logs"})
        QDir().mkpath(Path(run + QLatin1String(folder)));
    QByteArray photo(50 * 1024, '\0');
    for (int i = 0; i < photo.size(); ++i) photo[i] = char(i * 37 % 253);
    for (int n = 0; n < count; ++n) {
        const QString name = QStringLiteral("story%1").arg(n, 4, 10, QLatin1Char('0'));
        const QString source = Path(run + QStringLiteral("stories/") + name + QStringLiteral(".xml"));
        const QByteArray story =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story AppName=\"Quillbox\">\r\n<Metadata><OriginalPath Name=\"" +
            source.toUtf8() + "\"/><Form>Brief</Form><Author>Jane Doe</Author></Metadata>\r\n<Body><TextBox0>Title " +
            QByteArray::number(n) + "</TextBox0><TextBox6>" + QByteArray("A paragraph of the story.<p/>").repeated(100) +
            "</TextBox6></Body>\r\n<Images><ImageBag><Image href=\"" + name.toUtf8() +
            ".jpg\"/><Caption>Caption</Caption><Credit>Credit</Credit></ImageBag></Images>\r\n"
            "<Logs><Log Type=\"W\">Created</Log></Logs>\r\n</Story>\r\n";
        WriteFile(source, story);
        WriteFile(Path(run + QStringLiteral("Upload/") + name + QStringLiteral(".xml")), story);
        WriteFile(Path(run + QStringLiteral("Upload/") + name + QStringLiteral(".jpg")), photo);
    }
    if (logBytes > 0) {
        const QByteArray line = "<li>09:00 - <i>Story</i> <b>earlier.xml</b> - Jane Doe -> Sport</li>\r\n";
        WriteFile(Path(run + QStringLiteral("Logs/") + qb::HTMLLogFileName(QDate::currentDate())),
                  line.repeated(logBytes / line.size()));
    }
}

constexpr qsizetype kLongLog = 1 << 20;

// range(0) stories, sent when the day's log holds logBytes.
void Send(benchmark::State& state, qsizetype logBytes) {
    qb::gLogsEnabled = true;
    qb::gDisplayLogsVisible = true;
    qb::gTrackingEnabled = true;
    qb::gPreferredUserCount = 1;
    qb::gPreferredUserNames = {QString(), QStringLiteral("Sport")};
    qb::gPreferredUserTypes = {QString(), QStringLiteral("G")};
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString run = NextRunFolder();
        StageStories(run, count, logBytes);
        qb::gSendFolder = Path(run + QStringLiteral("Upload/"));
        qb::gWorkflowDirectory = Path(run + QStringLiteral("wf"));
        qb::gLogsFolder = Path(run + QStringLiteral("Logs/"));
        qb::gTrackingTextsDirectory = Path(run + QStringLiteral("track/texts"));
        qb::gTrackingImagesDirectory = Path(run + QStringLiteral("track/images"));
        qb::frmWorkflow window;
        window.treeUsers->setCurrentItem(window.treeUsers->topLevelItem(0)->child(0));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        window.cmdUpload_Click();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        const qsizetype sent =
            QDir(Path(run + QStringLiteral("wf/Sport"))).entryList({QStringLiteral("*.xml")}, QDir::Files).size();
        if (sent != count || window.treeUpload->topLevelItemCount() != 0)
            state.SkipWithError(qPrintable(QStringLiteral("only %1 stories arrived").arg(sent)));
        state.ResumeTiming();
    }
}

void BM_WorkflowSend(benchmark::State& state) { Send(state, 0); }
void BM_WorkflowSendOntoLongLog(benchmark::State& state) { Send(state, kLongLog); }

BENCHMARK(BM_WorkflowSend)->Arg(200)->Arg(400)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkflowSendOntoLongLog)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The disk is shared with whatever else the machine does: the sizes take turns, round after
// round, so that a busy spell does not fall on one size alone, and the quickest round counts.
// Every other round runs them in the opposite order: a file system may make files more slowly
// for a while after many were deleted, as every send deletes its staged files, and no size should
// always come after the others.
constexpr int kRounds = 4;
const char* const kTurns[] = {"^BM_WorkflowSend/200/", "^BM_WorkflowSend/400/", "^BM_WorkflowSendOntoLongLog/200/"};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;  // nothing waits in the group's folder: nothing may be asked
    prompts.SetUnexpectedHandler([](const QString& asked) { std::fprintf(stderr, "asked: %s\n", qPrintable(asked)); });
    qb::ScopedAppPrompts scoped(prompts);
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::ResetConfiguration();
    qb::ResetInterfaceTexts();
    qb::ResetMessageTexts();
    qb::gAuthor = QStringLiteral("Jane Doe");
    qb::gIniPath = Path(QStringLiteral("Quillbox.ini"));
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    constexpr int kTurnCount = int(std::size(kTurns));
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < kTurnCount; ++turn)
            benchmark::RunSpecifiedBenchmarks(&reporter, kTurns[round % 2 == 0 ? turn : kTurnCount - 1 - turn]);
    }
    for (const QuickestRunReporter::Clock clock : {QuickestRunReporter::Clock::Real, QuickestRunReporter::Clock::Processor}) {
        const auto time = [&](const std::string& name, const std::string& stories) {
            const QuickestRunReporter::Times times = reporter.TimesOf(name, clock);
            return times.count(stories) ? times.at(stories) : 0.0;
        };
        const double two = time("BM_WorkflowSend", "200");
        const double four = time("BM_WorkflowSend", "400");
        const double longLog = time("BM_WorkflowSendOntoLongLog", "200");
        if (two > 0 && four > 0)
            std::printf("%s: 200 stories with a 50 KB photo each %.0f ms, 400 stories %.0f ms: %.2f times the time "
                        "of 200 (goal at most 2.2): %s\n",
                        QuickestRunReporter::ClockName(clock), two, four, four / two, four / two <= 2.2 ? "met" : "NOT MET");
        if (two > 0 && longLog > 0)
            std::printf("%s: 200 stories onto a day's log of 1 MB %.0f ms, %.2f times the time onto a new day's log\n",
                        QuickestRunReporter::ClockName(clock), longLog, longLog / two);
    }
    benchmark::Shutdown();
    return 0;
}
