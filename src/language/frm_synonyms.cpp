/*
 * Runs the modeless synonyms window. It lists the synonyms of the global gSynonymsWord, lets the
 * user chain lookups, and writes the chosen word into the current story text box. A single
 * instance is tracked through a QPointer: ShowSynonymsWindow reuses it or builds a new window.
 * Form_Unload clears the pointer as soon as the window is done or closed, before the
 * delete-on-close removes it. Each activation, whether it comes through event or through
 * ShowSynonymsWindow, reloads the word, the caption and the list from the globals.
 */
#include "language/frm_synonyms.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/story_controls.h"
#include "language/language_services.h"
#include "language/synonyms.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The open window. QPointer turns null by itself once the widget is deleted, and Form_Unload nulls
// it earlier still.
QPointer<frmSynonyms> theWindow;

// The characters that end the word around the caret; the apostrophe ends it only backwards. A
// paragraph break is CR LF: its CR ends the word as its LF does.
const QString kWordEnds = QStringLiteral(" ,;:.?!-_/\"()[]\u00B7\r\n");

}  // namespace

frmSynonyms::frmSynonyms(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSynonyms"));
    // Closing deletes the window, so nothing may keep a raw pointer to it past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixels(4500, Qt::Horizontal), TwipsToPixels(4800, Qt::Vertical));
    lblWord = new QLabel(QStringLiteral("Word"), this);
    lblWord->setObjectName(QStringLiteral("lblWord"));
    txtWord = new QLineEdit(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    lblSynonyms = new QLabel(QStringLiteral("Synonyms"), this);
    lblSynonyms->setObjectName(QStringLiteral("lblSynonyms"));
    lstSynonyms = new QListWidget(this);
    lstSynonyms->setObjectName(QStringLiteral("lstSynonyms"));
    lblReplaceBy = new QLabel(QStringLiteral("Replace By"), this);
    lblReplaceBy->setObjectName(QStringLiteral("lblReplaceBy"));
    txtReplaceBy = new QLineEdit(this);
    txtReplaceBy->setObjectName(QStringLiteral("txtReplaceBy"));
    cmdOK = new QPushButton(QStringLiteral("Replace"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblWord, 0, 0);
    layout->addWidget(txtWord, 1, 0);
    layout->addWidget(lblSynonyms, 2, 0);
    // The list spans rows 3 to 5, beside the two buttons. Row 5 takes the spare height, which
    // keeps the replacement box at the bottom.
    layout->addWidget(lstSynonyms, 3, 0, 3, 1);
    layout->addWidget(cmdOK, 3, 1);
    layout->addWidget(cmdCancel, 4, 1);
    layout->setRowStretch(5, 1);
    layout->addWidget(lblReplaceBy, 6, 0);
    layout->addWidget(txtReplaceBy, 7, 0);

    connect(lstSynonyms, &QListWidget::itemClicked, this, [this] { lstSynonyms_Click(); });
    connect(lstSynonyms, &QListWidget::itemDoubleClicked, this, [this] { lstSynonyms_DblClick(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });

    if (HasWindowControls()) {
        // The popup menu entry's text without its mnemonic ampersands, e.g. "&Synonyms" gives
        // "Synonyms". ShowCaption replaces it at every activation.
        QString caption = MenusUi().mnuPopupSynonyms->text();
        setWindowTitle(caption.remove(u'&'));
    }
    SetCaptionWhenNotEmpty(lblWord, gTxtToolsSynonymsWord);
    SetCaptionWhenNotEmpty(lblSynonyms, gTxtToolsSynonymsSynonyms);
    SetCaptionWhenNotEmpty(lblReplaceBy, gTxtSearchReplaceBy);
    SetCaptionWhenNotEmpty(cmdOK, gTxtReplaceLabel);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    theWindow = this;
}

frmSynonyms* SynonymsWindow() {
    return theWindow.data();
}

void frmSynonyms::GetSynonyms() {
    lstSynonyms->clear();
    lstSynonyms->addItems(qb::GetSynonyms(gSynonyms, gSynonymsWord));
}

void frmSynonyms::ShowCaption() {
    // The "###" in the interface text becomes the word: "Synonyms of ###" with "house" gives
    // "Synonyms of house".
    setWindowTitle(QString(gTxtToolsSynonyms).replace(QStringLiteral("###"), gSynonymsWord));
}

void frmSynonyms::Form_Activate() {
    txtWord->setText(gSynonymsWord);
    txtReplaceBy->setText(gSynonymsWord);
    ShowCaption();
    GetSynonyms();
    // Replace is enabled only when the word has at least one synonym.
    cmdOK->setEnabled(lstSynonyms->count() > 0);
}

void frmSynonyms::lstSynonyms_Click() {
    const QListWidgetItem* item = lstSynonyms->currentItem();
    if (item != nullptr)
        txtReplaceBy->setText(ReplacementOf(item->text()));
}

void frmSynonyms::lstSynonyms_DblClick() {
    // The preceding click has already filled the replacement box from the row, so the lookup moves
    // on to that synonym. The global word moves with it, and later activations start from there.
    txtWord->setText(txtReplaceBy->text());
    gSynonymsWord = txtWord->text();
    ShowCaption();
    GetSynonyms();
}

void frmSynonyms::cmdOK_Click() {
    // An out-of-range story part index writes nothing; the window still closes.
    if (gCurrentTextBox >= 0 && gCurrentTextBox < kStoryPartCount) {
        RichTextBox& part = *StoryUi().TextBox[gCurrentTextBox];
        // With nothing selected, the word around the caret is selected first. The first Span also
        // stops at an apostrophe, so with the caret in "arbre" of "l'arbre" the selection is
        // "arbre".
        if (part.SelLength() == 0) {
            part.Span(kWordEnds + u'\'', false, true);
            part.Span(kWordEnds, true, true);
        }
        // Replaces the selection, whether the user made it or the Span calls did.
        part.SetSelText(txtReplaceBy->text());
    }
    close();
}

bool frmSynonyms::event(QEvent* event) {
    // Every time the window regains activation, its contents are rebuilt from the globals.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

// done and closeEvent both lead to Form_Unload, and unloaded_ keeps it to one run when both
// happen.
void frmSynonyms::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmSynonyms::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmSynonyms::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    theWindow = nullptr;  // gone for the menus at once, though deleted later
    // Every story box hides its selection again once the window goes.
    for (RichTextBox* part : StoryUi().TextBox)
        part->SetHideSelection(true);
}

void ShowSynonymsWindow() {
    // An open window is reused, so there is never a second one.
    frmSynonyms* window = theWindow ? theWindow.data() : new frmSynonyms(StoryWindow());
    window->show();
    window->raise();
    window->activateWindow();
    // Called directly as well, so the contents refresh even when the window was already active and
    // no new activation event arrives.
    window->Form_Activate();
}

}  // namespace qb
