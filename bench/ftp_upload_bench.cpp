// The upload of the FTP send window over the loopback: 100 and 200 staged stories, each with one
// 100 KB photo, sent as NewsML to the FTP server of the tests (python3-pyftpdlib) over one control
// connection, with the history entries, the ".bml" renames and the day's log. Goal: 100 stories
// under 15 s; 200 stories at most 2.2 times the time of 100.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QEventLoop>
#include <QTemporaryDir>
#include <cstdio>

#include "core/config_transmission.h"
#include "core/globals.h"
#include "quickest_run_reporter.h"
#include "texts/interface_texts.h"
#include "transmission/c_ftp.h"
#include "transmission/frm_ftp.h"

namespace {

// The scratch folder is a function-local static, so the served remote folder and every staged file
// share one root for the whole run, removed when the program exits.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString Path(const QString& name) { return Folder().filePath(name); }

// Starts the test FTP server on the first call only, serving the "remote" folder, and caches its
// port; later calls return that same port, or 0 when the server never announced one.
int ServerPort() {
    static QProcess server;
    static int port = [] {
        QDir().mkpath(Path(QStringLiteral("remote")));
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments({QStringLiteral(QB_DEMO_FOLDER "/../tests/fixtures/ftp_test_server.py"),
                             Path(QStringLiteral("remote"))});
        server.start();
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // A line already buffered is read at once; otherwise it waits for output in
            // half-second slices until the 60-second deadline passes.
            if (!server.canReadLine() && !server.waitForReadyRead(500)) continue;
            const QByteArray line = server.readLine().trimmed();
            // The announcing line reads "PORT " followed by the number, so a line "PORT 2121"
            // yields 2121 from the text after its five-character prefix.
            if (line.startsWith("PORT ")) return line.mid(5).toInt();
        }
        std::fprintf(stderr, "the FTP server did not start: %s (%s)\n", qPrintable(server.errorString()), server.readAllStandardError().constData());
        return 0;
    }();
    return port;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// count stories in the send folder as staging leaves them, each with its source and its photo.
void StageStories(int count) {
    // Each iteration starts from empty send, source and remote folders, so the photos counted
    // after the upload come only from this run.
    for (const char* folder : {"Upload", "stories", "remote"}) QDir(Path(QLatin1String(folder))).removeRecursively();
    // The remote texts, photos and logs folders match the directories configured for server entry
    // 1 in BM_UploadSendList.
    for (const char* folder : {"Upload/Logs", "stories", "remote/texts", "remote/photos", "remote/logs"})
        QDir().mkpath(Path(QLatin1String(folder)));
    QByteArray photo(100 * 1024, '\0');
    // Every staged photo gets the same fixed, non-zero byte pattern of 102,400 bytes.
    for (int i = 0; i < photo.size(); ++i) photo[i] = char(i * 37 % 253);
    for (int n = 0; n < count; ++n) {
        // Names are padded to four digits: story 7 becomes story0007.
        const QString name = QStringLiteral("story%1").arg(n, 4, 10, QLatin1Char('0'));
        // The copy under "stories" is the source whose path goes into OriginalPath; the two copies
        // under Upload are what the window sends.
        const QString source = Path(QStringLiteral("stories/") + name + QStringLiteral(".xml"));
        const QByteArray story =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story AppName=\"Quillbox\">\n<Metadata><OriginalPath Name=\"" +
            source.toUtf8() + "\"/><Form>Brief</Form><Author>Jane Doe</Author></Metadata>\n<Body><TextBox0>Title " +
            QByteArray::number(n) + "</TextBox0><TextBox6>" + QByteArray("A paragraph of the story.<p/>").repeated(40) +
            "</TextBox6></Body>\n<Images><ImageBag><Image href=\"" + name.toUtf8() +
            ".jpg\"/><Caption>Caption</Caption><Credit>Credit</Credit></ImageBag></Images>\n</Story>\n";
        WriteFile(source, story);
        WriteFile(Path(QStringLiteral("Upload/") + name + QStringLiteral(".xml")), story);
        WriteFile(Path(QStringLiteral("Upload/") + name + QStringLiteral(".jpg")), photo);
    }
}

void BM_UploadSendList(benchmark::State& state) {
    // Without a server port the benchmark is skipped with an error instead of timing anything.
    if (ServerPort() == 0) return state.SkipWithError("no FTP server (python3-pyftpdlib)");
    qb::gSendFolder = Path(QStringLiteral("Upload/"));
    qb::gLogsFolder = qb::gSendFolder + QStringLiteral("Logs/");
    qb::gLogsEnabled = true;
    qb::gDisplayLogsVisible = true;
    // Entry 0 of each server list is left empty and entry 1 holds the loopback server, alongside a
    // server count of one.
    qb::gFTPServerCount = 1;
    qb::gFTPServerIPNumbers = {QString(), QStringLiteral("127.0.0.1")};
    qb::gFTPServerUsers = {QStringLiteral("Jane Doe"), QStringLiteral("writer")};
    qb::gFTPServerPasswords = {QString(), QStringLiteral("s3cret pass")};
    qb::gFTPServerDirectories = {QString(), QStringLiteral("/")};
    qb::gFTPServerTextsDirectories = {QString(), QStringLiteral("texts")};
    qb::gFTPServerImagesDirectories = {QString(), QStringLiteral("photos")};
    qb::gFTPServerLogsDirectories = {QString(), QStringLiteral("logs")};
    qb::gFTPServerExportFormats = {QString(), QStringLiteral("NewsML")};
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StageStories(count);
        qb::frmFTP window;
        window.mFTP->SetPort(ServerPort());
        // Connecting happens before the clock starts, so the measured span covers only the upload.
        window.cmdConnect_Click();
        bool finished = false;
        QEventLoop loop;
        // The flag covers an upload that ends inside cmdUpload_Click: the loop is then never
        // entered, since it would wait for a signal already sent.
        QObject::connect(&window, &qb::frmFTP::UploadFinished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        window.cmdUpload_Click();
        if (!finished) loop.exec();
        // Recorded by hand because UseManualTime is set; staging, window creation and connecting
        // stay outside this time.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The photos the server received are the proof of the run: one per staged story is
        // expected.
        const int sent = static_cast<int>(QDir(Path(QStringLiteral("remote/photos"))).entryList(QDir::Files).size());
        if (sent != count) state.SkipWithError(qPrintable(QStringLiteral("only %1 photos arrived").arg(sent)));
    }
}

// One iteration per repetition and three repetitions for each of the two story counts.
BENCHMARK(BM_UploadSendList)->Arg(100)->Arg(200)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already chosen, so the window is created without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const QuickestRunReporter::Times times = reporter.TimesOf("BM_UploadSendList");
    double hundred = 0;
    double twoHundred = 0;
    // Any argument other than "100" is stored as the 200-story time, so only the two registered
    // counts are expected here.
    for (const auto& [argument, ms] : times) (argument == "100" ? hundred : twoHundred) = ms;
    std::printf("100 stories with a 100 KB photo each, as NewsML: %.0f ms (goal under 15000 ms): %s\n", hundred,
                hundred > 0 && hundred < 15000.0 ? "met" : "NOT MET");
    // The ratio is printed only when the 100-story time is positive: 12,000 ms and 25,000 ms give
    // 2.08, within 2.2.
    if (hundred > 0)
        std::printf("200 stories: %.0f ms, %.2f times the time of 100 (goal at most 2.2): %s\n", twoHundred,
                    twoHundred / hundred, twoHundred / hundred <= 2.2 ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
