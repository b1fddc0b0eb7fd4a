/*
 * Implements the document base over plain folders. A server is a folder whose subfolders are
 * bases, and a base nests collection folders by level. Each collection folder has ".documents" for
 * current documents and ".versions" for numbered earlier copies per document. CollectionLevels
 * reduces a collection path to its levels, the private helpers rebuild folder paths from them, and
 * CollectionLevelFolder turns each base or document name into one folder name. ConnectDocServer
 * picks the store a server name designates.
 */
#include "platform/docbase/doc_base.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>

#include "platform/files/atomic_write.h"
#include "platform/files/program_folder.h"

namespace qb {

namespace {

// Inside a collection's folder: its sub-collections under their level names (never beginning
// with "."), the current documents in ".documents" and the replaced ones in ".versions/<name>/<n>".
const QString kDocumentsFolder = QStringLiteral(".documents");
const QString kVersionsFolder = QStringLiteral(".versions");

// Splitting on "/" makes leading, trailing and doubled slashes harmless, and dropped levels never
// move up: "//a/../b/" gives a, b.
QStringList CollectionLevels(const QString& path) {
    QStringList levels;
    for (const QString& level : path.split(QLatin1Char('/'))) {
        // Levels come escaped; anything that could leave the folder or meet its own files is
        // not a level.
        if (level.isEmpty() || level.startsWith(QLatin1Char('.')) || level.contains(QLatin1Char('\\')))
            continue;
        levels << level;
    }
    return levels;
}

QString CollectionPathOf(const QStringList& levels) {
    // Root is "/", any other list gets slashes on both ends: Daily, Sport gives "/Daily/Sport/".
    return levels.isEmpty() ? QStringLiteral("/") : QLatin1Char('/') + levels.join(QLatin1Char('/')) + QLatin1Char('/');
}

class FolderDocBase final : public DocBase {
public:
    explicit FolderDocBase(QString folder) : folder_(std::move(folder)) {}

    QString CreateCollection(const QString& path) override {
        const QStringList levels = CollectionLevels(path);
        // mkpath also succeeds for a folder that is already there, so a repeated call returns the
        // same path.
        if (!QDir().mkpath(CollectionFolder(levels)))
            return QString();
        return CollectionPathOf(levels);
    }

    QList<DocumentRef> FindByName(const QString& collection, const QString& name) override {
        const QStringList levels = CollectionLevels(collection);
        // The list holds at most one entry, since a name maps to a single file.
        if (QFileInfo(DocumentPath(levels, name)).isFile())
            return {DocumentRef{CollectionPathOf(levels), name}};
        return {};
    }

    bool Remove(const QList<DocumentRef>& documents) override {
        bool removed = true;
        for (const DocumentRef& document : documents) {
            const QStringList levels = CollectionLevels(document.collection);
            // Kept versions go first; only a current document that exists and cannot be deleted
            // makes the result false, and a missing one counts as removed.
            QDir(VersionsFolder(levels, document.name)).removeRecursively();
            const QString path = DocumentPath(levels, document.name);
            if (QFileInfo::exists(path) && !QFile::remove(path))
                removed = false;
        }
        return removed;
    }

    bool Store(const QString& collection, const QString& name, const QByteArray& bytes, const QString& mimeType,
               QString* error) override {
        Q_UNUSED(mimeType)  // every document of this store is XML text; the type is not kept apart
        const QStringList levels = CollectionLevels(collection);
        const QString documents = CollectionFolder(levels) + QLatin1Char('/') + kDocumentsFolder;
        if (!QDir().mkpath(documents)) {
            if (error)
                *error = QStringLiteral("cannot make ") + documents;
            return false;
        }
        const QString path = DocumentPath(levels, name);
        if (QFileInfo(path).isFile()) {
            // The replaced document becomes the next numbered version before the new one lands.
            const QString versions = VersionsFolder(levels, name);
            QDir().mkpath(versions);
            const QList<int> kept = Versions(collection, name);
            // The next number follows the highest kept one: with versions 1, 2 and 5 the copy
            // becomes 6; with none it becomes 1.
            const QString version = versions + QLatin1Char('/') + QString::number(kept.isEmpty() ? 1 : kept.last() + 1);
            QFile::copy(path, version);
        }
        return WriteFileAtomically(path, bytes, error);
    }

    QList<int> Versions(const QString& collection, const QString& name) override {
        QList<int> numbers;
        const QStringList entries = QDir(VersionsFolder(CollectionLevels(collection), name)).entryList(QDir::Files);
        for (const QString& entry : entries) {
            bool ok = false;
            // Only names that read as positive integers count: "3" is kept, "0" and "x" are not.
            const int number = entry.toInt(&ok);
            if (ok && number > 0)
                numbers << number;
        }
        // entryList orders by name, which puts "10" before "2"; the numeric sort gives oldest
        // first.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

private:
    QString CollectionFolder(const QStringList& levels) const {
        // An empty level list is the base folder itself.
        return levels.isEmpty() ? folder_ : folder_ + QLatin1Char('/') + levels.join(QLatin1Char('/'));
    }
    QString DocumentPath(const QStringList& levels, const QString& name) const {
        return CollectionFolder(levels) + QLatin1Char('/') + kDocumentsFolder + QLatin1Char('/') +
               CollectionLevelFolder(name);
    }
    QString VersionsFolder(const QStringList& levels, const QString& name) const {
        return CollectionFolder(levels) + QLatin1Char('/') + kVersionsFolder + QLatin1Char('/') +
               CollectionLevelFolder(name);
    }

    QString folder_;
};

class FolderServer final : public DocServer {
public:
    FolderServer(QString folder, bool makeBases) : folder_(std::move(folder)), makeBases_(makeBases) {}

    std::unique_ptr<DocBase> OpenBase(const QString& name) override {
        if (name.isEmpty())
            return nullptr;
        // The base name is encoded as well, so ".." or "a/b" stays inside the server folder.
        const QString base = folder_ + QLatin1Char('/') + CollectionLevelFolder(name);
        // An existing folder opens; a missing one only when makeBases is set and the folder can be
        // made.
        if (!QFileInfo(base).isDir() && !(makeBases_ && QDir().mkpath(base)))
            return nullptr;
        return std::make_unique<FolderDocBase>(base);
    }

private:
    QString folder_;
    bool makeBases_;
};

}  // namespace

QString CollectionLevelFolder(const QString& level) {
    QString folder;
    folder.reserve(level.size());
    for (qsizetype i = 0; i < level.size(); ++i) {
        const QChar c = level[i];
        // Encoded as "%" and two upper-case hex digits: "50%/x" gives "50%25%2Fx", ".old" gives
        // "%2Eold", and control characters are encoded the same way.
        if (c == u'%' || c == u'/' || c == u'\\' || (i == 0 && c == u'.') || c.unicode() < 0x20)
            folder += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            folder += c;
    }
    return folder;
}

std::unique_ptr<DocServer> FolderDocServer(const QString& folder, bool makeBases) {
    return std::make_unique<FolderServer>(folder, makeBases);
}

std::unique_ptr<DocServer> ConnectDocServer(const QString& serverName) {
    const QString name = serverName.trimmed();
    if (name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
        (!name.isEmpty() && name.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0)) {
        const QString store = ProgramFile(QStringLiteral("TextML"));
        if (!QDir().mkpath(store))
            return nullptr;
        return FolderDocServer(store, true);
    }
    // Any other name must be an absolute path to an existing folder; its bases are never created.
    if (QDir::isAbsolutePath(name) && QFileInfo(name).isDir())
        return FolderDocServer(QDir::cleanPath(name), false);
    return nullptr;
}

}  // namespace qb
