/*
 * Deletes tracked copies from the tracking stories and images folders, either every copy or only
 * those named by tree nodes. Each folder is opened once as a directory descriptor by OpenFolder,
 * and its listing, stat and unlink calls all go relative to that descriptor through fstatat and
 * unlinkat. CollectTags gathers story and photo names from the node tags. The two popup commands
 * check gTrackingClearAllowed, ask for confirmation, delete, and then run the caller's rescan.
 */
#include "tracking/tracked_files_deletion.h"

#include <QFile>
#include <QTreeWidgetItem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/config_workflow.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/tree_nodes.h"
#include "tracking/tracking_scan.h"

namespace qb {

namespace {

// The subtree walk reaches a photo under a story under every group level, even from the top node.
constexpr int kWalkedLevels = 8;

// A tracking folder opened once, so that every name is looked up and removed inside that folder
// and nowhere else, whatever its path turns into meanwhile.
class OpenFolder {
public:
    // An empty native path leaves fd_ at -1, so IsOpen is false and callers remove nothing;
    // O_DIRECTORY makes the open fail on anything but a folder.
    explicit OpenFolder(const QString& configured) {
        const QString path = NativePath(configured);
        if (!path.isEmpty())
            fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~OpenFolder() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The names of the folder's entries, "." and ".." left out.
    QStringList Names() const {
        QStringList names;
        // Duplicated because closedir closes the descriptor that fdopendir took over; fd_ stays
        // valid for Remove.
        const int listing = ::dup(fd_);
        if (listing < 0)
            return names;
        DIR* dir = ::fdopendir(listing);
        if (!dir) {
            ::close(listing);
            return names;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(QFile::decodeName(name));
        }
        ::closedir(dir);
        return names;
    }

    // Removes the entry unless it is a folder, or (with keepLinksToFolders) a link to one, or not a
    // regular file or link at all. A link is removed itself: unlinkat never follows it.
    bool Remove(const QString& name, bool keepLinksToFolders) const {
        const QByteArray encoded = QFile::encodeName(name);
        struct stat entry {};
        // AT_SYMLINK_NOFOLLOW gives the entry itself, so a link is seen as a link.
        if (::fstatat(fd_, encoded.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (S_ISLNK(entry.st_mode)) {
            struct stat target {};
            // This second fstatat follows the link; a dangling link fails it and is removed.
            if (keepLinksToFolders && ::fstatat(fd_, encoded.constData(), &target, 0) == 0 && S_ISDIR(target.st_mode))
                return false;
        } else if (!S_ISREG(entry.st_mode)) {
            return false;
        }
        return ::unlinkat(fd_, encoded.constData(), 0) == 0;
    }

private:
    int fd_ = -1;
};

int DeleteEveryFileIn(const QString& configured) {
    const OpenFolder folder(configured);
    if (!folder.IsOpen())
        return 0;
    int removed = 0;
    for (const QString& name : folder.Names()) {
        if (IsTrackedCopyName(name))
            removed += folder.Remove(name, true);
    }
    return removed;
}

int DeleteNamedFilesIn(const QString& configured, const QStringList& names) {
    const OpenFolder folder(configured);
    if (!folder.IsOpen())
        return 0;
    int removed = 0;
    for (const QString& name : names) {
        const QString bare = FileNameOf(name);
        // Hidden names include "." and "..".
        if (!IsTrackedCopyName(bare) || bare.contains(QChar(0)))
            continue;
        // Passing false removes a named link even when it points to a folder, unlike
        // DeleteEveryFileIn.
        removed += folder.Remove(bare, false);
    }
    return removed;
}

void CollectTags(const QTreeWidgetItem& node, int level, TrackedFileNames& names) {
    const QString tag = NodeTag(&node);
    if (tag.startsWith(kTrackingTagStory))
        names.stories.append(tag.mid(1));
    else if (tag.startsWith(kTrackingTagPhoto))
        names.photos.append(tag.mid(1));
    // The walk starts at level 0, so the node and up to eight levels below it are collected, and
    // children of level 8 are not visited.
    if (level >= kWalkedLevels)
        return;
    for (int i = 0; i < node.childCount(); ++i)
        CollectTags(*node.child(i), level + 1, names);
}

bool Confirmed(const QString& question) {
    return AppPrompts().Message(question, MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Second) ==
           PromptAnswer::Yes;
}

}  // namespace

TrackedFileNames TrackedFilesInside(const QTreeWidgetItem& node) {
    TrackedFileNames names;
    CollectTags(node, 0, names);
    return names;
}

int DeleteEveryTrackedFile() {
    if (!gTrackingClearAllowed)
        return 0;
    const int stories = DeleteEveryFileIn(gTrackingTextsDirectory);
    // Both folders are always tried, and the two counts are added.
    return stories + DeleteEveryFileIn(gTrackingImagesDirectory);
}

int DeleteTrackedFiles(const TrackedFileNames& names) {
    if (!gTrackingClearAllowed)
        return 0;
    const int stories = DeleteNamedFilesIn(gTrackingTextsDirectory, names.stories);
    return stories + DeleteNamedFilesIn(gTrackingImagesDirectory, names.photos);
}

bool DeleteAllTrackedStories(const QTreeWidgetItem* node, const QString& caption, const std::function<void()>& scan) {
    if (!node || !gTrackingClearAllowed || !Confirmed(caption))
        return false;
    // The count is not used: the command reports true on Yes even when nothing could be removed.
    DeleteEveryTrackedFile();
    if (scan)
        scan();
    return true;
}

bool DeleteTrackedStoriesInside(const QTreeWidgetItem* node, const QString& caption,
                                const std::function<void()>& scan) {
    if (!node || !gTrackingClearAllowed || !Confirmed(caption + QStringLiteral("\r\n") + node->text(0)))
        return false;
    DeleteTrackedFiles(TrackedFilesInside(*node));
    if (scan)
        scan();
    return true;
}

}  // namespace qb
