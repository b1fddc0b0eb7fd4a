/*
 * Turns the configured workflow user lists into nodes for the destinations tree, and maps a stored
 * last destination to a node number. DestinationNodes reads the preferred or the full names, types
 * and count, keeps the entries that the tab and control option allow, and gives each one a key and
 * a picture. StoredDestinationNode checks a value kept under LastDestinationKey against the tree's
 * size.
 */
#include "workflow/destinations.h"

#include "core/config_workflow.h"
#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

const QString kUserType = QStringLiteral("U");
const QString kGroupType = QStringLiteral("G");

int ImageOfType(const QString& type) {
    if (type == kUserType)
        return kImageUser;
    if (type == kGroupType)
        return kImageGroup;
    return kImageOtherDestination;
}

bool Listed(const QString& type, const DestinationChoice& choice) {
    // Users appear on every tab. The message tab shows nothing else; on the other tabs groups
    // always appear, and any other type appears only with control on.
    if (type == kUserType)
        return true;
    if (choice.messageTab)
        return false;
    return type == kGroupType || choice.withControl;
}

}  // namespace

QList<DestinationNode> DestinationNodes(const DestinationChoice& choice) {
    const QStringList& names = choice.preferred ? gPreferredUserNames : gUserNames;
    const QStringList& types = choice.preferred ? gPreferredUserTypes : gUserTypes;
    const int count = choice.preferred ? gPreferredUserCount : gUserCount;
    QList<DestinationNode> nodes;
    // The lists may be shorter than the count says: what is missing lists nothing.
    for (int i = 1; i <= count && i < names.size() && i < types.size(); ++i) {
        const QString& type = types[i];
        if (Listed(type, choice))
            nodes << DestinationNode{QStringLiteral("U%1").arg(i), names[i], type, ImageOfType(type)};
    }
    return nodes;
}

QString LastDestinationKey(bool preferred) {
    return preferred ? QStringLiteral("IndexLastDestination") : QStringLiteral("IndexLastDestinationNotPreferred");
}

std::optional<int> StoredDestinationNode(const std::optional<QString>& stored, int nodeCount) {
    if (!stored)
        return std::nullopt;
    // The number is read with Val and rounded half to even: "2.5" gives 2 and "3.5" gives 4. The
    // node count includes the root.
    const double node = RoundHalfEven(Val(*stored));
    if (node < 1 || node > nodeCount)
        return std::nullopt;
    return static_cast<int>(node);
}

}  // namespace qb
