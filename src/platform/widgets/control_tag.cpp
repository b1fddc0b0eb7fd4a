/*
 * Stores each control's tag as a dynamic Qt property on the object, so any QObject can carry one.
 * A null control reads as an empty string and ignores writes.
 */
#include "platform/widgets/control_tag.h"

#include <QObject>
#include <QVariant>

namespace qb {

namespace {
const char* const kTagProperty = "qbTag";
}  // namespace

QString Tag(const QObject* control) {
    return control != nullptr ? control->property(kTagProperty).toString() : QString();
}

void SetTag(QObject* control, const QString& tag) {
    if (control != nullptr) control->setProperty(kTagProperty, tag);
}

}  // namespace qb
