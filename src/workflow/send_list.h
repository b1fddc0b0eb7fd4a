#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "transmission/send_folder.h"

namespace qb {

struct XmlParseError;

// What waits in a send folder, read afresh every time: the staged story copies ("*.xml"), each
// with the photos and files its references name, and the no-control markers ("*.nc") of stories
// staged without their checks.

inline const QString kStagedStoryPattern = QStringLiteral("*.xml");
inline const QString kNoControlMarkerPattern = QStringLiteral("*.nc");

// The workflow window lists stories regardless of letter case and shows references as written.
inline constexpr SendListReading kWorkflowSendList{true, false};

// The marker of a story staged without its checks: the story's name up to and including its last
// ".", then "nc" (".nc" appended to a name without a ".").
QString NoControlMarkerName(const QString& storyName);

// Markers outlive their stories when a story leaves the folder by other means: with no story left
// they are deleted (failures ignored), so that staging with checks is offered again.
void RemoveStaleNoControlMarkers(const QString& sendFolder);
bool HasNoControlMarker(const QString& sendFolder);

// The send-list frame's caption: the story and photo counts, and the file count when other files
// are part of the interface.
QString SendListCaption(int stories, int photos, int files);

// The plain-text preview of a staged story file: each story part present, followed by CR LF;
// "" for a story without Body. std::nullopt when it does not parse (the reason in *error).
std::optional<QString> StagedStoryPreview(const QString& path, XmlParseError* error);

// The transmission limits, one line each ("\r\n" between), only those that are set.
QString TransmissionLimitsText();

}  // namespace qb
