#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "shell/preferences.h"
#include "texts/interface_texts.h"

namespace qb::test {

// A main window with every program-wide value at its default, and prompts that record beeps.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        window_ = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window_.reset();
        ResetInterfaceTexts();
        ResetPreferences();
        ResetProgramState();
    }

    frmQuillbox& W() { return *window_; }
    RichTextBox& Part(int i) { return *window_->TextBox[i]; }

    void SetLimits(int part, int minimum, int maximum) {
        gTextBoxLength[part][kLengthMinimum] = minimum;
        gTextBoxLength[part][kLengthMaximum] = maximum;
    }

    std::unique_ptr<frmQuillbox> window_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
};

}  // namespace qb::test
