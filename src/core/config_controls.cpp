#include "core/config_controls.h"

#include "core/status_messages.h"

namespace qb {

void ClearMessagePanel() {
    ClearStatusMessage();
}

void ShowConfigurationError(const QString& text) {
    ShowStatusWarning(text);
}

}  // namespace qb
