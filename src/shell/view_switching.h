#pragma once

#include <QString>

namespace qb {

// Brings a display view to the front ("Informations", "Story", "Zoom", "Images") or opens a tool
// window by name ("Logs", "SendFTP", "SendWorkflow", "ReceiveWorkflow", "InterceptWorkflow",
// "SendMail"). Names are compared exactly; any other name changes nothing. Every call ends by
// repainting the metadata frame. Calling it twice with one name leaves what one call leaves.
void ShowView(const QString& name);

// The view buttons of the Tools toolbar: the button of that key pressed or released.
void PressViewButton(const QString& key, bool pressed);

// The tab of the current view shows the picture of its Tools button from the chosen icon set;
// the other tabs show none.
void ShowTabPicture(int currentTab, const QString& key);

}  // namespace qb
