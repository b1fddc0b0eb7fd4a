#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QString>

#include "support/test_support.h"

namespace qb::test {

// The FTP server of the tests (python3-pyftpdlib) on 127.0.0.1 at a free port, serving a scratch
// folder to the user "writer"; stopped when the object goes.
class FtpTestServer {
public:
    static inline const QString kUser = QStringLiteral("writer");
    static inline const QString kPassword = QStringLiteral("s3cret pass");

    // `options` follow the folder on the server's command line ("hostile" and its PWD reply).
    explicit FtpTestServer(const QString& root, const QStringList& options = {}) {
        QDir().mkpath(root);
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{FixturePath(QStringLiteral("ftp_test_server.py")), root} + options);
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        const QDeadlineTimer deadline(60000);  // a loaded machine starts Python slowly
        while (port_ == 0 && !deadline.hasExpired()) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
            ReadLines();
        }
        if (port_ == 0) ADD_FAILURE() << "the FTP test server did not start (python3-pyftpdlib installed?)";
    }
    ~FtpTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    int Port() const { return port_; }

    // Control connections opened so far.
    int Connections() {
        process_.waitForReadyRead(200);
        ReadLines();
        return connections_;
    }

private:
    void ReadLines() {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
            if (line == "CONNECT") ++connections_;
        }
    }

    QProcess process_;
    int port_ = 0;
    int connections_ = 0;
};

}  // namespace qb::test
