/*
 * Handles the main window's form events: focus clears the status message, a resize relays to the
 * window layout, closing is cancelled whenever AskSaveModifiedStory returns false, and unloading
 * stores the window placement, removes the tray icon, unloads the tracking window and closes any
 * open news windows.
 */
#include <QWidget>

#include "core/globals.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "shell/main_window_layout.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "shell/story_saving.h"
#include "shell/tray_icon.h"
#include "shell/window_placement.h"
#include "tracking/tracking_services.h"

namespace qb {

void Form_GotFocus() {
    ClearStatusMessage();
}

void Form_Resize() {
    ResizeMainWindow();
}

void Form_QueryUnload(bool& cancel, int /*unloadMode*/) {
    cancel = !AskSaveModifiedStory();
}

void Form_Unload(bool& /*cancel*/) {
    WriteMainWindowPlacement(CurrentMainWindowPlacement(MainWindow()));
    RemoveTrayIcon();
    UnloadTrackingWindow();
    for (const QPointer<QWidget>& news : gNewsWindows) {
        if (news)
            news->close();
    }
}

}  // namespace qb
