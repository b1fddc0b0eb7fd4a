#include <QApplication>
#include <QMainWindow>

#include "core/globals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ResetProgramState();
    QMainWindow window;
    window.setWindowTitle(qb::kProductName + QLatin1Char(' ') + qb::gAppVersion + QStringLiteral(" - New story"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
