#include <QApplication>
#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/prompts/prompts.h"
#include "platform/prompts/scripted_prompts.h"

// Every test runs with a widget application (windows are created offscreen) and with the
// same locale whatever the machine's, so texts, dates and numbers compare exactly.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/quillbox-test-runtime-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // A question that a test did not script is a failure of that test, never a dialog nobody sees.
    qb::ScriptedPrompts unscripted;
    unscripted.SetUnexpectedHandler([](const QString& description) {
        ADD_FAILURE() << "unscripted prompt: " << description.toStdString();
    });
    qb::SetAppPrompts(&unscripted);
    return RUN_ALL_TESTS();
}
