#pragma once

#include "platform/prompts/prompts.h"

#include <QList>
#include <functional>
#include <variant>

namespace qb {

enum class PromptKind { Message, PathDialog, ColorDialog, FontDialog, InputBox, PrintDialog, Beep };

// One thing the program put to the user, as a ScriptedPrompts saw it.
struct RecordedPrompt {
    PromptKind kind = PromptKind::Message;
    QString text;                                   // message boxes; the prompt of input boxes
    QString title;                                  // message boxes and dialogs
    MessageIcon icon = MessageIcon::None;           // message boxes
    MessageButtons buttons = MessageButtons::OK;    // message boxes
    DefaultButton defaultButton = DefaultButton::First;
    PathDialogKind pathKind = PathDialogKind::OpenFile;  // path dialogs
    QString start;                                  // path dialogs
    QStringList filters;                            // path dialogs
    bool unexpected = false;  // nothing fitting was scripted for it
};

// Prompts for tests: records every question, beep included, in order, and answers each from a
// queue of scripted answers. A question whose next scripted answer does not fit (a message box
// when the script holds a path, an answer its buttons do not offer) or that comes after the
// script has run out is "unexpected": it is recorded with that flag, reported through the
// unexpected handler (a qWarning unless a test installs its own, e.g. one that calls
// ADD_FAILURE), and gets the most cautious answer (Cancel when offered, else No, else OK; a
// dialog is cancelled). The scripted answer it did not fit stays in the queue.
class ScriptedPrompts : public Prompts {
public:
    // The next answers, in the order they will be used.
    ScriptedPrompts& Answer(PromptAnswer answer);
    ScriptedPrompts& AnswerPath(const QString& path);
    ScriptedPrompts& AnswerPaths(const QStringList& paths);
    ScriptedPrompts& AnswerColor(const QColor& color);
    ScriptedPrompts& AnswerFont(const QFont& font);
    ScriptedPrompts& AnswerText(const QString& text);  // the next input box
    ScriptedPrompts& AnswerPrintToFile(const QString& pdfPath);  // the next print dialog: a PDF file
    ScriptedPrompts& CancelDialog();  // the next path, colour, font or print dialog or input box is cancelled
    // The user presses Enter at the next message box or file dialog: the box gives its default
    // button's answer; the dialog accepts the file it proposes, and is left without a choice
    // (cancelled) when it proposes only a folder.
    ScriptedPrompts& PressEnter();

    const QList<RecordedPrompt>& Asked() const { return asked_; }
    QList<RecordedPrompt> Messages() const;  // the message boxes only
    int BeepCount() const;
    bool HasUnexpected() const;
    qsizetype PendingAnswers() const { return script_.size(); }

    // Called with a description of each unexpected question.
    void SetUnexpectedHandler(std::function<void(const QString& description)> handler);

    void Clear();  // forgets what was asked and what was scripted

    void Beep() override;

protected:
    PromptAnswer AskMessage(const MessageRequest& request) override;
    std::optional<QStringList> AskPaths(const PathRequest& request) override;
    std::optional<QColor> AskColor(const QColor& initial, const QString& title) override;
    std::optional<QFont> AskFont(const QFont& initial, const QString& title) override;
    std::optional<QString> AskText(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool AskPrinter(QPrinter& printer, const QString& title) override;

private:
    struct Cancelled {};
    struct EnterPressed {};
    struct TextAnswer {
        QString text;
    };
    struct PrintAnswer {
        QString pdfPath;
    };
    using ScriptedAnswer =
        std::variant<PromptAnswer, QStringList, QColor, QFont, TextAnswer, PrintAnswer, Cancelled, EnterPressed>;

    // Takes the next answer when it holds a T (or a dialog cancel, when cancels fit); else marks
    // the last record unexpected and returns nothing.
    template <typename T>
    std::optional<ScriptedAnswer> TakeAnswer(bool cancelFits);
    template <typename T>
    std::optional<T> AskDialog(const RecordedPrompt& prompt);
    void MarkUnexpected(const QString& why);
    bool TakeEnter();  // true when the next scripted answer is Enter (taken)

    QList<RecordedPrompt> asked_;
    QList<ScriptedAnswer> script_;
    std::function<void(const QString&)> onUnexpected_;
};

}  // namespace qb
