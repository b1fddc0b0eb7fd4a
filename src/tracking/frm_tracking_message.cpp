#include "tracking/frm_tracking_message.h"

namespace qb {

void ShowTrackingMessageToSend(const QString&, const QString&, QWidget*) {}
void ShowReceivedTrackingMessage(QWidget*) {}

}  // namespace qb
