#pragma once

#include "platform/desktop/scoped_replacement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qb {

// A configured command line taken apart: the program and its arguments.
struct OutsideCommand {
    QString program;
    QStringList arguments;
};

// Splits a command line as QProcess::splitCommand does (blanks separate; double quotes group;
// no shell syntax: "$", "|", ";", "'" and backquotes are plain characters). "\" in the program
// becomes "/". std::nullopt for a line without a program.
std::optional<OutsideCommand> SplitCommandLine(const QString& commandLine);

// Starts the program of a configured command line detached, without a shell; extraArguments
// (a file to open, for instance) are passed as separate arguments after the configured ones,
// never spliced into the line. False when the line is empty or the program did not start;
// callers may ignore it.
bool StartOutsideProgram(const QString& commandLine, const QStringList& extraArguments = {});

// What actually starts the process; tests replace it to see what would be started.
using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Installs a starter (an empty one restores QProcess::startDetached); returns the previous.
ProcessStarter SetProcessStarter(ProcessStarter starter);

using ScopedProcessStarter = ScopedReplacement<ProcessStarter, &SetProcessStarter>;

}  // namespace qb
