/*
 * Computes what the tracking details panel shows for nodes that are not stories: a node's kind
 * from its tag, a photo size scaled to fit the text area, recursive counts below a group, and a
 * text summary built from the node's path and those counts.
 */
#include "tracking/tracked_node_details.h"

#include <QTreeWidgetItem>

#include <cmath>

#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "tracking/tracking_scan.h"

namespace qb {

namespace {

constexpr int kCountedLevels = 8;
constexpr int kPathAncestors = 5;

void CountLevel(const QTreeWidgetItem& node, int level, TrackingGroupCounts& counts) {
    // The count starts at level 1 for the node's children, so descendants down to eight levels
    // below are counted and deeper ones are not.
    if (level > kCountedLevels)
        return;
    for (int i = 0; i < node.childCount(); ++i) {
        const QTreeWidgetItem& child = *node.child(i);
        const QString tag = NodeTag(&child);
        // Each test adds its bool on its own, so one tag could count under more than one heading.
        counts.stories += tag.startsWith(kTrackingTagStory);
        counts.photos += tag.startsWith(kTrackingTagPhoto);
        counts.otherFiles += tag.startsWith(kTrackingTagFile);
        const int picture = NodeImage(&child);
        // Picture numbers 7 and 8 are tested independently of the tag.
        counts.editorial += picture == kTrackingImageEditorial;
        counts.layout += picture == kTrackingImageLayout;
        CountLevel(child, level + 1, counts);
    }
}

QString CountLine(const QString& label, int count) {
    return label + QStringLiteral(": ") + QString::number(count);
}

}  // namespace

TrackingNodeKind KindOfTrackingTag(const QString& tag) {
    if (tag.startsWith(kTrackingTagStory))
        return TrackingNodeKind::Story;
    if (tag.startsWith(kTrackingTagPhoto))
        return TrackingNodeKind::Photo;
    if (tag.startsWith(kTrackingTagFile))
        return TrackingNodeKind::OtherFile;
    return TrackingNodeKind::Group;
}

QSize FitPhotoInArea(const QSize& picture, const QSize& area) {
    if (picture.isEmpty() || area.isEmpty())
        return picture;
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return picture;
    // For example, an 800 x 600 photo in a 400 x 400 area gives scale min(0.5, 0.667) = 0.5 and a
    // size of 400 x 300; rounding down keeps it inside, and the max(1, ...) keeps a very thin
    // photo at least one pixel wide.
    const double scale = std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    return {std::max(1, int(std::floor(picture.width() * scale))), std::max(1, int(std::floor(picture.height() * scale)))};
}

TrackingGroupCounts CountBelowTrackingNode(const QTreeWidgetItem& node) {
    TrackingGroupCounts counts;
    CountLevel(node, 1, counts);
    return counts;
}

QString TrackingNodePath(const QTreeWidgetItem& node) {
    QString path = node.text(0);
    const QTreeWidgetItem* current = &node;
    // For example, a node "Story" under "Day" under "Root" gives "Root\Day\Story"; ancestors
    // beyond the fifth are left out.
    for (int step = 0; step < kPathAncestors && current->parent(); ++step) {
        current = current->parent();
        path = current->text(0) + QLatin1Char('\\') + path;
    }
    return path;
}

QString TrackingGroupSummary(const QString& path, const TrackingGroupCounts& counts) {
    QStringList lines = {path, CountLine(gMsgStoriesLabel, counts.stories),
                         CountLine(gTxtTrackingEditorialStatus, counts.editorial),
                         CountLine(gTxtTrackingLayoutStatus, counts.layout), CountLine(gMsgImagesLabel, counts.photos)};
    if (gOtherFilesVisible)
        lines.append(CountLine(gTxtOtherFiles, counts.otherFiles));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace qb
