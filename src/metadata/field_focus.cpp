#include "metadata/field_focus.h"

#include <QWidget>

namespace qb {

namespace {
bool holding = false;
}  // namespace

void HoldFocus(QWidget* control) {
    if (holding) return;
    holding = true;
    control->setFocus();
    holding = false;
}

bool HoldingFocus() {
    return holding;
}

}  // namespace qb
