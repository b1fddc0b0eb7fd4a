#pragma once

#include <QSize>
#include <QString>

class QTreeWidgetItem;

namespace qb {

// What the tracking window's details panel shows for the nodes that are not stories: the kind a
// node's tag gives it, the size a tracked photo takes in the text area, and a group's summary.

enum class TrackingNodeKind {
    Story,      // tag "S" and the story's file name in the tracking stories folder
    Photo,      // tag "I" and the photo's file name in the tracking images folder
    OtherFile,  // tag "F" and the file's name
    Group,      // any other tag (a date group's "R", none for the other groups)
};
TrackingNodeKind KindOfTrackingTag(const QString& tag);

// The size a photo takes in an area: its own when it fits, else the largest size of its
// proportions that fits inside the area (in width as well as in height). An empty picture or
// area gives the picture's own size.
QSize FitPhotoInArea(const QSize& picture, const QSize& area);

// What lies below a group node, down to eight levels: each test counts on its own, by the first
// letter of the tag ("S" stories, "I" photos, "F" other files) and by the story pictures (7
// editorial, 8 layout).
struct TrackingGroupCounts {
    int stories = 0;
    int editorial = 0;
    int layout = 0;
    int photos = 0;
    int otherFiles = 0;
    friend bool operator==(const TrackingGroupCounts&, const TrackingGroupCounts&) = default;
};
TrackingGroupCounts CountBelowTrackingNode(const QTreeWidgetItem& node);

// The node's text with at most its five nearest ancestors in front, each followed by "\".
QString TrackingNodePath(const QTreeWidgetItem& node);

// The group's summary: its path, then the stories, editorial, layout and photo counts with their
// labels, and the other files only when they are part of the interface; lines joined by CR LF.
QString TrackingGroupSummary(const QString& path, const TrackingGroupCounts& counts);

}  // namespace qb
