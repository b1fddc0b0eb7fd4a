/*
 * Shows the history of the story in the editor in a modal dialog and lets the user clear it. The
 * constructor builds a tab strip, a one-column list and two buttons, and runs Form_Load before it
 * connects the tab strip's change signal. Form_Load then fills the list once, explicitly.
 * TabStripLogs_Click refills the list from the editor's lstLogs and lstLogsTypes in the order the
 * current tab picks. cmdClearLogs_Click empties those two lists and turns off the commands that
 * open this window. Every way of closing goes through done, which stores the chosen tab once.
 */
#include "workflow/frm_list_logs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/story_controls.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "settings/preferences.h"
#include "settings/tool_window_settings.h"
#include "texts/interface_texts.h"
#include "workflow/history_entry_look.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

// Icon side for the history images, chosen by gClassicButtons.
constexpr int kClassicSide = 16;
constexpr int kLargeSide = 20;

// A story opened read-only has its parts locked; its history stays as it is.
bool StoryLocked() {
    // The registry check comes first, so StoryUi() is never reached when no story controls exist;
    // the lock on text box 6 is what marks the story as read-only.
    return ControlRegistry<StoryControls>::Has() && StoryUi().TextBox[6] && StoryUi().TextBox[6]->Locked();
}

}  // namespace

frmListLogs::frmListLogs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListLogs"));
    setModal(true);
    resize(TwipsToPixels(6600, Qt::Horizontal), TwipsToPixels(4800, Qt::Vertical));
    TabStripLogs = NewControl<QTabBar>(this, QStringLiteral("TabStripLogs"));
    TabStripLogs->addTab(QStringLiteral("Sort"));
    TabStripLogs->addTab(QStringLiteral("Reverse sort"));
    TabStripLogs->setExpanding(false);
    lvLogs = NewControl<QTreeWidget>(this, QStringLiteral("lvLogs"));
    lvLogs->setColumnCount(1);
    lvLogs->setHeaderHidden(true);  // its one column fills the list
    lvLogs->setRootIsDecorated(false);
    lvLogs->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdClearLogs = NewControl<QPushButton>(this, QStringLiteral("cmdClearLogs"));
    cmdClearLogs->setText(QStringLiteral("Clear Logs"));
    cmdClearLogs->setAutoDefault(false);
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    cmdCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStripLogs);
    layout->addWidget(lvLogs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClearLogs);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Connected after Form_Load: setting the stored tab there must not fill the list through the
    // signal as well as through the explicit call.
    connect(cmdClearLogs, &QPushButton::clicked, this, [this] { cmdClearLogs_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
    connect(TabStripLogs, &QTabBar::currentChanged, this, [this] { TabStripLogs_Click(); });
}

void frmListLogs::Form_Load() {
    if (HasWindowControls())
        setWindowTitle(CaptionWithoutMnemonics(MenusUi().mnuDisplayLogs->text()));
    // The images are built before the first fill, because TabStripLogs_Click takes each row's icon
    // from icons_.
    icons_ = HistoryImageList(gClassicButtons ? kClassicSide : kLargeSide);
    lvLogs->setIconSize(icons_.ImageSize());
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(cmdClearLogs, gTxtClearLogs);
    if (!gTxtLogsSort.isEmpty())
        TabStripLogs->setTabText(0, gTxtLogsSort);
    if (!gTxtLogsRevertSort.isEmpty())
        TabStripLogs->setTabText(1, gTxtLogsRevertSort);
    // Clearing needs the configuration's permission and a story that is not read-only.
    cmdClearLogs->setEnabled(gClearLogsAllowed && !StoryLocked());
    TabStripLogs->setCurrentIndex(ReadIndexSortLogs());
    // Called directly because the change signal is not connected yet, and setting index 0 on a
    // strip already at 0 would emit nothing anyway.
    TabStripLogs_Click();
}

void frmListLogs::TabStripLogs_Click() {
    // Emptied first so a refill never appends; with no story controls the list stays empty.
    lvLogs->clear();
    if (!ControlRegistry<StoryControls>::Has())
        return;
    // The second tab lists the newest entry first.
    const int tab = TabStripLogs->currentIndex() == 1 ? 2 : 1;
    // Each row carries its text, an icon number into icons_ and an optional colour; rows without a
    // colour keep the list's default foreground.
    for (const HistoryRow& row : HistoryRowsForTab(StoryUi().lstLogs, StoryUi().lstLogsTypes, tab)) {
        auto* item = new QTreeWidgetItem(lvLogs, {row.text});
        item->setIcon(0, icons_.Image(row.icon));
        if (row.colour)
            item->setForeground(0, *row.colour);
    }
}

void frmListLogs::cmdClearLogs_Click() {
    // The second button (No) is the default, so Enter does not clear; any answer other than Yes
    // leaves the history untouched.
    if (AppPrompts().Message(gTxtClearLogsConfirm, MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Second,
                             gTxtClearLogs) != PromptAnswer::Yes)
        return;
    if (ControlRegistry<StoryControls>::Has()) {
        // Both parallel lists are emptied together, which keeps entries and their types in step.
        StoryUi().lstLogs.clear();
        StoryUi().lstLogsTypes.clear();
    }
    if (HasWindowControls()) {
        // With the history gone, the menu entry and the "Logs" toolbar button that open this
        // window are disabled.
        MenusUi().mnuDisplayLogs->setEnabled(false);
        if (QAction* button = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Logs")))
            button->setEnabled(false);
    }
    lvLogs->clear();
    // Marks the story as changed, so the empty history is written when the file is next saved.
    gStoryModified = true;
}

// Accept, reject and Escape all pass through done, so the tab is stored whichever way the dialog
// closes.
void frmListLogs::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmListLogs::Form_Unload() {
    // The guard keeps the tab from being written twice if done runs again.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Any index but 0 is stored as 1, so the stored value is always 0 or 1.
    WriteIndexSortLogs(TabStripLogs->currentIndex() == 0 ? 0 : 1);
}

// The dialog lives on the stack: exec blocks until it closes, and it is destroyed on return.
void ShowListLogsWindow() {
    frmListLogs window;
    window.exec();
}

}  // namespace qb
