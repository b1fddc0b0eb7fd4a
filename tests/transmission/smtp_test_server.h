#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/test_support.h"

namespace qb::test {

// The SMTP server of the tests (python3-aiosmtpd) on 127.0.0.1 at a free port; stopped when the
// object goes. It reports the commands it received and the data of each message.
class SmtpTestServer {
public:
    explicit SmtpTestServer(bool multiline = false) {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        QStringList arguments{FixturePath(QStringLiteral("smtp_test_server.py"))};
        if (multiline) arguments << QStringLiteral("multiline");
        process_.setArguments(arguments);
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        const QDeadlineTimer deadline(60000);  // a loaded machine starts Python slowly
        while (port_ == 0 && !deadline.hasExpired()) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
            ReadLines();
        }
        if (port_ == 0) ADD_FAILURE() << "the SMTP test server did not start (python3-aiosmtpd installed?)";
    }
    ~SmtpTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    int Port() const { return port_; }

    // The commands received so far ("HELO jane", "MAIL FROM:<…>", …), after waiting for `count`
    // of them (or a few seconds).
    QStringList Commands(int count) {
        WaitFor([&] { return commands_.size() >= count; });
        return commands_;
    }

    // The data of the first message, as it arrived; empty when none came.
    QByteArray Message() {
        WaitFor([&] { return !messages_.isEmpty(); });
        return messages_.isEmpty() ? QByteArray() : messages_.first();
    }

private:
    template <typename Done>
    void WaitFor(Done done) {
        const QDeadlineTimer deadline(20000);
        ReadLines();
        while (!done() && !deadline.hasExpired()) {
            process_.waitForReadyRead(100);
            ReadLines();
        }
    }

    void ReadLines() {
        while (process_.canReadLine()) {
            QByteArray line = process_.readLine();
            line.chop(1);
            if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
            if (line.startsWith("CMD ")) commands_ << QString::fromUtf8(line.mid(4)).trimmed();
            if (line.startsWith("MESSAGE ")) messages_ << QByteArray::fromBase64(line.mid(8));
        }
    }

    QProcess process_;
    int port_ = 0;
    QStringList commands_;
    QList<QByteArray> messages_;
};

}  // namespace qb::test
