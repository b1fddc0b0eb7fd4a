// The mail window is not built yet: it does not open for now. The first-login
// window stands as a placeholder that says why the editor is not shown.
#include "transmission/transmission_services.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "core/globals.h"

namespace qb {

void ShowSMTPWindow() {}

void ShowFirstLoginWindow(bool modal) {
    if (modal)
        return;  // a forced login has nothing to ask yet
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("frmFirstLogin"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(kProductName + QLatin1Char(' ') + gAppVersion);
    auto* layout = new QVBoxLayout(window);
    auto* text = new QLabel(QStringLiteral("No configuration file:\n") + gConfigurationPath, window);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    window->show();
}

}  // namespace qb
