#pragma once

#include <QString>

namespace qb {

// Brings a display view to the front ("Informations", "Story", "Zoom", "Images") or opens a tool
// window by name ("Logs", "SendFTP", "SendWorkflow", "ReceiveWorkflow", "InterceptWorkflow",
// "SendMail"). Names are compared exactly; any other name changes nothing.
void ShowView(const QString& name);

}  // namespace qb
