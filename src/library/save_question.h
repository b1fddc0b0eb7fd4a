#pragma once

#include <optional>

#include "platform/prompts/prompts.h"

namespace qb {

// The save question put before a modified story is left: the warning and gMsgNotSavedStory in the
// message panel, a beep, and gMsgAskSave with Yes, No and Cancel.
//
// A command that saves and then closes (Save and close, opening a story from another window,
// leaving the program) asks once: inside a SaveQuestionScope the first answer stands for the rest
// of the command, and a later question takes it without asking again.
PromptAnswer AskSaveQuestion();

// The answer given inside the current scope; nothing outside a scope or before the question.
std::optional<PromptAnswer> SaveAnswerGiven();

// One command's span. Scopes nest; the answer is forgotten when the outermost one ends.
class SaveQuestionScope {
public:
    SaveQuestionScope();
    ~SaveQuestionScope();
    SaveQuestionScope(const SaveQuestionScope&) = delete;
    SaveQuestionScope& operator=(const SaveQuestionScope&) = delete;
};

}  // namespace qb
