#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

struct XmlParseError;

// What waits in a send folder, read afresh every time: the staged story copies ("*.xml"), each
// with the photos and files its references name, and the no-control markers ("*.nc") of stories
// staged without their checks.

inline const QString kStagedStoryPattern = QStringLiteral("*.xml");
inline const QString kNoControlMarkerPattern = QStringLiteral("*.nc");

// Markers outlive their stories when a story leaves the folder by other means: with no story left
// they are deleted (failures ignored), so that staging with checks is offered again.
void RemoveStaleNoControlMarkers(const QString& sendFolder);
bool HasNoControlMarker(const QString& sendFolder);

struct StagedStoryEntry {
    QString fileName;    // as the folder listing gives it
    QStringList photos;  // cleaned references of Images/ImageBag/Image, in document order
    QStringList files;   // cleaned references of Files/FileBag/File
};

struct WorkflowSendList {
    QList<StagedStoryEntry> stories;  // the stories that parse, in listing order
    QStringList errors;               // one status text per story that does not parse, in order
    int photoCount() const;
    int fileCount() const;
};

// Reads every staged story of the folder. sendFolder ends with a separator, as gSendFolder does.
WorkflowSendList ReadWorkflowSendList(const QString& sendFolder);

// The status text of a staged file that does not parse: prefix, path, ", line:", line, ", pos:",
// position, a blank, the faulty source line trimmed, a blank and the reason.
QString SendListParseError(const QString& prefix, const QString& path, const XmlParseError& error);

// The send-list frame's caption: the story and photo counts, and the file count when other files
// are part of the interface.
QString SendListCaption(int stories, int photos, int files);

// The plain-text preview of a staged story file: each story part present, followed by CR LF;
// "" for a story without Body. std::nullopt when it does not parse (the reason in *error).
std::optional<QString> StagedStoryPreview(const QString& path, XmlParseError* error);

// The transmission limits, one line each ("\r\n" between), only those that are set.
QString TransmissionLimitsText();

}  // namespace qb
