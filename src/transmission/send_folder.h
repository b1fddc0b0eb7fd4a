#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

class XmlNode;
struct XmlParseError;

// The send folder gSendFolder: stories wait there to be sent as staged copies, "*.xml" files
// beside their photos and attached files. The folder is flat; every name read back from a staged
// copy is reduced to a base name inside it before it is used as a path.

// The staged name of a story, photo or file: " (initials)" before the last "." (at the end of a
// name without one) when initials are given; the name itself otherwise.
QString WithInitialsSuffix(const QString& fileName, const QString& initials);
// The same with the user's initials, when the configuration asks for them.
QString StagedName(const QString& fileName);

// A photo or file reference of a story, cleaned: a leading "file:///" (exactly so) taken off, then
// every "%20" a blank. Nothing else changes.
QString CleanReference(const QString& href);
// The bare file name of a cleaned reference: what follows its last "/" or "\".
QString ReferenceFileName(const QString& href);

// The path in the send folder of a name read from a staged copy or the send list; std::nullopt
// for a name that cannot be a file there ("", "..").
std::optional<QString> SendFolderPath(const QString& name);

// A name not yet taken in the folder: the name itself when it is free, else the name with " (2)",
// " (3)"… before its last "." (at its end without one).
QString FreeNameInFolder(const QString& folder, const QString& name);

// How a send window reads its folder. The FTP window orders names exactly and shows the bare names
// of references; the workflow window orders names regardless of letter case, passes over links,
// and shows each reference as it is written, cleaned.
struct SendListReading {
    bool ignoreCase = false;
    bool bareNames = true;
};

// The staged stories of a folder: its files whose names end in ".xml" in any letter case, in name
// order.
QStringList StagedStoryFiles(const QString& folder, const SendListReading& reading = {});

// The send list as the send folder holds it: each staged story that parses, with the names of
// its photos and files; the stories that do not parse, with the parser's complaint.
struct SendListStory {
    QString fileName;
    QStringList photos;
    QStringList files;
};
struct SendListUnreadable {
    QString fileName;
    QString errorText;  // the status text that reports it
};
struct SendListContents {
    QList<SendListStory> stories;
    QList<SendListUnreadable> unreadable;  // in listing order
    int photoCount() const;
    int fileCount() const;
};
SendListContents ReadSendList(const QString& folder, const SendListReading& reading = {});

// "Parsing error:" path ", line:" n ", pos:" n " " source line " " reason, as the send window's
// status panel reports a story that does not parse.
QString SendParseErrorText(const QString& path, const XmlParseError& error);

// The Name of the staged copy's Metadata/OriginalPath: the source story; "" without one.
QString OriginalPathOf(const XmlNode& root);

}  // namespace qb
