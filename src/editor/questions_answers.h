#pragma once

#include <functional>

#include "platform/desktop/scoped_replacement.h"

namespace qb {

class RichTextBox;

// The interview layout of the main text: while it is on (gQAActive), every Enter typed in the
// main text opens the next question or answer with its prefix (typing rules). The settings
// of each entry are those of settings/qa_layout.h.

// The style of entry e's prefix, or of the text typed after it, at the box's selection: bold,
// italic and underline as set, then an inter-title level (bold, neither italic nor underlined,
// in the level's colour) when one is set, the text colour otherwise.
void ApplyQAPrefixStyle(RichTextBox& box, int entry);
void ApplyQAFollowingStyle(RichTextBox& box, int entry);

// The questions-and-answers dialog the switch opens when the layout is off. Tests put a script
// in its place; an empty function restores the dialog.
using QuestionsAnswersDialog = std::function<void()>;
QuestionsAnswersDialog SetQuestionsAnswersDialog(QuestionsAnswersDialog dialog);
using ScopedQuestionsAnswersDialog = ScopedReplacement<QuestionsAnswersDialog, &SetQuestionsAnswersDialog>;

}  // namespace qb
