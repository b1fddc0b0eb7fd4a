/*
 * The public questions of Prompts give an empty title PromptTitle() and pass one request to the
 * protected Ask method of the implementation in use; the path dialogs keep only the first path,
 * and an empty answer counts as cancelled. Helpers turn a Windows common-dialog filter string into
 * Qt filters and give a button set's answers, its Enter answer and its cautious answer. AppPrompts
 * serves the installed Prompts, or else a function-local static: a ScriptedPrompts under the
 * offscreen platform, a QtPrompts otherwise. SetAppPrompts swaps the installed pointer and never
 * owns it.
 */
#include "platform/prompts/prompts.h"

#include "platform/prompts/qt_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <QGuiApplication>

namespace qb {

namespace {

// PromptTitle reads this at each call, so only titles built after SetPromptsVersion show the new
// version.
QString gPromptsVersion = QStringLiteral(QB_APP_VERSION);
Prompts* gInstalledPrompts = nullptr;

QString TitleOr(const QString& title) {
    return title.isEmpty() ? PromptTitle() : title;
}

// An answer with no paths counts as cancelled, like no answer; of several paths only the first is
// kept.
std::optional<QString> FirstPath(const std::optional<QStringList>& paths) {
    if (!paths || paths->isEmpty())
        return std::nullopt;
    return paths->first();
}

bool IsOffscreen() {
    return QGuiApplication::platformName() == QStringLiteral("offscreen");
}

// Windows writes a pattern list as "*.jpg;*.jpeg" and "every file" as "*.*".
QString QtPatterns(const QString& patterns) {
    // Empty pieces from doubled or trailing semicolons are dropped: " *.jpg ; *.jpeg;;*.*" gives
    // "*.jpg *.jpeg *".
    QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : list) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return list.join(u' ');
}

}  // namespace

QList<PromptAnswer> AnswersOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OK:
        return {PromptAnswer::OK};
    case MessageButtons::OKCancel:
        return {PromptAnswer::OK, PromptAnswer::Cancel};
    case MessageButtons::YesNo:
        return {PromptAnswer::Yes, PromptAnswer::No};
    case MessageButtons::YesNoCancel:
        return {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    }
    // Reached only for a value outside the enumerators, which then gets the OK set.
    return {PromptAnswer::OK};
}

PromptAnswer DefaultAnswer(MessageButtons buttons, DefaultButton defaultButton) {
    const QList<PromptAnswer> answers = AnswersOf(buttons);
    // The enumerators count from 0 into the list, so a number the set lacks falls back to its
    // first button: Second on OK gives OK, and Third on YesNoCancel gives Cancel.
    return answers.value(static_cast<qsizetype>(defaultButton), answers.first());
}

PromptAnswer CautiousAnswer(MessageButtons buttons) {
    const QList<PromptAnswer> answers = AnswersOf(buttons);
    // The checks run from most to least cautious, so YesNoCancel gives Cancel and not No.
    if (answers.contains(PromptAnswer::Cancel))
        return PromptAnswer::Cancel;
    if (answers.contains(PromptAnswer::No))
        return PromptAnswer::No;
    return PromptAnswer::OK;
}

QStringList FiltersFromCommonDialog(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read in pairs, and a last description with no patterns is dropped:
    // "Stories|*.xml|All files|*.*" gives "Stories (*.xml)" and "All files (*)". An empty filter
    // splits into one empty part and gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), QtPatterns(parts[i + 1])));
    return filters;
}

QString PromptTitle() {
    return QStringLiteral("Quillbox ") + gPromptsVersion;
}

void SetPromptsVersion(const QString& version) {
    gPromptsVersion = version;
}

PromptAnswer Prompts::Message(const QString& text, MessageIcon icon, MessageButtons buttons,
                              DefaultButton defaultButton, const QString& title) {
    return AskMessage(MessageRequest{text, icon, buttons, defaultButton, TitleOr(title)});
}

std::optional<QString> Prompts::OpenFile(const QString& title, const QString& startFolder,
                                         const QStringList& filters) {
    return FirstPath(AskPaths(PathRequest{PathDialogKind::OpenFile, TitleOr(title), startFolder, filters}));
}

std::optional<QStringList> Prompts::OpenFiles(const QString& title, const QString& startFolder,
                                              const QStringList& filters) {
    const auto paths = AskPaths(PathRequest{PathDialogKind::OpenFiles, TitleOr(title), startFolder, filters});
    // An empty list becomes std::nullopt, so a caller never receives an empty list of files.
    if (!paths || paths->isEmpty())
        return std::nullopt;
    return paths;
}

std::optional<QString> Prompts::SaveFile(const QString& title, const QString& startPath,
                                         const QStringList& filters) {
    return FirstPath(AskPaths(PathRequest{PathDialogKind::SaveFile, TitleOr(title), startPath, filters}));
}

std::optional<QString> Prompts::ChooseFolder(const QString& title, const QString& startFolder) {
    return FirstPath(AskPaths(PathRequest{PathDialogKind::Folder, TitleOr(title), startFolder, {}}));
}

std::optional<QColor> Prompts::ChooseColor(const QColor& initial, const QString& title) {
    return AskColor(initial, TitleOr(title));
}

std::optional<QFont> Prompts::ChooseFont(const QFont& initial, const QString& title) {
    return AskFont(initial, TitleOr(title));
}

bool Prompts::ChoosePrinter(QPrinter& printer, const QString& title) {
    return AskPrinter(printer, TitleOr(title));
}

std::optional<QString> Prompts::InputText(const QString& prompt, const QString& title, const QString& defaultText) {
    return AskText(prompt, TitleOr(title), defaultText);
}

Prompts& AppPrompts() {
    if (gInstalledPrompts)
        return *gInstalledPrompts;
    // The platform is checked at each call until a Prompts is installed; each static is built on
    // the first call that reaches it.
    if (IsOffscreen()) {
        static ScriptedPrompts unscripted;
        return unscripted;
    }
    static QtPrompts dialogs;
    return dialogs;
}

Prompts* SetAppPrompts(Prompts* prompts) {
    // No ownership changes hands; passing nullptr brings back the built-in default at the next
    // AppPrompts call.
    Prompts* previous = gInstalledPrompts;
    gInstalledPrompts = prompts;
    return previous;
}

}  // namespace qb
