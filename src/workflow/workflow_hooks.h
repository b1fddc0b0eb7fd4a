#pragma once

#include <QIcon>
#include <QString>

#include <functional>

namespace qb {

// What the inbox poll asks of the parts of the program above it; the main window fills these in
// when it is built. An empty hook does nothing (a test of this folder alone).
struct WorkflowHooks {
    // The message waiting in the login folder, in the message window's receive mode. The window
    // decides whether it can show it now; the message stays in its file for the next poll.
    std::function<void()> ShowReceivedMessage;
    // The notification-area icon: added with its first picture and tip, its picture changed at
    // every blink, removed (whether or not one is shown).
    std::function<void(const QIcon& icon, const QString& tip)> AddTrayIcon;
    std::function<void(const QIcon& icon, const QString& tip)> ModifyTrayIcon;
    std::function<void()> RemoveTrayIcon;
};

WorkflowHooks& workflowHooks();

}  // namespace qb
