/*
 * A modal dialog that lists the help documents of the help folder and opens the chosen one through
 * the desktop shell. Selecting an item stores its full path in mPath and enables Open, and Open or
 * a double click passes that path to OpenHelpDocument. When the folder holds exactly one document,
 * it is opened during loading and the dialog is flagged, so ShowHelpWindow does not show it.
 */
#include "setup/frm_help.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/window_controls.h"
#include "platform/desktop/shell_open.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "settings/settings_services.h"
#include "setup/dialog_owner.h"
#include "setup/help_documents.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kListWidth = 360;
constexpr int kListHeight = 160;

// A desktop without a PDF viewer opens nothing: the user is told rather than left waiting.
void OpenHelpDocument(const QString& path) {
    // Any result other than kShellOpened counts as a failure, and the "###" in the message is
    // replaced by the document's native path.
    if (ShellOpen(path) == kShellOpened)
        return;
    AppPrompts().Message(QString(gMsgHelpNotOpened).replace(QStringLiteral("###"), NativePath(path)),
                         MessageIcon::Exclamation, MessageButtons::OK);
}

}  // namespace

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setModal(true);
    BuildControls();
    Form_Load();
}

void frmHelp::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    lstHelp = NewControl<QListWidget>(this, QStringLiteral("lstHelp"));
    lstHelp->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHelp->setMinimumSize(kListWidth, kListHeight);
    layout->addWidget(lstHelp);

    auto* buttons = new QHBoxLayout;
    cmdOpen = NewControl<QPushButton>(this, QStringLiteral("cmdOpen"));
    cmdOpen->setText(QStringLiteral("Open"));
    cmdOpen->setDefault(true);
    // Open stays disabled until an item has been selected.
    cmdOpen->setEnabled(false);
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    // Not auto-default, so Enter still presses Open while Cancel has the focus.
    cmdCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(lstHelp, &QListWidget::itemSelectionChanged, this, [this] { lstHelp_Click(); });
    connect(lstHelp, &QListWidget::itemDoubleClicked, this, [this] { cmdOpen_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmHelp::Form_Load() {
    // Without window controls no menu caption can be read, so the title is only the help pattern
    // in brackets and Open keeps its built-in text.
    const QString menuCaption = HasWindowControls() ? Caption(MenusUi().mnuHelpHelp) : QString();
    setWindowTitle(menuCaption + QStringLiteral(" [") + NativePath(HelpPattern()) + QLatin1Char(']'));
    if (HasWindowControls())
        SetCaptionWhenNotEmpty(cmdOpen, Caption(MenusUi().mnuFileOpen));
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    const QStringList documents = ListHelpDocuments(HelpFolder());
    lstHelp->addItems(documents);
    // With no document the list is empty and Open is never enabled. With exactly one, the document
    // opens at once and the dialog is skipped.
    if (documents.size() == 1) {
        OpenHelpDocument(HelpFolder() + QLatin1Char('/') + documents.front());
        unloadedAtLoad_ = true;
    }
}

void frmHelp::lstHelp_Click() {
    // Cleared first, so that losing the selection leaves no path for cmdOpen_Click, even though
    // Open stays enabled.
    mPath.clear();
    const QList<QListWidgetItem*> selected = lstHelp->selectedItems();
    if (selected.isEmpty())
        return;
    mPath = HelpFolder() + QLatin1Char('/') + selected.front()->text();
    cmdOpen->setEnabled(true);
}

void frmHelp::cmdOpen_Click() {
    if (!mPath.isEmpty())
        OpenHelpDocument(mPath);
}

void ShowHelpWindow() {
    frmHelp window(DialogOwner());
    if (!window.UnloadedAtLoad())
        window.exec();
}

}  // namespace qb
