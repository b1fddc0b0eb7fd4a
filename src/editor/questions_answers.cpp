/*
 * Turns the question-and-answer layout of the main text on and off, and styles each entry's prefix
 * and the text that follows it. A replaceable dialog callback is kept in a function-local static
 * and swapped by SetQuestionsAnswersDialog. When the layout is turned on, that callback runs if it
 * is set; otherwise the editor hook is tried. Afterwards gQAActive decides whether the toolbar
 * button and menu item stay checked, and whether a first question is written.
 */
#include "editor/questions_answers.h"

#include <QAction>

#include <array>
#include <utility>

#include "core/globals.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/editor_hooks.h"
#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/story_controls.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"
#include "settings/qa_layout.h"

namespace qb {

namespace {

// The last story part serves as the main text.
constexpr int kMainText = kStoryPartCount - 1;

QuestionsAnswersDialog& Dialog() {
    static QuestionsAnswersDialog dialog;
    return dialog;
}

void ShowDialog() {
    if (Dialog())
        Dialog()();
    else if (editorHooks().ShowQuestionsAnswersWindow)
        editorHooks().ShowQuestionsAnswersWindow();
}

struct EntryStyle {
    bool bold;
    bool italic;
    bool underline;
    std::array<bool, 3> levels;
};

// The first level flag that is set wins: it forces bold with no italic or underline, in that
// level's colour. For example, levels {false, true, false} give bold in gInterColor[1]. With no
// level set, the entry's own flags stay and the colour is gColorText.
void ApplyStyle(RichTextBox& box, const EntryStyle& style) {
    box.SetSelBold(style.bold);
    box.SetSelItalic(style.italic);
    box.SetSelUnderline(style.underline);
    for (std::size_t level = 0; level < style.levels.size(); ++level) {
        if (style.levels[level]) {
            box.SetSelBold(true);
            box.SetSelItalic(false);
            box.SetSelUnderline(false);
            box.SetSelColor(gInterColor[level]);
            return;
        }
    }
    box.SetSelColor(gColorText);
}

void ShowLayoutState(bool on) {
    if (QAction* button = ToolbarsUi().ToolbarEdition->Button(QStringLiteral("QA")))
        button->setChecked(on);
    MenusUi().mnuFormatQA->setCheckable(true);
    MenusUi().mnuFormatQA->setChecked(on);
}

}  // namespace

// Returns the previous dialog so the caller can put it back.
QuestionsAnswersDialog SetQuestionsAnswersDialog(QuestionsAnswersDialog dialog) {
    return std::exchange(Dialog(), std::move(dialog));
}

void ApplyQAPrefixStyle(RichTextBox& box, int e) {
    ApplyStyle(box, {gQABold[e], gQAItalic[e], gQAUnderline[e], {gQAInter1[e], gQAInter2[e], gQAInter3[e]}});
}

void ApplyQAFollowingStyle(RichTextBox& box, int e) {
    ApplyStyle(box, {gQAFollowingBold[e], gQAFollowingItalic[e], gQAFollowingUnderline[e],
                     {gQAFollowingInter1[e], gQAFollowingInter2[e], gQAFollowingInter3[e]}});
}

// The switch touches no text when it turns the layout off. Turned on over an empty main text, it
// starts the first question; over text, the next Enter starts one.
void ApplyQuestionsAnswersLayout() {
    if (gQAActive) {
        gQAActive = false;
        ShowLayoutState(false);
        return;
    }
    ShowDialog();
    // The button toggles itself when clicked: a cancelled dialog leaves it released.
    ShowLayoutState(gQAActive);
    if (!gQAActive)
        return;
    RichTextBox& part = *StoryUi().TextBox[kMainText];
    if (part.TextLength() != 0) {
        gQANextEntry = kQAQuestion;
        return;
    }
    ApplyQAPrefixStyle(part, kQAQuestion);
    // Adds CR LF after the prefix only when gQANewline asks for it. The following style is set
    // next so that typed text uses it.
    part.SetSelText(gQAText[kQAQuestion] + (gQANewline[kQAQuestion] ? QStringLiteral("\r\n") : QString()));
    ApplyQAFollowingStyle(part, kQAQuestion);
    // The next Enter then starts an answer.
    gQANextEntry = kQAAnswer;
    part.setFocus();
}

}  // namespace qb
