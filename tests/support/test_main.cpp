#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test runs with a widget application (windows are created offscreen) and with the
// same locale whatever the machine's, so texts, dates and numbers compare exactly.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
