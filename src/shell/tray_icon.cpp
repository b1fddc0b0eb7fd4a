/*
 * Keeps one system tray icon, made on first use, and mirrors its picture, tip and shown state in
 * gTrayIconData. Add shows the icon and marks it shown. Modify changes the icon only while it is
 * shown. Remove hides it and clears the mark.
 */
#include "shell/tray_icon.h"

#include <QPointer>

#include "core/globals.h"
#include "shell/menu_commands.h"

namespace qb {

namespace {

constexpr quintptr kIconShown = 1;

QPointer<QSystemTrayIcon>& TheIcon() {
    static QPointer<QSystemTrayIcon> icon;
    return icon;
}

QSystemTrayIcon& Icon() {
    // The QPointer is null on first use or after the icon is deleted; a new icon is then made and
    // connected once.
    if (!TheIcon()) {
        TheIcon() = new QSystemTrayIcon;
        QObject::connect(TheIcon().data(), &QSystemTrayIcon::activated, &TrayIcon_Activated);
    }
    return *TheIcon();
}

void Remember(const QIcon& icon, const QString& tip) {
    gTrayIconData.hIcon = icon;
    gTrayIconData.szTip = tip;
}

}  // namespace

void AddTrayIcon(const QIcon& icon, const QString& tip) {
    Remember(icon, tip);
    gTrayIconData.hWnd = kIconShown;
    gTrayIconData.uID = 1;
    Icon().setIcon(icon);
    Icon().setToolTip(tip);
    Icon().show();
}

void ModifyTrayIcon(const QIcon& icon, const QString& tip) {
    Remember(icon, tip);
    if (!TrayIconShown())
        return;
    Icon().setIcon(icon);
    Icon().setToolTip(tip);
}

void RemoveTrayIcon() {
    if (TheIcon())
        TheIcon()->hide();
    gTrayIconData.hWnd = 0;
}

bool TrayIconShown() {
    return gTrayIconData.hWnd != 0;
}

void TrayIcon_Activated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        mnuToolsReceiveWorkflow_Click();  // as the Tools menu opens it
}

}  // namespace qb
