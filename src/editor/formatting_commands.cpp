// Bold, italic, underline and superscript turned on or off over the selection of the current
// part, or at its caret for the text typed next; the toolbar button shows the new state.
#include <QAction>
#include <QSignalBlocker>

#include <optional>

#include "editor/command_part.h"
#include "core/window_toolbars.h"
#include "editor/editor_services.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

constexpr int kSuperscriptOffset = 100;  // twips
constexpr double kSuperscriptShrink = 3;  // points

// The value a toggle starts from. A selection whose characters differ counts as having the
// state of its first character.
template <class T>
T StartingValue(RichTextBox& part, std::optional<T> (RichTextBox::*read)() const) {
    if (const std::optional<T> value = (part.*read)())
        return *value;
    const int start = part.SelStart();
    const int length = part.SelLength();
    // Looking at the first character is no move of the user's selection.
    const QSignalBlocker quiet(part);
    part.SetSelLength(1);
    const std::optional<T> first = (part.*read)();
    part.SetSelStart(start);
    part.SetSelLength(length);
    return first.value_or(T{});
}

void ShowButton(const char* key, bool pressed) {
    if (QAction* button = ToolbarsUi().ToolbarEdition->Button(QString::fromLatin1(key)))
        button->setChecked(pressed);
}

void Toggle(std::optional<bool> (RichTextBox::*read)() const, void (RichTextBox::*write)(bool), const char* key) {
    RichTextBox* part = EditablePart();
    if (!part)
        return;
    (part->*write)(!StartingValue(*part, read));
    ShowButton(key, (part->*read)() == true);
    EndEditingCommand();
}

}  // namespace

void ToggleBold() {
    Toggle(&RichTextBox::SelBold, &RichTextBox::SetSelBold, "Bold");
}

void ToggleItalic() {
    Toggle(&RichTextBox::SelItalic, &RichTextBox::SetSelItalic, "Italic");
}

void ToggleUnderline() {
    Toggle(&RichTextBox::SelUnderline, &RichTextBox::SetSelUnderline, "Underline");
}

// Superscript is a raised offset with a font 3 points smaller; turning it off gives both back.
void ToggleSuperscript() {
    RichTextBox* part = EditablePart();
    if (!part)
        return;
    const double size = StartingValue(*part, &RichTextBox::SelFontSize);
    if (StartingValue(*part, &RichTextBox::SelCharOffset) == 0) {
        part->SetSelFontSize(size - kSuperscriptShrink);
        part->SetSelCharOffset(kSuperscriptOffset);
    } else {
        part->SetSelFontSize(size + kSuperscriptShrink);
        part->SetSelCharOffset(0);
    }
    ShowButton("Superscript", part->SelCharOffset().value_or(0) > 0);
    EndEditingCommand();
}

}  // namespace qb
