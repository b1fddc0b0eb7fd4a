#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qb {

// The destinations tree of the workflow send window as data: which configured destinations it
// lists for a choice of list, tab and control option, and which node the stored last destination
// selects.

// Pictures of the destinations tree's image list.
enum DestinationImage { kImageUser = 1, kImageGroup = 2, kImageOtherDestination = 3, kImageDestinationsRoot = 4 };

struct DestinationChoice {
    bool preferred = true;    // optPreferred(0): the preferred list, else the full one
    bool messageTab = false;  // tab 2 selected: users only
    bool withControl = true;  // optControl(0): destinations of other types are offered too
};

struct DestinationNode {
    QString key;  // "U" and the entry's position in the list shown
    QString text;
    QString tag;  // the entry's type text ("U", "G", "L NewsML", ...)
    int image = 0;

    friend bool operator==(const DestinationNode&, const DestinationNode&) = default;
};

// The destination nodes under the root, in list order, from the WorkflowUser record.
QList<DestinationNode> DestinationNodes(const DestinationChoice& choice);

// The INI key that keeps the last destination of the list shown.
QString LastDestinationKey(bool preferred);

// The node (1-based, the root being 1) that a stored value selects in a tree of nodeCount nodes:
// its number (Val, halves to even) when it lies within the tree; std::nullopt otherwise and for a
// missing value.
std::optional<int> StoredDestinationNode(const std::optional<QString>& stored, int nodeCount);

}  // namespace qb
