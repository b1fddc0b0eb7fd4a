#pragma once

#include <QAction>
#include <QDir>
#include <QFile>

#include "core/window_menus.h"
#include "library/library_services.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/common_dialog.h"
#include "story/story_test_fixture.h"

namespace qb::test {

// The main window with a story in its main part, the user's stories in "Personal Stories" of a
// scratch folder (the personal folder in workflow mode when a test says so), the INI file and
// the recent-files list on. Every question must be scripted.
class FileCommandsTest : public StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gUseMRU = true;
        QDir().mkpath(Personal());
        gDirStories = Personal();
        gStoryFolder.clear();
        gStoryFileName.clear();
        SetPart(6, QStringLiteral("The harbour reopens."));
        gStoryModified = true;
    }

    QString Personal() const { return scratch_.Path(QStringLiteral("Personal Stories")); }
    QString InPersonal(const QString& name) const { return Personal() + QLatin1Char('/') + name; }

    void Name(const QString& fileName) {
        gStoryFolder = Personal();
        gStoryFileName = fileName;
    }
    void WorkflowWithPersonalFolder() {
        gWorkflowVisible = true;
        gPersonalTextsDirectory = Personal();
    }

    std::optional<QString> IniDirStories() const {
        return IniFile(gIniPath).Read(QStringLiteral("Configuration"), QStringLiteral("DirStories"));
    }
    QString FirstRecentFile() { return MenusUi().mnuFileMRU[1]->data().toString(); }
    QString MainText() { return Part(6).Text(); }

    // The message boxes asked, as their texts.
    QStringList MessageTexts() const {
        QStringList texts;
        for (const RecordedPrompt& prompt : prompts_.Messages())
            texts << prompt.text;
        return texts;
    }
    QList<RecordedPrompt> Dialogs() const {
        QList<RecordedPrompt> dialogs;
        for (const RecordedPrompt& prompt : prompts_.Asked()) {
            if (prompt.kind == PromptKind::PathDialog)
                dialogs << prompt;
        }
        return dialogs;
    }
};

}  // namespace qb::test
