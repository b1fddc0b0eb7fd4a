#pragma once

#include <QString>

#include "core/configuration_install.h"

namespace qb {

class frmQuillbox;

// The main window's own events, besides its menus and toolbars.

// The first activation finishes start-up once the window is on screen: the default story type on
// an empty story, the per-user configuration waiting in the shared updates folder (workflow mode,
// no forced login), the tip of the day and the received-stories window when stories wait. It runs
// while gFirstActivation holds; the first deactivation clears it.
void Form_Activate();
void Form_Deactivate();
void Form_GotFocus();  // the window itself took the focus: the message panel is cleared
void Form_Resize();

// Closing: the save question for a modified story; cancel is set when the window must stay.
void Form_QueryUnload(bool& cancel, int unloadMode);
// Unloading: stores the window's place, removes the tray icon, closes the tracking and news windows.
void Form_Unload(bool& cancel);

// The per-user configuration update of the first activation, at ConfigurationUpdatePathFor(
// gUpdatesDirectory, gAuthor). A candidate that is not a valid configuration is refused before
// anything changes; a valid one is installed (the old file kept as " BAK") and loaded, and the
// update file removed.
void InstallConfigurationUpdate();

// Timers and their ticks.
void ConnectMainWindowTimers(frmQuillbox& window);
void Timer1_Timer();           // inbox poll
void Timer2_Timer();           // tray icon blink
void TimerBackupAuto_Timer();  // automatic backup countdown, one tick a minute

}  // namespace qb
