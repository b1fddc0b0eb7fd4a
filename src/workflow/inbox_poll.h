#pragma once

#include <QString>

namespace qb {

// What one look into the user's workflow folders found: the message file of the login folder,
// or else how many of the two folders (login, group) hold at least one story. The stories are
// not counted while a message waits.
struct WorkflowInbox {
    bool messageWaiting = false;
    int storyFolders = 0;  // 0, 1 or 2

    friend bool operator==(const WorkflowInbox&, const WorkflowInbox&) = default;
};

// At most three existence tests: the message file by its name, then "*.xml" in the login folder
// and in the group folder. No file is opened or listed, so that it can run every few seconds on
// a file server. An empty root finds nothing; an empty or unusable login or group name skips its
// folder.
WorkflowInbox LookIntoWorkflowInbox(const QString& root, const QString& author, const QString& group);

// The tray icon's tip: "Quillbox <version> - <waiting stories text>: <count>", cut at the length
// the notification record holds (64 characters with the closing NUL).
QString WaitingStoriesTip(int storyFolders);
inline constexpr int kTrayTipLength = 63;

}  // namespace qb
