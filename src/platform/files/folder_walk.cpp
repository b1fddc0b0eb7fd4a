/*
 * Lists folders for the walk with opendir and readdir. ListFolder sorts one folder's entries into
 * wanted files and sub-folders, and KindOf settles links and unknown entry types with stat.
 * WalkFolders walks each root depth first on an explicit stack, and uses device and inode pairs so
 * that each folder is listed once across all roots. Each file goes to the callback as it is met,
 * with its root index and its path relative to that root.
 */
#include "platform/files/folder_walk.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <vector>

#include "platform/files/paths.h"

namespace qb {

namespace {

using DirectoryId = std::pair<dev_t, ino_t>;

enum class EntryKind { Other, File, Folder };

// Links are followed: a link to a file is the file, a link to a folder is walked (once).
EntryKind KindOf(const QByteArray& path, unsigned char type) {
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
    // Links and entries of unknown type (d_type not filled in) need a stat, which follows the
    // link; a broken link fails it and counts as Other.
    if (type != DT_LNK && type != DT_UNKNOWN)
        return EntryKind::Other;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return EntryKind::Other;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

std::optional<DirectoryId> IdOf(const QByteArray& path) {
    struct stat info {};
    // Because stat follows links, a link to a folder gets that folder's own id, which is how a
    // link back up the tree is caught.
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return DirectoryId(info.st_dev, info.st_ino);
}

struct Listing {
    QStringList files;
    QStringList folders;
};

// One folder's entries; an unreadable folder has none.
Listing ListFolder(const QString& folder, const FolderWalkOptions& options) {
    Listing listing;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* directory = ::opendir(encoded.constData());
    if (directory == nullptr)
        return listing;
    // Full byte paths are built from this prefix for stat, and a root of "/" gets no doubled
    // slash.
    const QByteArray prefix = encoded.endsWith('/') ? encoded : encoded + '/';
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const bool folderWanted = options.subfolders && !name.startsWith('.');
        // An entry known to be a folder and not wanted is dropped before decoding. A link is not
        // known yet, so it goes on to KindOf.
        if (entry->d_type == DT_DIR && !folderWanted)
            continue;
        const QString decoded = QFile::decodeName(name);
        // The name filter applies to files only: under a "*.xml" filter a sub-folder "2006" has
        // fileWanted false but folderWanted true, so it is kept as a folder.
        const bool fileWanted = !options.acceptName || options.acceptName(decoded);
        if (!fileWanted && !folderWanted)
            continue;
        switch (KindOf(prefix + name, entry->d_type)) {
        case EntryKind::File:
            if (fileWanted)
                listing.files.append(decoded);
            break;
        case EntryKind::Folder:
            if (folderWanted)
                listing.folders.append(decoded);
            break;
        case EntryKind::Other:
            break;
        }
    }
    ::closedir(directory);
    return listing;
}

}  // namespace

QString WalkFolderPath(const QString& folder) {
    QString path = NativePath(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

namespace detail {

void WalkFolders(const QStringList& folders, const FolderWalkOptions& options, const std::atomic<bool>& cancel,
                 const std::function<void(FolderWalkFile)>& meet) {
    std::set<DirectoryId> walked;
    for (int root = 0; root < folders.size() && !cancel; ++root) {
        const QString rootFolder = WalkFolderPath(folders[root]);
        if (rootFolder.isEmpty())
            continue;
        // Counts the separator after the root: for "/data" (5 characters) it is 6, so
        // "/data/2006/a.xml" gives "2006/a.xml"; the root "/" stays at 1.
        const qsizetype rootLength = rootFolder.endsWith(QLatin1Char('/')) ? rootFolder.size() : rootFolder.size() + 1;
        // Depth first with a stack of folders still to walk: the sub-folders of a folder go on
        // it in reverse, so that the first listed is walked next, whole, before its siblings.
        std::vector<QString> pending{rootFolder};
        while (!pending.empty() && !cancel) {
            const QString folder = std::move(pending.back());
            pending.pop_back();
            const std::optional<DirectoryId> id = IdOf(QFile::encodeName(folder));
            // walked is shared by all roots, so a folder given twice, or reached from two roots,
            // is walked only the first time. A folder that cannot be stat-ed is skipped.
            if (!id || !walked.insert(*id).second)
                continue;
            const Listing listing = ListFolder(folder, options);
            for (const QString& name : listing.files) {
                // Checked for each file, so a cancel stops the walk in the middle of a large
                // folder; the outer loops then stop before walking anything pushed.
                if (cancel)
                    break;
                FolderWalkFile file;
                file.root = root;
                file.path = JoinPath(folder, name);
                file.relative = file.path.mid(rootLength);
                meet(std::move(file));
            }
            for (auto name = listing.folders.crbegin(); name != listing.folders.crend(); ++name)
                pending.push_back(JoinPath(folder, *name));
        }
    }
}

}  // namespace detail

}  // namespace qb
