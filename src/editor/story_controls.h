#pragma once

#include "platform/widgets/control_registry.h"

#include <array>

#include "core/globals.h"

class QFrame;
class QLabel;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace qb {

class RichTextBox;

// The story frame: the seven story parts with what stands beside each of them, the total count,
// the notes and multiple-clipboard trees below it, and the hidden scratch box.
struct StoryControls {
    QFrame* FrameStory = nullptr;

    std::array<RichTextBox*, kStoryPartCount> TextBox{};

    RichTextBox* rtfDraft = nullptr;  // hidden scratch box for whole-part rewrites

    // Beside each part: caption, character count, "[min,max]" limits.
    std::array<QLabel*, kStoryPartCount> lblTextBox{};
    std::array<QLabel*, kStoryPartCount> lblNbTextBox{};
    std::array<QLabel*, kStoryPartCount> lblMinMaxTextBox{};
    // Length warnings, on top of each other: too few characters / too many.
    std::array<QLabel*, kStoryPartCount> ImageWarningMore{};
    std::array<QLabel*, kStoryPartCount> ImageWarningLess{};
    // Typed letters become capitals (parts 0 to 5 only).
    std::array<QLabel*, kAllCapsPartCount> ImageAllCaps{};
    QLabel* lblNbTotal = nullptr;

    QTreeWidget* treeNotes = nullptr;
    QTreeWidget* treeClipboard = nullptr;

    // Hidden: the story's history, text and type letter of each entry at the same index.
    QListWidget* lstLogs = nullptr;
    QListWidget* lstLogsTypes = nullptr;

    // Splitter bars: the part column against the caption column, the notes against the clipboard.
    QFrame* SizeBarVText = nullptr;
    QFrame* SizeBar3H = nullptr;
};

// The story frame's controls, as the main window registered them.
inline StoryControls& StoryUi() {
    return ControlRegistry<StoryControls>::Get();
}

// The window the story frame stands in: the parent of the editor's dialogs and the bearer of the
// story's caption.
QWidget* StoryWindow();


}  // namespace qb
