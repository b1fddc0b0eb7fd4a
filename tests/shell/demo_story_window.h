#pragma once

// The main window as the program starts it on a copy of the demonstration newsroom, at the size
// given, with no story open or with the demonstration story open.

#include <gtest/gtest.h>

#include <QSize>
#include <QTest>

#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb::test {

// The program folder already holds the newsroom; QUILLBOX_HOME names it.
inline void StartOnDemo(std::unique_ptr<frmQuillbox>& window, const QSize& size) {
    ResetProgramState();
    ResetPreferences();
    ResetConfiguration();
    ResetInterfaceTexts();
    window = std::make_unique<frmQuillbox>();
    window->resize(size);
    ASSERT_EQ(Form_Load(*window, QString()), StartupOutcome::ShowWindow);
    gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

inline void StartOnDemoStory(std::unique_ptr<frmQuillbox>& window, const ScratchDir& home, ScriptedPrompts& prompts,
                             const QSize& size) {
    ASSERT_NO_FATAL_FAILURE(StartOnDemo(window, size));
    prompts.AnswerPath(home.Path(QStringLiteral("Stories/fete-du-port.xml")));
    window->mnuFileOpen->trigger();
    ASSERT_EQ(gStoryFileName, QStringLiteral("fete-du-port.xml"));
}

}  // namespace qb::test
