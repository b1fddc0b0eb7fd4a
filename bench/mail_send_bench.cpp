// A mail over the loopback: a 200,000-character text, the story's file and 5 MB of photos,
// uuencoded into the body and sent through the SMTP dialogue to the SMTP server of the tests
// (python3-aiosmtpd), which must receive it intact. Goal: under 5 s from the send to the reply to
// QUIT.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "platform/files/file_href.h"
#include "quickest_run_reporter.h"
#include "transmission/mail_attachments.h"
#include "transmission/smtp_dialogue.h"
#include "transmission/smtp_message.h"

namespace {

constexpr int kTextChars = 200000;
constexpr int kPhotos = 5;
constexpr int kPhotoBytes = 1024 * 1024;

// Created on the first call and removed when the program ends; MakeStory writes the five photos
// and Story.xml into it.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// Shared state: ServerPort starts this process, ReceivedMessage reads its standard output, and
// main kills it at the end.
QProcess& Server() {
    static QProcess server;
    return server;
}

// The test server on a free port of 127.0.0.1, for the whole run.
int ServerPort() {
    // The lambda runs only on the first call, so the server starts once; a result of 0 is cached
    // too, and BM_SendMail then skips without trying again.
    static int port = [] {
        QProcess& server = Server();
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments({QStringLiteral(QB_DEMO_FOLDER "/../tests/fixtures/smtp_test_server.py")});
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        if (!server.waitForStarted(30000)) return 0;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // Whole lines only: a line may arrive in pieces.
            if (!server.canReadLine()) {
                server.waitForReadyRead(500);
                continue;
            }
            const QByteArray line = server.readLine().trimmed();
            // The server announces its port as a line such as "PORT 2525": mid(5) leaves "2525",
            // which toInt turns into 2525.
            if (line.startsWith("PORT ")) return line.mid(5).toInt();
        }
        std::fprintf(stderr, "the SMTP server did not start: %s\n", qPrintable(server.errorString()));
        return 0;
    }();
    return port;
}

// The data of the next message the server reports.
QByteArray ReceivedMessage() {
    QProcess& server = Server();
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (!server.canReadLine()) {
            server.waitForReadyRead(500);
            continue;
        }
        QByteArray line = server.readLine();
        line.chop(1);
        // "MESSAGE " is eight characters long; the rest of the line is base64. After 60 s without
        // such a line an empty array is returned, which never matches the expected data.
        if (line.startsWith("MESSAGE ")) return QByteArray::fromBase64(line.mid(8));
    }
    return QByteArray();
}

// Paragraphs of about 800 characters, accents among them, up to the length asked.
QString LongText() {
    const QString sentence = QStringLiteral("Les bateaux sont rentrés au port à l'aube, chargés de poissons. ");
    QString text;
    while (text.size() < kTextChars) {
        QString paragraph;
        while (paragraph.size() < 800) paragraph += sentence;
        text += paragraph + QStringLiteral("\r\n");
    }
    // The last paragraph may be cut, so the text is exactly kTextChars characters long.
    text.truncate(kTextChars);
    return text;
}

struct Story {
    QString path;
    QStringList photos;
};

Story MakeStory() {
    Story story;
    QByteArray bag;
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = Folder().filePath(QStringLiteral("photo %1.jpg").arg(i));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray bytes(kPhotoBytes, Qt::Uninitialized);
        // Every byte falls in 0..250, and the offset i makes each of the five 1 MiB photos
        // different.
        for (int b = 0; b < bytes.size(); ++b) bytes[b] = char((b * 31 + i) % 251);
        file.write(bytes);
        story.photos << path;
        // Each photo gets an ImageBag entry with its file href; they form the story's Images
        // element.
        bag += "<ImageBag><Image href=\"" + qb::FileHref(path).toUtf8() + "\"/><Caption>Photo</Caption></ImageBag>";
    }
    story.path = Folder().filePath(QStringLiteral("Story.xml"));
    QFile file(story.path);
    file.open(QIODevice::WriteOnly);
    // toHtmlEscaped keeps the & < > of the text from breaking the XML.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story><Body><TextBox6>" + LongText().toHtmlEscaped().toUtf8() +
               "</TextBox6></Body><Images>" + bag + "</Images></Story>\n");
    return story;
}

// What the server should keep of the data sent: the doubled dots single again, without the end.
QByteArray AsReceived(const QByteArray& data) {
    QByteArray kept;
    kept.reserve(data.size());
    // This drops the last three bytes, the end of the data. A line such as "..x\r" becomes ".x\r",
    // which undoes the SMTP dot doubling. The '\r' stays because the split is on '\n' only.
    for (const QByteArray& line : data.left(data.size() - 3).split('\n')) {
        kept += line.startsWith("..") ? line.mid(1) : line;
        kept += '\n';
    }
    // This removes the '\n' added after the last piece, which had none.
    kept.chop(1);
    return kept;
}

void BM_SendMail(benchmark::State& state) {
    const int port = ServerPort();
    if (port == 0) return state.SkipWithError("no SMTP server (python3-aiosmtpd)");
    const Story story = MakeStory();
    const QString text = LongText();
    QByteArray sent;
    // Encoding and composing happen inside the timed loop, so they count in the time measured from
    // the send to the reply to QUIT.
    for (auto _ : state) {
        qb::MailEnvelope envelope;
        envelope.appVersion = QStringLiteral("1.0.0");
        envelope.author = QStringLiteral("Jane Doe");
        envelope.sender = QStringLiteral("jane@paper.example");
        envelope.recipient = QStringLiteral("desk@paper.example");
        envelope.subject = QStringLiteral("Story.xml");
        const QString attachments = qb::EncodeStoryForMail(story.path).text + qb::EncodeMailFiles(story.photos);
        envelope.body = text + QStringLiteral("\r\n\r\n") + attachments;
        sent = qb::EncodeMailData(qb::ComposeMail(envelope));

        qb::SmtpDialogue dialogue;
        QEventLoop loop;
        bool ok = false;
        // Only Finished sets ok. SocketError and the 60 s timer just end the loop, so ok stays
        // false and the benchmark stops with an error instead of hanging.
        QObject::connect(&dialogue, &qb::SmtpDialogue::Finished, [&](bool done, const QString&) {
            ok = done;
            loop.quit();
        });
        QObject::connect(&dialogue, &qb::SmtpDialogue::SocketError, [&] { loop.quit(); });
        dialogue.Start(QStringLiteral("127.0.0.1"), quint16(port), qb::HeloArgument(envelope.sender), envelope.sender,
                       envelope.recipient, sent, QString());
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!ok) return state.SkipWithError("the mail was not sent");
    }
    // This is read once after the loop. With Iterations(1), each repetition sends one mail and
    // reads back one report, which is compared with the data sent.
    const QByteArray received = ReceivedMessage();
    if (received != AsReceived(sent)) state.SkipWithError("the mail arrived changed");
    state.counters["mail_bytes"] = double(sent.size());
}

// The argument repeats kTextChars only as a label. LongText reads the constant, not state.range.
BENCHMARK(BM_SendMail)->Arg(kTextChars)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The argument arrives as a string, "200000", and is printed as given.
    for (const auto& [argument, ms] : reporter.TimesOf("BM_SendMail"))
        std::printf("Mail of a %s-character text, its story file and 5 MB of photos: %.0f ms (goal under 5000 ms): %s\n",
                    argument.c_str(), ms, ms < 5000.0 ? "met" : "TOO SLOW");
    // The server started by ServerPort keeps running after the benchmarks, so it is stopped here,
    // with up to 5 s allowed for it to exit.
    Server().kill();
    Server().waitForFinished(5000);
    benchmark::Shutdown();
    return 0;
}
