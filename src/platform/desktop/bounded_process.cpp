#include "platform/desktop/bounded_process.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <unistd.h>

namespace qb {

namespace {

// Kills every process left in the group that `leader` opened. The group id stays reserved while
// any member lives, so it cannot name someone else's processes here.
void KillGroup(qint64 leader) {
    if (leader > 0)
        ::kill(-static_cast<pid_t>(leader), SIGKILL);
}

}  // namespace

BoundedOutcome RunBounded(const BoundedRun& run) {
    BoundedOutcome outcome;
    QProcess process;
    if (!run.workingDirectory.isEmpty())
        process.setWorkingDirectory(run.workingDirectory);
    if (!run.environment.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : run.environment)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A session of its own: one group to kill, and no terminal to stop on.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(run.program, run.arguments);
    if (!process.waitForStarted())
        return outcome;
    outcome.started = true;
    const qint64 leader = process.processId();
    if (!process.waitForFinished(run.timeoutMs)) {
        outcome.timedOut = true;
        KillGroup(leader);
        process.waitForFinished(-1);
        return outcome;
    }
    KillGroup(leader);
    outcome.output = process.readAll();
    outcome.crashed = process.exitStatus() != QProcess::NormalExit;
    outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
    return outcome;
}

}  // namespace qb
