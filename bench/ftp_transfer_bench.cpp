// FTP transfers over the loopback: 20 MB sent and fetched back with cFTP's block transfers (a
// progress event every 255 bytes) against the FTP server of the tests (python3-pyftpdlib), in
// active and in passive mode. Goal: under 2 s each way in each mode.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "quickest_run_reporter.h"
#include "transmission/c_ftp.h"

namespace {

// Twenty blocks of 1,048,576 bytes each.
constexpr qint64 kBytes = 20 * 1024 * 1024;

// One folder for the whole run, holding the server's remote directory and both local files.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// The test server on a free port of 127.0.0.1, for the whole run.
int ServerPort() {
    // Server and port are function statics, so the server starts only on the first call and later
    // calls return the cached port.
    static QProcess server;
    static int port = [] {
        QDir().mkpath(Folder().filePath(QStringLiteral("remote")));
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments({QStringLiteral(QB_DEMO_FOLDER "/../tests/fixtures/ftp_test_server.py"),
                             Folder().filePath(QStringLiteral("remote"))});
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        // Waits up to 60 seconds, 500 ms at a time, for a line such as "PORT 2121"; mid(5) leaves
        // "2121", which becomes 2121. Any other line is skipped.
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (!server.canReadLine() && !server.waitForReadyRead(500)) continue;
            const QByteArray line = server.readLine().trimmed();
            if (line.startsWith("PORT ")) return line.mid(5).toInt();
        }
        std::fprintf(stderr, "the FTP server did not start: %s\n", qPrintable(server.errorString()));
        // 0 stays cached as the port, so no later call tries to start the server again.
        return 0;
    }();
    return port;
}

QString LocalFile() {
    const QString path = Folder().filePath(QStringLiteral("local.bin"));
    // The file is written only on the first call; later calls reuse it.
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        // Every byte is i*31 mod 251, and the 1 MB block written twenty times comes to exactly
        // kBytes.
        for (int i = 0; i < block.size(); ++i) block[i] = char(i * 31 % 251);
        for (qint64 written = 0; written < kBytes; written += block.size()) file.write(block);
    }
    return path;
}

struct Client {
    qb::cFTP ftp;
    qint64 events = 0;
    bool connected = false;
    explicit Client(bool passive) {
        ftp.SetPort(ServerPort());
        passive ? ftp.SetModePassive() : ftp.SetModeActive();
        ftp.SetTransferBinary();
        // Each progress signal adds one to events; the lambda captures this, so a Client must stay
        // where it was built.
        QObject::connect(&ftp, &qb::cFTP::FileTransferProgress, [this](qint64, qint64) { ++events; });
        connected = ftp.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("writer"), QStringLiteral("s3cret pass"));
    }
};

void BM_Upload(benchmark::State& state) {
    // Argument 1 selects passive mode; any other value selects active mode.
    Client client(state.range(0) == 1);
    if (!client.connected)
        return state.SkipWithError(("no FTP server (python3-pyftpdlib): " + client.ftp.GetLastErrorMessage()).toUtf8().constData());
    const QString local = LocalFile();
    for (auto _ : state) {
        if (!client.ftp.FTPUploadFile(local, QStringLiteral("big.bin")))
            state.SkipWithError(client.ftp.GetLastErrorMessage().toUtf8().constData());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_Download(benchmark::State& state) {
    Client client(state.range(0) == 1);
    if (!client.connected)
        return state.SkipWithError(("no FTP server (python3-pyftpdlib): " + client.ftp.GetLastErrorMessage()).toUtf8().constData());
    // An untimed upload first puts big.bin on the server so there is something to fetch.
    if (!client.ftp.FTPUploadFile(LocalFile(), QStringLiteral("big.bin"))) return state.SkipWithError("upload failed");
    const QString back = Folder().filePath(QStringLiteral("back.bin"));
    for (auto _ : state) {
        if (!client.ftp.FTPDownloadFile(back, QStringLiteral("big.bin")))
            state.SkipWithError(client.ftp.GetLastErrorMessage().toUtf8().constData());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Argument 0: active mode; 1: passive mode.
BENCHMARK(BM_Upload)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
// One iteration per repetition, so each repetition times exactly one 20 MB transfer.
BENCHMARK(BM_Download)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // substr(3) drops the "BM_" prefix, so the lines read Upload and Download.
    for (const char* name : {"BM_Upload", "BM_Download"}) {
        const QuickestRunReporter::Times times = reporter.TimesOf(name);
        for (const auto& [argument, ms] : times)
            std::printf("%s of 20 MB in %s mode: %.0f ms (goal under 2000 ms): %s\n",
                        std::string(name).substr(3).c_str(), argument == "0" ? "active" : "passive", ms,
                        ms < 2000.0 ? "met" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
