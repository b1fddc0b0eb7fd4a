#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qb {

// An XML document base as the program uses one: a server holds named bases, a base holds
// collections (paths such as "/", "/Daily/Sport/"), a collection holds documents by name. The
// program only connects, opens a base, makes or finds a collection, looks documents up by name,
// removes them and stores a file. A real XML database server can stand behind this interface;
// the default is a store in folders.

struct DocumentRef {
    QString collection;  // the collection's path, ending with "/"
    QString name;

    friend bool operator==(const DocumentRef&, const DocumentRef&) = default;
};

class DocBase {
public:
    virtual ~DocBase() = default;

    // The collection under `path`, made when missing, with the path it goes by ("/" first and
    // last). Its levels are the parts between "/"; a level that cannot be a collection name
    // ("", ".", "..") is left out. Empty when it could not be made.
    virtual QString CreateCollection(const QString& path) = 0;

    // The documents named `name` in the collection (the current one, not the kept versions).
    virtual QList<DocumentRef> FindByName(const QString& collection, const QString& name) = 0;

    // Removes the documents and their kept versions. False when one could not be removed.
    virtual bool Remove(const QList<DocumentRef>& documents) = 0;

    // Stores the bytes as the document `name` of the collection with a MIME type; the document
    // it replaces is kept as a numbered version. False with the reason in *error when nothing
    // was stored; a reader meets the old document or the new one, never a part.
    virtual bool Store(const QString& collection, const QString& name, const QByteArray& bytes,
                       const QString& mimeType, QString* error = nullptr) = 0;

    // The kept versions of a document, oldest first (their numbers, from 1).
    virtual QList<int> Versions(const QString& collection, const QString& name) = 0;
};

class DocServer {
public:
    virtual ~DocServer() = default;
    // The base of that name, or nullptr when the server has no such base.
    virtual std::unique_ptr<DocBase> OpenBase(const QString& name) = 0;
};

// The server a name designates, or nullptr when that server is not defined or not running:
// "localhost" or this host's name (letter case ignored) is the store "TextML" beside the program,
// whose bases are made on first use; an absolute path to an existing folder is a store there,
// shareable between workstations, whose bases are its existing folders.
std::unique_ptr<DocServer> ConnectDocServer(const QString& serverName);

// The folder store over `folder`; makeBases: a base missing from it is made on first use.
std::unique_ptr<DocServer> FolderDocServer(const QString& folder, bool makeBases);

// The name of a collection level as one folder name: "%" and "/" and "\" percent-encoded, a
// leading "." too, so that a level never names another folder.
QString CollectionLevelFolder(const QString& level);

}  // namespace qb
