#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace qb {

// Every question and message the program puts to the user goes through one Prompts object:
// the application's shows Qt dialogs, the tests' (ScriptedPrompts) records what was asked and
// answers from a script.

enum class MessageIcon { None, Critical, Exclamation, Question, Information };
enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel };
// The button Enter presses, counted in the order of its set's buttons (AnswersOf): a question
// whose Yes replaces or deletes a file the user keeps takes Second, so that Enter answers No.
enum class DefaultButton { First, Second, Third };
enum class PromptAnswer { OK, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::OK;
    DefaultButton defaultButton = DefaultButton::First;
    QString title;
};

enum class PathDialogKind { OpenFile, OpenFiles, SaveFile, Folder };

struct PathRequest {
    PathDialogKind kind = PathDialogKind::OpenFile;
    QString title;
    QString start;        // the folder shown first (for SaveFile it may name the proposed file)
    QStringList filters;  // "Stories (*.xml)", "All files (*)"; none for a folder
    // A file dialog shows each filter's description as it is written, without the patterns Qt
    // takes from its last parentheses; a save dialog never asks about replacing a file itself
    // (its caller knows which file may be replaced without a question).
};

// The answers each button set allows, in the order of its buttons.
QList<PromptAnswer> AnswersOf(MessageButtons buttons);

// The answer Enter gives: the default button, the first one when the set has fewer buttons.
PromptAnswer DefaultAnswer(MessageButtons buttons, DefaultButton defaultButton);

// The most cautious answer a button set offers: Cancel, else No, else OK. A box closed without a
// button gives it.
PromptAnswer CautiousAnswer(MessageButtons buttons);

// The filter list of a Windows common dialog ("Stories|*.xml|All files|*.*") as Qt filters
// ("Stories (*.xml)", "All files (*)"); "*.*" becomes "*", and ";" between patterns a blank.
QStringList FiltersFromCommonDialog(const QString& filter);

// "Quillbox " + the version given to SetPromptsVersion (the build's version until then).
QString PromptTitle();
void SetPromptsVersion(const QString& version);

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box. An empty title becomes PromptTitle(). The answer is one of the buttons;
    // closing the box without a button counts as Cancel (as No for Yes/No, as OK for OK).
    PromptAnswer Message(const QString& text, MessageIcon icon = MessageIcon::Information,
                         MessageButtons buttons = MessageButtons::OK,
                         DefaultButton defaultButton = DefaultButton::First,
                         const QString& title = QString());

    // File and folder dialogs; std::nullopt when cancelled. An empty title becomes PromptTitle().
    std::optional<QString> OpenFile(const QString& title, const QString& startFolder,
                                    const QStringList& filters);
    std::optional<QStringList> OpenFiles(const QString& title, const QString& startFolder,
                                         const QStringList& filters);
    std::optional<QString> SaveFile(const QString& title, const QString& startPath,
                                    const QStringList& filters);
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder);

    std::optional<QColor> ChooseColor(const QColor& initial, const QString& title = QString());
    std::optional<QFont> ChooseFont(const QFont& initial, const QString& title = QString());

    // An input box: a prompt and one line of text. std::nullopt when cancelled. An empty title
    // becomes PromptTitle().
    std::optional<QString> InputText(const QString& prompt, const QString& title = QString(),
                                     const QString& defaultText = QString());

    // The print dialog: the user chooses where `printer` prints (a printer, or a PDF file). False
    // when cancelled. An empty title becomes PromptTitle().
    bool ChoosePrinter(QPrinter& printer, const QString& title = QString());

    virtual void Beep() = 0;

protected:
    // Requests reach these with their title already filled in.
    virtual PromptAnswer AskMessage(const MessageRequest& request) = 0;
    virtual std::optional<QStringList> AskPaths(const PathRequest& request) = 0;
    virtual std::optional<QColor> AskColor(const QColor& initial, const QString& title) = 0;
    virtual std::optional<QFont> AskFont(const QFont& initial, const QString& title) = 0;
    virtual std::optional<QString> AskText(const QString& prompt, const QString& title,
                                           const QString& defaultText) = 0;
    virtual bool AskPrinter(QPrinter& printer, const QString& title) = 0;
};

// The Prompts of the whole program. Until SetAppPrompts installs one, a QtPrompts serves; under
// the "offscreen" platform (tests) a ScriptedPrompts without answers serves instead, so a test
// that forgot to install its own fails loudly rather than waiting on an invisible dialog.
Prompts& AppPrompts();

// Installs the program's Prompts (nullptr goes back to the default); returns the previous one.
// The caller keeps ownership.
Prompts* SetAppPrompts(Prompts* prompts);

// Installs a Prompts for the life of a scope (a test), putting the previous one back after.
class ScopedAppPrompts {
public:
    explicit ScopedAppPrompts(Prompts& prompts) : previous_(SetAppPrompts(&prompts)) {}
    ~ScopedAppPrompts() { SetAppPrompts(previous_); }
    ScopedAppPrompts(const ScopedAppPrompts&) = delete;
    ScopedAppPrompts& operator=(const ScopedAppPrompts&) = delete;

private:
    Prompts* previous_;
};

}  // namespace qb
