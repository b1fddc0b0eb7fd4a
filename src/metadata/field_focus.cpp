#include "metadata/field_focus.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace qb {

namespace {
bool holding = false;
const char* const kRefusedValue = "refusedValue";
}  // namespace

void TakeFocus(const std::function<void()>& take) {
    const bool outer = holding;
    holding = true;
    take();
    holding = outer;
}

// A control already taking the focus keeps it: the one it left has no say.
void HoldFocus(QWidget* control) {
    if (holding) return;
    TakeFocus([control] { control->setFocus(); });
}

bool HoldingFocus() {
    return holding;
}

bool FirstRefusal(QWidget* control, const QString& value) {
    const QVariant refused = control->property(kRefusedValue);
    if (refused.isValid() && refused.toString() == value) return false;
    control->setProperty(kRefusedValue, value);
    return true;
}

void ForgetRefusal(QWidget* control) {
    control->setProperty(kRefusedValue, QVariant());
}

}  // namespace qb
