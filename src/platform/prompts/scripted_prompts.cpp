/*
 * Builder calls queue answers in script_. Each question first appends a RecordedPrompt to asked_,
 * then takes the front answer only when it fits. Message boxes also check that answer against
 * their buttons. Colour, font, text, print and path dialogs go through AskDialog, which also
 * accepts a queued cancel. Only message boxes and path dialogs honour a queued PressEnter. An
 * answer that does not fit goes to MarkUnexpected, which relies on the record already being
 * appended.
 */
#include "platform/prompts/scripted_prompts.h"

#include <QDebug>
#include <QFileInfo>
#include <QPrinter>

namespace qb {

namespace {

// Names a record for the unexpected-question report: message boxes and input boxes by their text,
// dialogs by their title.
QString Describe(const RecordedPrompt& prompt) {
    switch (prompt.kind) {
    case PromptKind::Message:
        return QStringLiteral("message box \"%1\"").arg(prompt.text);
    case PromptKind::PathDialog:
        return QStringLiteral("file dialog \"%1\"").arg(prompt.title);
    case PromptKind::ColorDialog:
        return QStringLiteral("colour dialog \"%1\"").arg(prompt.title);
    case PromptKind::FontDialog:
        return QStringLiteral("font dialog \"%1\"").arg(prompt.title);
    case PromptKind::InputBox:
        return QStringLiteral("input box \"%1\"").arg(prompt.text);
    case PromptKind::PrintDialog:
        return QStringLiteral("print dialog \"%1\"").arg(prompt.title);
    case PromptKind::Beep:
        break;
    }
    return QStringLiteral("beep");
}

}  // namespace

ScriptedPrompts& ScriptedPrompts::Answer(PromptAnswer answer) {
    script_.append(answer);
    return *this;
}

// Wraps the path in a one-item list, so a path dialog takes it exactly as it would an AnswerPaths
// entry.
ScriptedPrompts& ScriptedPrompts::AnswerPath(const QString& path) {
    script_.append(QStringList{path});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerPaths(const QStringList& paths) {
    script_.append(paths);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerColor(const QColor& color) {
    script_.append(color);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerFont(const QFont& font) {
    script_.append(font);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerText(const QString& text) {
    script_.append(TextAnswer{text});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerPrintToFile(const QString& pdfPath) {
    script_.append(PrintAnswer{pdfPath});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::CancelDialog() {
    script_.append(Cancelled{});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::PressEnter() {
    script_.append(EnterPressed{});
    return *this;
}

QList<RecordedPrompt> ScriptedPrompts::Messages() const {
    QList<RecordedPrompt> messages;
    for (const RecordedPrompt& prompt : asked_) {
        if (prompt.kind == PromptKind::Message)
            messages.append(prompt);
    }
    return messages;
}

int ScriptedPrompts::BeepCount() const {
    int beeps = 0;
    for (const RecordedPrompt& prompt : asked_)
        beeps += prompt.kind == PromptKind::Beep ? 1 : 0;
    return beeps;
}

bool ScriptedPrompts::HasUnexpected() const {
    for (const RecordedPrompt& prompt : asked_) {
        if (prompt.unexpected)
            return true;
    }
    return false;
}

void ScriptedPrompts::SetUnexpectedHandler(std::function<void(const QString&)> handler) {
    onUnexpected_ = std::move(handler);
}

// The unexpected handler is kept; only the records and the queue are emptied.
void ScriptedPrompts::Clear() {
    asked_.clear();
    script_.clear();
}

// A beep is recorded but takes nothing from the script, so it needs no scripted answer and is
// never unexpected.
void ScriptedPrompts::Beep() {
    RecordedPrompt beep;
    beep.kind = PromptKind::Beep;
    asked_.append(beep);
}

void ScriptedPrompts::MarkUnexpected(const QString& why) {
    // Flags the latest record, so every caller must append its RecordedPrompt before calling here;
    // asked_ must not be empty.
    RecordedPrompt& prompt = asked_.last();
    prompt.unexpected = true;
    const QString description = QStringLiteral("Unexpected %1: %2").arg(Describe(prompt), why);
    if (onUnexpected_)
        onUnexpected_(description);
    else
        qWarning().noquote() << description;
}

bool ScriptedPrompts::TakeEnter() {
    // Takes the front entry only when it is EnterPressed; any other front entry, or an empty
    // queue, is left for the normal path.
    if (script_.isEmpty() || !std::holds_alternative<EnterPressed>(script_.first()))
        return false;
    script_.removeFirst();
    return true;
}

template <typename T>
std::optional<ScriptedPrompts::ScriptedAnswer> ScriptedPrompts::TakeAnswer(bool cancelFits) {
    if (script_.isEmpty()) {
        MarkUnexpected(QStringLiteral("no answer scripted"));
        return std::nullopt;
    }
    const ScriptedAnswer& next = script_.first();
    // A misfitting entry is not removed: a queued path at a message box stays for the next path
    // dialog, while the box gets the fallback answer.
    if (!std::holds_alternative<T>(next) && !(cancelFits && std::holds_alternative<Cancelled>(next))) {
        MarkUnexpected(QStringLiteral("the next scripted answer is for another kind of question"));
        return std::nullopt;
    }
    return script_.takeFirst();
}

PromptAnswer ScriptedPrompts::AskMessage(const MessageRequest& request) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::Message;
    prompt.text = request.text;
    prompt.title = request.title;
    prompt.icon = request.icon;
    prompt.buttons = request.buttons;
    prompt.defaultButton = request.defaultButton;
    asked_.append(prompt);

    if (TakeEnter())
        return DefaultAnswer(request.buttons, request.defaultButton);
    // Peeks before TakeAnswer, so a PromptAnswer the buttons do not offer, such as a scripted Yes
    // at an OK-only box, is reported with its own reason and stays queued.
    if (!script_.isEmpty() && std::holds_alternative<PromptAnswer>(script_.first()) &&
        !AnswersOf(request.buttons).contains(std::get<PromptAnswer>(script_.first()))) {
        MarkUnexpected(QStringLiteral("the scripted answer is not one of its buttons"));
        return CautiousAnswer(request.buttons);
    }
    // cancelFits is false, so a queued CancelDialog does not answer a message box and is reported
    // as unexpected.
    const auto answer = TakeAnswer<PromptAnswer>(false);
    return answer ? std::get<PromptAnswer>(*answer) : CautiousAnswer(request.buttons);
}

template <typename T>
std::optional<T> ScriptedPrompts::AskDialog(const RecordedPrompt& prompt) {
    asked_.append(prompt);
    const auto answer = TakeAnswer<T>(true);
    // A misfit and a scripted cancel both end here, so the return value cannot tell them apart;
    // HasUnexpected can.
    if (!answer || std::holds_alternative<Cancelled>(*answer))
        return std::nullopt;
    return std::get<T>(*answer);
}

std::optional<QStringList> ScriptedPrompts::AskPaths(const PathRequest& request) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::PathDialog;
    prompt.title = request.title;
    prompt.pathKind = request.kind;
    prompt.start = request.start;
    prompt.filters = request.filters;
    // With Enter, the record is appended here instead of in AskDialog, and the start path alone
    // decides the result.
    if (TakeEnter()) {
        asked_.append(prompt);
        // An empty start or an existing directory gives a cancel. Any other start, even a file
        // that does not exist, is returned as the one choice: "report.txt" gives {"report.txt"}.
        if (request.start.isEmpty() || QFileInfo(request.start).isDir())
            return std::nullopt;
        return QStringList{request.start};
    }
    return AskDialog<QStringList>(prompt);
}

// The initial colour is ignored; only a scripted QColor or cancel answers, and a queued PressEnter
// does not fit.
std::optional<QColor> ScriptedPrompts::AskColor(const QColor&, const QString& title) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::ColorDialog;
    prompt.title = title;
    return AskDialog<QColor>(prompt);
}

std::optional<QFont> ScriptedPrompts::AskFont(const QFont&, const QString& title) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::FontDialog;
    prompt.title = title;
    return AskDialog<QFont>(prompt);
}

// The default text is ignored, so PressEnter cannot accept it; only AnswerText or CancelDialog
// fits.
std::optional<QString> ScriptedPrompts::AskText(const QString& promptText, const QString& title, const QString&) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::InputBox;
    prompt.text = promptText;
    prompt.title = title;
    const auto answer = AskDialog<TextAnswer>(prompt);
    if (!answer)
        return std::nullopt;
    return answer->text;
}

bool ScriptedPrompts::AskPrinter(QPrinter& printer, const QString& title) {
    RecordedPrompt prompt;
    prompt.kind = PromptKind::PrintDialog;
    prompt.title = title;
    const auto answer = AskDialog<PrintAnswer>(prompt);
    if (!answer)
        return false;
    // Only the output format and file name are set; the printer's other settings stay as the
    // caller left them.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer->pdfPath);
    return true;
}

}  // namespace qb
