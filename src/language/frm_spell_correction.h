#pragma once

#include <QDialog>

#include <memory>

#include "language/spell_correction.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace qb {

// The correction window of the spell check: the text with the unknown word marked, the
// suggestions, a box for the replacement, and Replace, Ignore, Ignore all, Add and Stop.
// Modal; closing it is Stop.
class frmSpellCorrection : public QDialog {
public:
    explicit frmSpellCorrection(QWidget* parent);

    QLabel* lblUnknown = nullptr;
    QTextEdit* txtContext = nullptr;
    QLineEdit* txtReplacement = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdStop = nullptr;

    // Shows the question and waits for the user's answer.
    SpellAnswer Ask(const SpellQuestion& question);

private:
    void Answer(SpellAction action);

    SpellAnswer answer_;
};

// The window behind the spell check's dialog interface: made when a check begins, gone after it.
class SpellCorrectionWindow : public SpellCorrectionDialog {
public:
    SpellCorrectionWindow();
    ~SpellCorrectionWindow() override;
    void Begin(const QString& title) override;
    SpellAnswer Ask(const SpellQuestion& question) override;
    void End() override;

private:
    std::unique_ptr<frmSpellCorrection> window_;
    QString title_;
};

}  // namespace qb
