#include "tracking/story_finder.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace qb {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

enum class EntryKind { File, Folder, Other };

// What an entry is without following a link to a folder; a link to a file counts as the file.
EntryKind KindOf(const QByteArray& folder, const dirent& entry) {
    if (entry.d_type == DT_REG)
        return EntryKind::File;
    if (entry.d_type == DT_DIR)
        return EntryKind::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return EntryKind::Other;
    const QByteArray path = folder + '/' + entry.d_name;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return EntryKind::Other;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    if (S_ISLNK(info.st_mode) && ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return EntryKind::File;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

// The bytes of a name compared as the walk compares names: letter case ignored.
bool SameName(const char* entryName, const QString& wanted, const QByteArray& wantedBytes) {
    // Most names differ already in length or in their plain ASCII letters: no string is made.
    const std::size_t length = std::strlen(entryName);
    bool ascii = true;
    for (std::size_t i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(entryName[i]) < 0x80;
    if (ascii)
        return length == static_cast<std::size_t>(wantedBytes.size()) &&
               ::strncasecmp(entryName, wantedBytes.constData(), length) == 0;
    return QFile::decodeName(entryName).compare(wanted, Qt::CaseInsensitive) == 0;
}

std::optional<QString> FindIn(const QByteArray& folder, const QString& wanted, const QByteArray& wantedBytes) {
    QList<QByteArray> subFolders;
    {
        const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.constData()));
        if (!dir)
            return std::nullopt;
        while (const dirent* entry = ::readdir(dir.get())) {
            const EntryKind kind = KindOf(folder, *entry);
            if (kind == EntryKind::Folder) {
                if (entry->d_name[0] != '.')
                    subFolders << folder + '/' + entry->d_name;
            } else if (kind == EntryKind::File && SameName(entry->d_name, wanted, wantedBytes)) {
                return QFile::decodeName(folder + '/' + entry->d_name);
            }
        }
    }  // closed before the walk goes down
    for (const QByteArray& subFolder : subFolders) {
        if (std::optional<QString> found = FindIn(subFolder, wanted, wantedBytes))
            return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> FindStoryFile(const QString& root, const QString& fileName) {
    if (root.isEmpty() || fileName.isEmpty())
        return std::nullopt;
    QByteArray folder = QFile::encodeName(root);
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    // An ASCII name is compared byte by byte; any other through strings.
    bool ascii = true;
    for (const QChar c : fileName)
        ascii = ascii && c.unicode() < 0x80;
    const QByteArray wantedBytes = ascii ? fileName.toLatin1() : QByteArray();
    return FindIn(folder, fileName, wantedBytes);
}

}  // namespace qb
