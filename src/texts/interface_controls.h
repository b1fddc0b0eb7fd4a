#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The main window's controls as the Interface reader addresses them, by name:
//   "mnuName"            a menu or menu item; "mnuName(i)" item i of a menu array
//   "Toolbar<Name>/key"  a toolbar button, whose caption is its tooltip
//   "SSTabDisplay(i)"    a display tab, whose visibility is whether it can be chosen
//   any other name       a control of the window: a label, a check box, a frame (whose caption is
//                        its title) or SSTabDisplay as a whole
// Configured texts are shown as plain text. Every function does nothing (or gives "" and False)
// while there is no main window or no such control: the reader skips that step alone.

QString ControlCaption(const QString& name);
void SetControlCaption(const QString& name, const QString& caption);
void SetControlCaptions(const QStringList& names, const QString& caption);

bool ControlVisible(const QString& name);
void SetControlVisible(const QString& name, bool visible);
void SetControlsVisible(const QStringList& names, bool visible);

void SetControlEnabled(const QString& name, bool enabled);

// True when the window has that control.
bool ControlExists(const QString& name);

}  // namespace qb
