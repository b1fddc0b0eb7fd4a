#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace qb::test {

// Another workstation on the same shared folders: this test program started again on one of its
// disabled child cases, with the environment of this one and the variables given. The child says
// "READY" when it waits for the start and ends with a line "RESULT:" and its result.
class PeerWorkstation {
public:
    PeerWorkstation() { process_.setProcessChannelMode(QProcess::SeparateChannels); }
    ~PeerWorkstation() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    PeerWorkstation(const PeerWorkstation&) = delete;
    PeerWorkstation& operator=(const PeerWorkstation&) = delete;

    // Starts the child case `testName` ("Suite.DISABLED_Case").
    bool Start(const QString& testName, const QList<std::pair<QString, QString>>& variables = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables) environment.insert(name, value);
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + testName});
        return process_.waitForStarted(20000);
    }
    bool Running() const { return process_.state() != QProcess::NotRunning; }

    // Waits until the child has printed `text`.
    bool WaitFor(const QString& text, int milliseconds = 20000) {
        const QDeadlineTimer deadline(milliseconds);
        while (!output_.contains(text) && !deadline.hasExpired()) {
            process_.waitForReadyRead(50);
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
            if (!Running() && !process_.bytesAvailable()) break;
        }
        return output_.contains(text);
    }

    // Everything the child printed until it ended.
    QString Finish(int milliseconds = 60000) {
        process_.waitForFinished(milliseconds);
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_;
    }
    // The text of its "RESULT:" line, or a description of what it printed instead.
    QString Result() {
        const QString output = Finish();
        const qsizetype at = output.indexOf(QStringLiteral("RESULT:"));
        return at < 0 ? QStringLiteral("no result: ") + output : output.mid(at + 7, output.indexOf(u'\n', at) - at - 7);
    }
    // Whether its case passed; call after Finish().
    bool Passed() const { return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0; }
    const QString& Output() const { return output_; }
    void Poll() { process_.waitForFinished(0); }

private:
    QProcess process_;
    QString output_;
};

}  // namespace qb::test
