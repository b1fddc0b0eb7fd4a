#pragma once

#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>

namespace qb {

// The notification-area icon that tells stories are waiting in the workflow inbox. gTrayIconData
// mirrors it: hWnd is non-zero exactly while the icon is shown.

void AddTrayIcon(const QIcon& icon, const QString& tip);     // shows the icon (once)
void ModifyTrayIcon(const QIcon& icon, const QString& tip);  // the next blink phase
void RemoveTrayIcon();  // nothing happens when no icon is shown
bool TrayIconShown();

// A click or a double click on the icon, at any screen density, opens the received-stories window.
void TrayIcon_Activated(QSystemTrayIcon::ActivationReason reason);

}  // namespace qb
