#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QTabBar>

#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/xml/xml_document.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "texts/interface_controls.h"
#include "texts/interface_texts.h"
#include "texts/texts_services.h"
#include "support/test_support.h"

namespace qb::test {

// Reads configuration sections straight into the variables and, when the test has made one,
// onto a main window; every test starts from the program's start values.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        gIniPath = scratch.Path(QStringLiteral("Quillbox.ini"));
    }
    void TearDown() override {
        window.reset();
        ResetInterfaceTexts();
        ResetConfiguration();
        ResetProgramState();
    }

    void MakeWindow() { window = std::make_unique<frmQuillbox>(); }

    // Reads the sections given as the configuration's body (`<Interface …>…</Interface>`, …).
    void Read(const QString& body) {
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(QStringLiteral("<Quillbox>") + body + QStringLiteral("</Quillbox>")))
            << body.toStdString();
        ParseInterface(document.documentElement());
        ParseMessages(document.documentElement());
    }
    void ReadInterface(const QString& keys, const QString& attributes = QString()) {
        Read(QStringLiteral("<Interface %1>%2</Interface>").arg(attributes, keys));
    }

    QString Caption(const char* name) const { return ControlCaption(QString::fromLatin1(name)); }
    bool Visible(const char* name) const { return ControlVisible(QString::fromLatin1(name)); }

    ScratchDir scratch;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

}  // namespace qb::test
