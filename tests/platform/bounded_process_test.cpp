// Helper programs run to their end within a time limit, leaving nothing behind.

#include "platform/desktop/bounded_process.h"

#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Every call writes to the same helper.sh in the scratch folder and replaces the earlier one. The
// sh shebang and owner execute permission let RunBounded start the script directly.
QString Script(const test::ScratchDir& scratch, const QByteArray& body) {
    const QString path = scratch.Path(QStringLiteral("helper.sh"));
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A process that has ended, reaped or not (a container's first process may never reap).
bool Ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // With no stat file the process is gone and has been reaped.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter comes right after the command name's closing parenthesis and a space. The
    // last ')' is searched because the name may itself contain one, so close + 2 is the state. Z
    // means the process has ended but is not yet reaped.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

// Polls every 20 ms and gives up after about 3 seconds.
bool EndsSoon(qint64 pid) {
    QElapsedTimer timer;
    timer.start();
    while (!Ended(pid)) {
        if (timer.elapsed() > 3000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

qint64 PidIn(const QString& path) {
    // The scripts write their pid with echo, so the trailing newline is trimmed before the text is
    // converted.
    return ReadBytes(path).trimmed().toLongLong();
}

TEST(BoundedProcess, ArgumentsArriveWholeWithTheGivenFolderEnvironmentAndExitCode) {
    test::ScratchDir scratch;
    BoundedRun run;
    // Each argument is printed in brackets, so an empty argument shows as [] and a space stays
    // inside its own argument.
    run.program = Script(scratch, "printf '[%s]' \"$@\"; printf ' %s %s' \"$QB_PROBE\" \"$(pwd)\"; exit 3");
    // These arguments hold shell syntax; the expected output shows they arrive literally, with
    // nothing expanded or run.
    run.arguments = {QStringLiteral("a b"), QStringLiteral("$HOME; echo x"), QStringLiteral("`id`"), QString()};
    run.workingDirectory = scratch.Path();
    run.environment = {{QStringLiteral("QB_PROBE"), QStringLiteral("probe")}};
    const BoundedOutcome outcome = RunBounded(run);
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.Succeeded());
    EXPECT_EQ(QString::fromUtf8(outcome.output), QStringLiteral("[a b][$HOME; echo x][`id`][] probe ") + scratch.Path());

    // The script kills itself with SIGKILL, so it ends by a signal rather than an exit code.
    run.program = Script(scratch, "kill -KILL $$");
    run.arguments.clear();
    const BoundedOutcome killed = RunBounded(run);
    EXPECT_TRUE(killed.crashed);
    EXPECT_FALSE(killed.Succeeded());

    run.program = scratch.Path(QStringLiteral("missing"));
    EXPECT_FALSE(RunBounded(run).started);
}

// The launcher pattern of an office suite: the program the caller starts hands the work to a
// process of its own. Neither may outlive the call, whether the launcher hangs or ends early.
TEST(BoundedProcess, NothingTheHelperStartedOutlivesTheCall) {
    test::ScratchDir scratch;
    const QString launcher = scratch.Path(QStringLiteral("launcher"));
    const QString worker = scratch.Path(QStringLiteral("worker"));
    struct Case {
        const char* name;
        QByteArray tail;
        bool timedOut;
    } const cases[] = {
        {"hangs", "exec sleep 60", true},
        {"ends early", "exit 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedRun run;
        // The launcher records its own pid, starts a background sleep as the worker and records
        // its pid from $!. It then either becomes a long sleep with exec, which keeps the
        // launcher's pid, or exits at once and leaves the worker running.
        run.program = Script(scratch, "echo $$ > '" + launcher.toUtf8() + "'\nsleep 60 &\necho $! > '" +
                                          worker.toUtf8() + "'\n" + c.tail);
        run.timeoutMs = 500;
        QElapsedTimer timer;
        timer.start();
        const BoundedOutcome outcome = RunBounded(run);
        // The 5000 ms bound shows the call does not wait for either 60-second sleep.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(outcome.timedOut, c.timedOut);
        EXPECT_EQ(outcome.Succeeded(), !c.timedOut);
        EXPECT_TRUE(EndsSoon(PidIn(launcher)));
        EXPECT_TRUE(EndsSoon(PidIn(worker)));
    }
}

}  // namespace
}  // namespace qb
