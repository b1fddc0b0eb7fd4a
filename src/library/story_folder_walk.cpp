#include "library/story_folder_walk.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/files/paths.h"

namespace qb {

namespace {

// Rows go to the user interface in batches: often enough to show progress, seldom enough that
// the hand-over costs nothing next to reading the files.
constexpr int kBatchRows = 200;
constexpr qint64 kBatchMilliseconds = 100;

using DirectoryId = std::pair<dev_t, ino_t>;

enum class EntryKind { Other, File, Folder };

// Links are followed: a link to a story is the story, a link to a folder is walked (once).
EntryKind KindOf(const QByteArray& path, unsigned char type) {
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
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
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return DirectoryId(info.st_dev, info.st_ino);
}

struct Listing {
    QStringList files;
    QStringList folders;
};

// One folder's entries; an unreadable folder has none.
Listing ListFolder(const QString& folder) {
    Listing listing;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* directory = ::opendir(encoded.constData());
    if (directory == nullptr)
        return listing;
    const QByteArray prefix = encoded.endsWith('/') ? encoded : encoded + '/';
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        switch (KindOf(prefix + name, entry->d_type)) {
        case EntryKind::File:
            listing.files.append(QFile::decodeName(name));
            break;
        case EntryKind::Folder:
            if (!name.startsWith('.'))
                listing.folders.append(QFile::decodeName(name));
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

std::optional<StoryFolderRow> ReadLibraryRow(const StoryFolderFile& file, XmlDocument& document, bool includeBackups) {
    StoryFolderRow row;
    row.file = file;
    SetStoryFileColumns(file.relative, row.summary);
    const QString& extension = row.summary[kSummaryExtension];
    if (extension == u"bml" && !includeBackups)
        return std::nullopt;
    if (extension == u"xml" || extension == u"bml") {
        if (document.load(file.path))
            ReadStorySummary(document, row.summary);
        else
            row.parseError = document.parseError();
    }
    return row;
}

StoryFolderWalk::StoryFolderWalk(QObject* parent) : QObject(parent) {}

StoryFolderWalk::~StoryFolderWalk() {
    cancel_ = true;
    Join();
}

void StoryFolderWalk::Join() {
    if (thread_.joinable())
        thread_.join();
}

bool StoryFolderWalk::Start(const QStringList& folders, StoryFileReader reader) {
    if (running_)
        return false;
    Join();  // the thread of the last walk has posted its end; it is leaving
    running_ = true;
    cancel_ = false;
    thread_ = std::thread(&StoryFolderWalk::Run, this, folders, std::move(reader));
    return true;
}

void StoryFolderWalk::Cancel() {
    cancel_ = true;
}

void StoryFolderWalk::WaitForEnd() {
    if (!running_)
        return;
    QEventLoop loop;
    const QMetaObject::Connection ended = connect(this, &StoryFolderWalk::Finished, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(ended);
}

void StoryFolderWalk::Deliver(QList<StoryFolderRow> rows, int filesMet, int rowsFound) {
    QMetaObject::invokeMethod(
        this,
        [this, rows = std::move(rows), filesMet, rowsFound] {
            if (!rows.isEmpty())
                emit RowsFound(rows);
            emit Progress(filesMet, rowsFound);
        },
        Qt::QueuedConnection);
}

void StoryFolderWalk::Run(QStringList folders, StoryFileReader reader) {
    XmlDocument document;
    std::set<DirectoryId> walked;
    QList<StoryFolderRow> batch;
    int filesMet = 0;
    int rowsFound = 0;
    QElapsedTimer sinceDelivery;
    sinceDelivery.start();

    for (int root = 0; root < folders.size() && !cancel_; ++root) {
        const QString rootFolder = WalkFolderPath(folders[root]);
        if (rootFolder.isEmpty())
            continue;
        const qsizetype rootLength = rootFolder.endsWith(QLatin1Char('/')) ? rootFolder.size() : rootFolder.size() + 1;
        // Depth first with a stack of folders still to walk: the sub-folders of a folder go on
        // it in reverse, so that the first listed is walked next, whole, before its siblings.
        std::vector<QString> pending{rootFolder};
        while (!pending.empty() && !cancel_) {
            const QString folder = std::move(pending.back());
            pending.pop_back();
            const std::optional<DirectoryId> id = IdOf(QFile::encodeName(folder));
            if (!id || !walked.insert(*id).second)
                continue;
            const Listing listing = ListFolder(folder);
            for (const QString& name : listing.files) {
                if (cancel_)
                    break;
                StoryFolderFile file;
                file.root = root;
                file.path = JoinPath(folder, name);
                file.relative = file.path.mid(rootLength);
                ++filesMet;
                if (std::optional<StoryFolderRow> row = reader(file, document)) {
                    batch.append(std::move(*row));
                    ++rowsFound;
                }
                if (batch.size() >= kBatchRows || sinceDelivery.elapsed() >= kBatchMilliseconds) {
                    Deliver(std::exchange(batch, {}), filesMet, rowsFound);
                    sinceDelivery.restart();
                }
            }
            for (auto name = listing.folders.crbegin(); name != listing.folders.crend(); ++name)
                pending.push_back(JoinPath(folder, *name));
        }
    }
    Deliver(std::exchange(batch, {}), filesMet, rowsFound);
    const bool cancelled = cancel_;
    QMetaObject::invokeMethod(
        this,
        [this, cancelled] {
            running_ = false;
            emit Finished(cancelled);
        },
        Qt::QueuedConnection);
}

}  // namespace qb
