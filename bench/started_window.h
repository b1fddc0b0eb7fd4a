#pragma once

// The main window as the user has it after start-up: the program's own load on a copy of the
// demonstration program folder, shown (offscreen) on the story view, nothing asked.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/startup.h"
#include "shell/view_switching.h"

namespace started_window {

// Copies a folder and everything under it.
inline void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

class StartedWindow {
public:
    StartedWindow() : scoped_(prompts_) {
        CopyFolder(QStringLiteral(QB_DEMO_FOLDER), folder_.path());
        qputenv("QUILLBOX_HOME", folder_.path().toUtf8());
        qb::ResetProgramState();
        qb::ResetPreferences();
        window_ = std::make_unique<qb::frmQuillbox>();
        window_->resize(1024, 700);
        qb::Form_Load(*window_, QString());
        qb::gShowTipsAtStartup = false;  // the tip of the day would wait for a click
        window_->show();
        window_->activateWindow();
        qb::ShowView(QStringLiteral("Story"));
        QApplication::processEvents();
    }

    qb::frmQuillbox& window() { return *window_; }
    QString folder() const { return folder_.path(); }
    bool asked() const { return prompts_.HasUnexpected(); }

private:
    QTemporaryDir folder_;
    qb::ScriptedPrompts prompts_;
    qb::ScopedAppPrompts scoped_;
    std::unique_ptr<qb::frmQuillbox> window_;
};

}  // namespace started_window
