#include <QApplication>
#include <QTimer>

#include "core/globals.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "settings/preferences.h"
#include "shell/story_saving.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

// A modal window of the program is open: the main window waits for it.
bool MainWindowBusy() {
    return !MainWindow().isEnabled() || QApplication::activeModalWidget() != nullptr;
}

}  // namespace

void ConnectMainWindowTimers(frmQuillbox& window) {
    QObject::connect(window.Timer1, &QTimer::timeout, &window, &Timer1_Timer);
    QObject::connect(window.Timer2, &QTimer::timeout, &window, &Timer2_Timer);
    QObject::connect(window.TimerBackupAuto, &QTimer::timeout, &window, &TimerBackupAuto_Timer);
}

void Timer1_Timer() {
    CheckWorkflowInbox();
}

void Timer2_Timer() {
    BlinkTrayIcon();
}

// The countdown reaches 0 after gBackupAutoTime ticks; the tick after that saves a named story
// with unsaved changes, unless a modal window is open, and starts the countdown again.
void TimerBackupAuto_Timer() {
    if (gBackupAutoCountdown > 0) {
        --gBackupAutoCountdown;
        return;
    }
    if (!gStoryFolder.isEmpty() && !gStoryFileName.isEmpty() && gStoryModified && !MainWindowBusy())
        WriteStoryInPlace(true);
    gBackupAutoCountdown = gBackupAutoTime - 1;
}

}  // namespace qb
