#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidgetItem;

namespace qb {

// Removing tracked copies from the shared tracking folders, which other workstations write at the
// same time. Only users allowed to clear the tracking (gTrackingClearAllowed) remove anything: every
// function here checks it itself, whoever calls it. Failures are silent: a file that cannot be
// removed stays, and the next one is tried.

// The files that the tree shows under a node: the node itself and its subtree down to eight levels
// below it, in pre-order. Story tags ("S") give story files, photo tags ("I") photos; other
// files and groups give nothing.
struct TrackedFileNames {
    QStringList stories;
    QStringList photos;
    friend bool operator==(const TrackedFileNames&, const TrackedFileNames&) = default;
};
TrackedFileNames TrackedFilesInside(const QTreeWidgetItem& node);

// Removes every file of the tracking stories folder, then of the tracking images folder: regular
// files and links (the link, never what it points to), not sub-folders nor links to folders, not
// the copies still being written (the hidden names the scan passes over too: removing one would
// lose the other workstation's copy). Returns the number removed.
int DeleteEveryTrackedFile();

// Removes the named stories from the tracking stories folder and the named photos from the tracking
// images folder. A name is reduced to its bare file name (after the last "/" or "\"), so it never
// leaves its folder; an empty name, "." and "..", and hidden names (copies being written) remove
// nothing; a link is removed, never followed.
// Returns the number removed.
int DeleteTrackedFiles(const TrackedFileNames& names);

// The two commands of the tracking tree's popup menu, acting on `node` (the node selected at the
// right click): when a node is given and clearing is allowed, they ask their question (Yes or No),
// and on Yes delete and then run `scan`. They return whether they deleted.
// - Delete all: the question is the entry's caption.
// - Delete inside: the question is the entry's caption, a line break and the node's text.
bool DeleteAllTrackedStories(const QTreeWidgetItem* node, const QString& caption, const std::function<void()>& scan);
bool DeleteTrackedStoriesInside(const QTreeWidgetItem* node, const QString& caption,
                                const std::function<void()>& scan);

}  // namespace qb
