/*
 * Starts configured outside programs detached, splitting the line with QProcess::splitCommand and
 * appending extra arguments as separate entries. The start itself goes through a starter held in a
 * function-local static; SetProcessStarter swaps it and returns the old one, which
 * ScopedProcessStarter puts back.
 */
#include "platform/desktop/outside_program.h"

#include "platform/files/paths.h"

#include <QProcess>

namespace qb {

namespace {

ProcessStarter& CurrentStarter() {
    static ProcessStarter starter;
    return starter;
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    const ProcessStarter& starter = CurrentStarter();
    // An empty starter means none is installed.
    return starter ? starter(program, arguments) : QProcess::startDetached(program, arguments);
}

}  // namespace

std::optional<OutsideCommand> SplitCommandLine(const QString& commandLine) {
    QStringList parts = QProcess::splitCommand(commandLine);
    // A blank line, or a line whose program is an empty quoted string, has no program.
    if (parts.isEmpty() || parts.first().isEmpty())
        return std::nullopt;
    OutsideCommand command;
    command.program = NativePath(parts.takeFirst());
    command.arguments = parts;
    return command;
}

bool StartOutsideProgram(const QString& commandLine, const QStringList& extraArguments) {
    const auto command = SplitCommandLine(commandLine);
    if (!command)
        return false;
    return StartDetached(command->program, command->arguments + extraArguments);
}

ProcessStarter SetProcessStarter(ProcessStarter starter) {
    ProcessStarter previous = std::move(CurrentStarter());
    CurrentStarter() = std::move(starter);
    return previous;
}

}  // namespace qb
