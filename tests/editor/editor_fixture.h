#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb::test {

// Gives a box its text from a marked-up form: "|" is the caret, "[…]" the selection, "<…>" a
// note (a protected run); without "|" or "[" the caret ends the text. Each mark appears once at
// most and is no character of the text.
inline void PlaceText(RichTextBox& box, const QString& marked) {
    const QString kMarks = QStringLiteral("|[]<>");
    int at[5] = {-1, -1, -1, -1, -1};
    QString text;
    for (const QChar c : marked) {
        const qsizetype mark = kMarks.indexOf(c);
        if (mark >= 0)
            at[mark] = static_cast<int>(text.size());
        else
            text += c;
    }
    box.SetText(text);
    if (at[3] >= 0) {
        box.SetSelStart(at[3]);
        box.SetSelLength(at[4] - at[3]);
        box.SetSelProtected(true);
    }
    const int start = at[0] >= 0 ? at[0] : at[1] >= 0 ? at[1] : box.TextLength();
    box.SetSelStart(start);
    box.SetSelLength(at[0] < 0 && at[1] >= 0 ? at[2] - at[1] : 0);
}

// A main window with every program-wide value at its default, and prompts that record beeps.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        window_ = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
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
