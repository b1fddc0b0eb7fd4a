/*
 * A modal dialog for editing the empty-words list, which keeps the list in an EmptyWordsList model
 * (list_) and uses its widgets only for display. The constructor builds the widgets and calls
 * Form_Load, which reads the configured word-list file into the model. Each edit command copies
 * the word box into the model, runs the model's Add, Replace or Remove, beeps when that returns
 * true, and redraws every widget from the model through ShowList. OK writes the model's entries to
 * the file and reloads the shared table only when the write succeeds; Cancel rejects without
 * writing.
 */
#include "language/frm_empty_words_list.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/shared_helpers.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// No button becomes the dialog's default when it has focus, so Return does not press whichever
// button was last focused.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmEmptyWordsList::frmEmptyWordsList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEmptyWordsList"));
    setWindowTitle(QStringLiteral("Define empty words list"));
    resize(TwipsToPixels(4800, Qt::Horizontal), TwipsToPixels(5400, Qt::Vertical));
    lblEmptyWord = new QLabel(QStringLiteral("Empty Word"), this);
    lblEmptyWord->setObjectName(QStringLiteral("lblEmptyWord"));
    rtfEmptyWord = new RichTextBox(this);
    rtfEmptyWord->setObjectName(QStringLiteral("rtfEmptyWord"));
    rtfEmptyWord->setLineWrapMode(QTextEdit::NoWrap);
    rtfEmptyWord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfEmptyWord->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One text line tall (font height plus 10 pixels); with wrapping and both scroll bars off, the
    // rich text box acts as a single-line field.
    rtfEmptyWord->setFixedHeight(rtfEmptyWord->fontMetrics().height() + 10);
    // The filter turns Return in the word box into Add and Delete in the list into Remove (see
    // eventFilter).
    rtfEmptyWord->installEventFilter(this);
    cmdAddEmptyWord = Button(QStringLiteral("cmdAddEmptyWord"), QStringLiteral("Add"), this);
    cmdReplaceEmptyWord = Button(QStringLiteral("cmdReplaceEmptyWord"), QStringLiteral("Replace"), this);
    cmdRemoveEmptyWord = Button(QStringLiteral("cmdRemoveEmptyWord"), QStringLiteral("Remove"), this);
    cmdOK = Button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this);
    lstEmptyWords = new QListWidget(this);
    lstEmptyWords->setObjectName(QStringLiteral("lstEmptyWords"));
    lstEmptyWords->installEventFilter(this);
    // The placeholder lasts only until ShowList writes the entry count, and Form_Load calls
    // ShowList before the constructor returns.
    lblNbEmptyWords = new QLabel(QStringLiteral("###"), this);
    lblNbEmptyWords->setObjectName(QStringLiteral("lblNbEmptyWords"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblEmptyWord, 0, 0, 1, 2);
    layout->addWidget(rtfEmptyWord, 1, 0);
    layout->addWidget(cmdAddEmptyWord, 1, 1);
    layout->addWidget(lstEmptyWords, 2, 0, 4, 1);
    layout->addWidget(cmdReplaceEmptyWord, 2, 1);
    layout->addWidget(cmdRemoveEmptyWord, 3, 1);
    // Row 4 takes the spare height and OK sits at its bottom, so the extra space opens above OK
    // and Cancel while the list spans rows 2 to 5.
    layout->setRowStretch(4, 1);
    layout->addWidget(cmdOK, 4, 1, Qt::AlignBottom);
    layout->addWidget(cmdCancel, 5, 1);
    layout->addWidget(lblNbEmptyWords, 6, 0);
    layout->addWidget(lblStatus, 7, 0, 1, 2);

    connect(cmdAddEmptyWord, &QPushButton::clicked, this, [this] { cmdAddEmptyWord_Click(); });
    connect(cmdReplaceEmptyWord, &QPushButton::clicked, this, [this] { cmdReplaceEmptyWord_Click(); });
    connect(cmdRemoveEmptyWord, &QPushButton::clicked, this, [this] { cmdRemoveEmptyWord_Click(); });
    // itemClicked fires only for a user's click, so when ShowList sets the current row, no Click
    // reaches the model.
    connect(lstEmptyWords, &QListWidget::itemClicked, this, [this] { lstEmptyWords_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Form_Load runs last because it sets the widgets' captions and fills them through ShowList.
    Form_Load();
}

void frmEmptyWordsList::Form_Load() {
    if (!gTxtToolsWordStatisticsEmptyWordsList.isEmpty())
        setWindowTitle(gTxtToolsWordStatisticsEmptyWordsList);
    SetCaptionWhenNotEmpty(lblEmptyWord, gTxtToolsWordStatisticsEmptyWord);
    SetCaptionWhenNotEmpty(cmdAddEmptyWord, gTxtAddLabel);
    SetCaptionWhenNotEmpty(cmdReplaceEmptyWord, gTxtReplaceLabel);
    SetCaptionWhenNotEmpty(cmdRemoveEmptyWord, gTxtRemoveLabel);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    // The model is rebuilt from the file at each opening, so edits from a cancelled session do not
    // carry over.
    list_ = EmptyWordsList(ReadWordList(WordListPath(gToolsWordStatisticsEmptyWordsListFile)));
    ShowList();
}

// The window shows the list as it stands: entries, selection, word box, count and status.
void frmEmptyWordsList::ShowList() {
    const QSignalBlocker blocker(lstEmptyWords);  // showing the selection is no click
    // The whole list is rebuilt from the model each time; a selection of -1 gives no current row
    // and clears any highlighted item.
    lstEmptyWords->clear();
    lstEmptyWords->addItems(list_.Entries());
    lstEmptyWords->setCurrentRow(list_.Selected());
    if (list_.Selected() < 0)
        lstEmptyWords->clearSelection();
    // The text is set only when the model changed it, so a word box the command left alone is not
    // rewritten.
    if (rtfEmptyWord->Text() != list_.wordBox)
        rtfEmptyWord->SetText(list_.wordBox);
    lblNbEmptyWords->setText(QString::number(list_.Entries().size()));
    lblStatus->setText(list_.status);
}

void frmEmptyWordsList::Run(bool (EmptyWordsList::*command)()) {
    // The model's commands work on wordBox, so it must hold the current text before the call;
    // ShowList afterwards shows whatever the command did to the text, selection and status.
    list_.wordBox = rtfEmptyWord->Text();
    if ((list_.*command)())
        AppPrompts().Beep();
    ShowList();
}

void frmEmptyWordsList::cmdAddEmptyWord_Click() {
    Run(&EmptyWordsList::Add);
}

void frmEmptyWordsList::cmdReplaceEmptyWord_Click() {
    Run(&EmptyWordsList::Replace);
}

void frmEmptyWordsList::cmdRemoveEmptyWord_Click() {
    Run(&EmptyWordsList::Remove);
}

void frmEmptyWordsList::lstEmptyWords_Click() {
    // After itemClicked, the current row is the clicked row; the model copies that entry into
    // wordBox.
    list_.Click(lstEmptyWords->currentRow());
    cmdReplaceEmptyWord->setEnabled(true);
    cmdRemoveEmptyWord->setEnabled(true);
    ShowList();
}

// A list that cannot be written stays on screen with its edits, and the table stays as it was.
void frmEmptyWordsList::cmdOK_Click() {
    QString error;
    // On failure the reason goes into the model's status so ShowList shows it, and the dialog
    // stays open with the unsaved entries.
    if (!SaveEmptyWords(WordListPath(gToolsWordStatisticsEmptyWordsListFile), list_.Entries(), &error)) {
        list_.status = error;
        ShowList();
        AppPrompts().Beep();
        return;
    }
    // Only after a successful write is gEmptyWords reloaded, so the table matches the file; the
    // load's result is not checked here.
    LoadEmptyWords();
    accept();
}

bool frmEmptyWordsList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed, so Return adds the word instead of putting a line break in the word
        // box.
        if (watched == rtfEmptyWord && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cmdAddEmptyWord_Click();
            return true;
        }
        if (watched == lstEmptyWords && key == Qt::Key_Delete) {
            cmdRemoveEmptyWord_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qb
