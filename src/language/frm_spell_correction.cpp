/*
 * Shows the spell check's correction dialog and turns each button press into a SpellAnswer.
 * SpellCorrectionWindow is the SpellCorrectionDialog that the check drives. Begin stores the title
 * and drops any old window; the first Ask then builds a modal frmSpellCorrection on the story
 * window, and later Asks reuse it until End or the next Begin destroys it. Each
 * frmSpellCorrection::Ask fills the context, suggestions and replacement box, presets the answer
 * to Stop and runs exec. It then returns whatever Answer stored when a button or a double-click
 * ended the loop.
 */
#include "language/frm_spell_correction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "editor/story_controls.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Makes a button captioned with the configured interface text, or with the built-in caption when
// that text is empty. Auto-default is off, so Enter presses the one button made default by hand
// rather than whichever button has focus.
QPushButton* Button(const QString& name, const QString& caption, const QString& configured, QWidget* parent) {
    auto* button = new QPushButton(configured.isEmpty() ? caption : configured, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmSpellCorrection::frmSpellCorrection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpellCorrection"));
    setModal(true);
    resize(TwipsToPixels(7200, Qt::Horizontal), TwipsToPixels(4800, Qt::Vertical));
    lblUnknown = new QLabel(gTxtToolsSpellCheckerNotInDictionary, this);
    lblUnknown->setObjectName(QStringLiteral("lblUnknown"));
    txtContext = new QTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    txtContext->setTabChangesFocus(true);
    // Falls back to the built-in caption when the interface text is empty, as Button does for the
    // buttons.
    auto* lblReplacement = new QLabel(gTxtSearchReplaceBy.isEmpty() ? QStringLiteral("Replace with:") : gTxtSearchReplaceBy, this);
    txtReplacement = new QLineEdit(this);
    txtReplacement->setObjectName(QStringLiteral("txtReplacement"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    cmdReplace = Button(QStringLiteral("cmdReplace"), QStringLiteral("Replace"), gTxtReplaceLabel, this);
    // As the default button, Replace answers Enter typed in the replacement box.
    cmdReplace->setDefault(true);
    cmdIgnore = Button(QStringLiteral("cmdIgnore"), QStringLiteral("Ignore"), gTxtToolsSpellCheckerIgnore, this);
    cmdIgnoreAll = Button(QStringLiteral("cmdIgnoreAll"), QStringLiteral("Ignore all"), gTxtToolsSpellCheckerIgnoreAll, this);
    cmdAdd = Button(QStringLiteral("cmdAdd"), QStringLiteral("Add"), gTxtAddLabel, this);
    cmdStop = Button(QStringLiteral("cmdStop"), QStringLiteral("Stop"), gTxtToolsSpellCheckerStop, this);

    // Replace, Ignore, Ignore all and Add stack at the top of the right column, and the stretch
    // pushes Stop to its bottom.
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdReplace, cmdIgnore, cmdIgnoreAll, cmdAdd})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdStop);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblUnknown, 0, 0);
    grid->addWidget(txtContext, 1, 0);
    grid->addWidget(lblReplacement, 2, 0);
    grid->addWidget(txtReplacement, 3, 0);
    grid->addWidget(lstSuggestions, 4, 0);
    // The button column spans rows 1 to 4, beside everything from the context down to the
    // suggestions.
    grid->addLayout(buttons, 1, 1, 4, 1);
    // Only the context and the suggestions grow with the window.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(4, 1);

    // Picking a suggestion copies it into the replacement box, so the answer carries the box's
    // text whether it was typed or picked.
    connect(lstSuggestions, &QListWidget::currentTextChanged, txtReplacement, &QLineEdit::setText);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { Answer(SpellAction::Replace); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { Answer(SpellAction::Replace); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { Answer(SpellAction::Ignore); });
    connect(cmdIgnoreAll, &QPushButton::clicked, this, [this] { Answer(SpellAction::IgnoreAll); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Answer(SpellAction::Add); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { Answer(SpellAction::Stop); });
}

// Every answer carries the replacement box's text, even Ignore and Stop. accept ends the exec
// running in Ask.
void frmSpellCorrection::Answer(SpellAction action) {
    answer_ = {action, txtReplacement->text()};
    accept();
}

SpellAnswer frmSpellCorrection::Ask(const SpellQuestion& question) {
    // start and end bound a half-open range of question.text: with "a teh cat", start 2 and end 5,
    // the word is "teh".
    const QString word = question.text.mid(question.start, question.end - question.start);
    // The text shown as text, never as markup: the unknown word in red and bold.
    txtContext->clear();
    QTextCursor cursor(txtContext->document());
    QTextCharFormat plain;
    QTextCharFormat marked;
    marked.setForeground(QColor(255, 0, 0));
    marked.setFontWeight(QFont::Bold);
    cursor.insertText(question.text.left(question.start), plain);
    cursor.insertText(word, marked);
    cursor.insertText(question.text.mid(question.end), plain);
    // A fresh cursor puts the caret at the word's start, so ensureCursorVisible scrolls the marked
    // word into view.
    QTextCursor at(txtContext->document());
    at.setPosition(question.start);
    txtContext->setTextCursor(at);
    txtContext->ensureCursorVisible();

    const QStringList suggestions = question.Suggestions();
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    // With no suggestions the box starts with the unknown word itself, so pressing Replace without
    // typing puts the same word back.
    txtReplacement->setText(suggestions.isEmpty() ? word : suggestions.first());
    // Making row 0 current also fires currentTextChanged, which sets the box to that same first
    // suggestion.
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    cmdAdd->setEnabled(question.canAdd);
    txtReplacement->setFocus();
    // The whole proposal is selected, so typing overwrites it.
    txtReplacement->selectAll();

    answer_ = {SpellAction::Stop, QString()};  // closing the window stops the check
    // Blocks until Answer accepts or the window is closed; answer_ then holds the result.
    exec();
    return answer_;
}

SpellCorrectionWindow::SpellCorrectionWindow() = default;
SpellCorrectionWindow::~SpellCorrectionWindow() = default;

// Dropping the old window makes the next Ask build a fresh one that carries this title.
void SpellCorrectionWindow::Begin(const QString& title) {
    title_ = title;
    window_.reset();
}

SpellAnswer SpellCorrectionWindow::Ask(const SpellQuestion& question) {
    // The window is built only at the first question, so a check that asks nothing never shows
    // one.
    if (!window_) {
        window_ = std::make_unique<frmSpellCorrection>(StoryWindow());
        window_->setWindowTitle(title_);
    }
    return window_->Ask(question);
}

void SpellCorrectionWindow::End() {
    window_.reset();
}

}  // namespace qb
