/*
 * Reports a warning in the status bar with a beep, and trims spaces, though not tabs or other
 * white space, from both ends of a text.
 */
#include "metadata/status_warning.h"

#include "platform/prompts/prompts.h"
#include "shell/status_messages.h"

namespace qb {

void ShowStatusWarning(const QString& text) {
    ShowStatusMessage(text, /*error*/ true);
    AppPrompts().Beep();
}

QString TrimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ') ++start;
    while (end > start && text.at(end - 1) == u' ') --end;
    return text.mid(start, end - start);
}

}  // namespace qb
