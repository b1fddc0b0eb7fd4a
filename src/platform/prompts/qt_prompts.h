/*
 * Declares the Prompts implementation that asks a real user. Beep stays public, while each Ask
 * method overrides a protected member of Prompts, so other code reaches these dialogs only through
 * the Prompts interface and never by calling them directly.
 */
#pragma once

#include "platform/prompts/prompts.h"

namespace qb {

// Prompts shown as Qt dialogs, modal over the active window.
class QtPrompts : public Prompts {
public:
    void Beep() override;

protected:
    PromptAnswer AskMessage(const MessageRequest& request) override;
    std::optional<QStringList> AskPaths(const PathRequest& request) override;
    std::optional<QColor> AskColor(const QColor& initial, const QString& title) override;
    std::optional<QFont> AskFont(const QFont& initial, const QString& title) override;
    std::optional<QString> AskText(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool AskPrinter(QPrinter& printer, const QString& title) override;
};

}  // namespace qb
