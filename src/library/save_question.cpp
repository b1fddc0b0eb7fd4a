/*
 * Keeps one save answer for the outermost SaveQuestionScope in a function-local static. The
 * scope's constructor and destructor count the nesting depth. AskSaveQuestion reuses a stored
 * answer only while the depth is above zero, and the last scope to end clears it.
 */
#include "library/save_question.h"

#include "core/status_messages.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

struct QuestionState {
    int depth = 0;
    std::optional<PromptAnswer> answer;
};

QuestionState& State() {
    static QuestionState state;
    return state;
}

}  // namespace

PromptAnswer AskSaveQuestion() {
    QuestionState& state = State();
    // Outside any scope (depth 0) the question is always put and nothing is stored.
    if (state.depth > 0 && state.answer)
        return *state.answer;
    ShowStatusMessage(gMsgNotSavedStory, true);
    AppPrompts().Beep();
    const PromptAnswer answer = AppPrompts().Message(gMsgAskSave, MessageIcon::Question, MessageButtons::YesNoCancel);
    // Stored only inside a scope, so a later question in the same command returns this answer
    // without prompting.
    if (state.depth > 0)
        state.answer = answer;
    return answer;
}

std::optional<PromptAnswer> SaveAnswerGiven() {
    return State().depth > 0 ? State().answer : std::nullopt;
}

SaveQuestionScope::SaveQuestionScope() {
    ++State().depth;
}

SaveQuestionScope::~SaveQuestionScope() {
    if (--State().depth == 0)
        State().answer.reset();
}

}  // namespace qb
