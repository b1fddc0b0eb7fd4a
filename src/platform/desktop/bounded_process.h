#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qb {

// A helper program run to its end and waited for: started from an argument list (no shell), in
// a process group of its own, within a time limit. Whatever it started is ended with it: after
// the time limit, and also after a normal end, the whole group is killed, so nothing the helper
// spawned (an office suite's real worker behind its launcher, for one) outlives the call.
struct BoundedRun {
    QString program;
    QStringList arguments;
    QString workingDirectory;                                 // "" keeps ours
    std::vector<std::pair<QString, QString>> environment;     // set on top of ours
    int timeoutMs = 30000;
};

struct BoundedOutcome {
    bool started = false;
    bool timedOut = false;
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QByteArray output;     // standard output and error together

    bool Succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

BoundedOutcome RunBounded(const BoundedRun& run);

}  // namespace qb
