/*
 * Builds the hidden-field mark onto a control's tag, and tests a control's tag for that mark.
 */
#include "core/config_marks.h"

#include "platform/widgets/control_tag.h"

namespace qb {

QString JoinInvisibleMark(const QString& tag) {
    // Example: tag "abc" gives "abc/invisible", and an empty tag gives just "invisible".
    return tag.isEmpty() ? kInvisibleMark : tag + u'/' + kInvisibleMark;
}

bool HasInvisibleMark(const QObject* control) {
    return Tag(control).contains(kInvisibleMark);
}

}  // namespace qb
