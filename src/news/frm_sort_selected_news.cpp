/*
 * Lets the user put a news window's checked items in order and copy them into the story. The
 * dialog's constructor builds the widgets and calls Form_Load, which finds the news window in slot
 * gNewsWindowIndex and lists its checked rows, each tagged with its place in that window's list.
 * SortableNewsList passes each drop to lvNewsSelected_OLEDragDrop, which moves rows, and check
 * changes decide whether OK is enabled. cmdOK_Click follows the tags back to the news window's
 * rows and has that window show and append each one in turn. gNewsWindowIndex must be set before
 * the dialog is built, as cmdSortSelectedNews_Click does.
 */
#include "news/frm_sort_selected_news.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/status_messages.h"
#include "news/frm_news.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Form_Load stores the tag as i + 1 and cmdOK_Click subtracts one, so a row stays linked to its
// news-list row however it is dragged.
constexpr int kNewsRowRole = Qt::UserRole;  // the row's tag: its 1-based place in the news list

// The dialog's geometry is written in twips; these convert it to pixels along each axis.
int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }

}  // namespace

// ---- The list --------------------------------------------------------------------------------------

SortableNewsList::SortableNewsList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// dragged_ is set only while the base drag runs, and dropEvent happens within that run. A drop
// coming from outside the list finds it null and moves nothing.
void SortableNewsList::startDrag(Qt::DropActions supportedActions) {
    dragged_ = currentItem();
    QTreeWidget::startDrag(supportedActions);
    dragged_ = nullptr;
}

// Scrolling to the row under the pointer lets a long list scroll during the drag. Every proposed
// action is accepted without the base view's checks, so the drop reaches dropEvent over any row.
void SortableNewsList::dragMoveEvent(QDragMoveEvent* event) {
    if (QTreeWidgetItem* under = itemAt(event->position().toPoint()))
        scrollToItem(under);
    event->acceptProposedAction();
}

// The row order is ours to set: the list's own move would put the row above or below the target
// by the pointer's height in the row.
void SortableNewsList::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* onto = itemAt(event->position().toPoint());
    if (onDrop && dragged_ != nullptr && onto != nullptr)
        onDrop(dragged_, onto);
    // Reporting IgnoreAction tells the drag that nothing moved, so the view does not remove the
    // dragged row as it would after a move. The reorder is done only by onDrop.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

// ---- The window ------------------------------------------------------------------------------------

frmSortSelectedNews::frmSortSelectedNews(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSortSelectedNews"));
    // Named as the news window's command that opens it, not by its internal name, while the
    // configuration names it nothing.
    setWindowTitle(QStringLiteral("Sort selected news"));
    setModal(true);
    resize(PxX(5400), PxY(4500));
    lblSort = new QLabel(QStringLiteral("1 - Drag and drop to modify order of selected news"), this);
    lblSort->setObjectName(QStringLiteral("lblSort"));
    lblSort->setTextFormat(Qt::PlainText);
    lblSort->setGeometry(PxX(120), PxY(120), PxX(5160), PxY(255));
    lvNewsSelected = new SortableNewsList(this);
    lvNewsSelected->setObjectName(QStringLiteral("lvNewsSelected"));
    lvNewsSelected->setGeometry(PxX(120), PxY(420), PxX(5160), PxY(3300));
    // The list only reports the drop, and the dialog decides where the row goes.
    lvNewsSelected->onDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* onto) {
        lvNewsSelected_OLEDragDrop(dragged, onto);
    };
    // itemChanged also fires for text and data changes; only column 0 carries the check box.
    // Form_Load and the drop handler block signals, so only the user's clicks arrive here.
    connect(lvNewsSelected, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            lvNewsSelected_ItemCheck();
    });
    cmdOK = new QPushButton(QStringLiteral("2 - Copy selected news"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(PxX(120), PxY(3840), PxX(3000), PxY(450));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSortSelectedNews::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(PxX(3840), PxY(3840), PxX(1440), PxY(450));
    connect(cmdCancel, &QPushButton::clicked, this, &frmSortSelectedNews::cmdCancel_Click);
    // Runs last because it fills and relabels the widgets created above.
    Form_Load();
}

void frmSortSelectedNews::Form_Load() {
    lvNewsSelected->setColumnCount(1);
    lvNewsSelected->setHeaderLabels({gTxtNewsHeadLine});
    lvNewsSelected->setColumnWidth(0, lvNewsSelected->width() - PxX(50));
    lvNewsSelected->clear();
    // With an index out of range or a slot not holding an frmNews, window_ stays null, the list
    // stays empty and OK stays disabled.
    if (gNewsWindowIndex >= 0 && gNewsWindowIndex < kNewsWindowSlots)
        window_ = qobject_cast<frmNews*>(gNewsWindows[gNewsWindowIndex].data());
    if (window_ != nullptr) {
        const QSignalBlocker quiet(lvNewsSelected);  // rows added checked are no user's check
        int n = 0;
        // The number in the text counts checked rows only. With news rows 0 and 2 checked, the
        // items are "1/…" tagged 1 and "2/…" tagged 3. The number stays with its row when dragged,
        // so it shows the original order.
        for (int i = 0; i < window_->lvNewsML->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = window_->lvNewsML->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            ++n;
            auto* item = new QTreeWidgetItem(lvNewsSelected);
            item->setText(0, QString::number(n) + QLatin1Char('/') + row->text(kNewsColHeadline));
            item->setData(0, kNewsRowRole, i + 1);
            // Rows take no drops themselves, so nothing is nested under a row; they can still be
            // dragged and checked.
            item->setFlags((item->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable) & ~Qt::ItemIsDropEnabled);
            item->setCheckState(0, Qt::Checked);
        }
    }
    lvNewsSelected->setCurrentItem(nullptr);
    lvNewsSelected->clearSelection();
    // Configured captions replace the defaults only when non-empty, and the step numbers "1 - "
    // and "2 - " are kept in front.
    SetCaptionWhenNotEmpty(this, gTxtNewsSort);
    if (!gTxtNewsSortLabel.isEmpty())
        lblSort->setText(QStringLiteral("1 - ") + gTxtNewsSortLabel);
    if (!gTxtNewsCopy.isEmpty())
        cmdOK->setText(QStringLiteral("2 - ") + gTxtNewsCopy);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    // Sets OK's first state: disabled when nothing is checked.
    lvNewsSelected_ItemCheck();
}

// The loop stops at the first checked row.
void frmSortSelectedNews::lvNewsSelected_ItemCheck() {
    bool any = false;
    for (int i = 0; i < lvNewsSelected->topLevelItemCount() && !any; ++i)
        any = lvNewsSelected->topLevelItem(i)->checkState(0) == Qt::Checked;
    cmdOK->setEnabled(any);
}

void frmSortSelectedNews::lvNewsSelected_OLEDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* onto) {
    if (dragged == nullptr || onto == nullptr || dragged == onto)
        return;
    const QSignalBlocker quiet(lvNewsSelected);
    // The dragged row is taken out before onto's index is read, so the insert lands just before
    // onto. For A,B,C,D with A dropped onto C: after the take the list is B,C,D, C is at 1, and
    // the result is B,A,C,D. For D dropped onto B the result is A,D,B,C.
    QTreeWidgetItem* moved = lvNewsSelected->takeTopLevelItem(lvNewsSelected->indexOfTopLevelItem(dragged));
    lvNewsSelected->insertTopLevelItem(lvNewsSelected->indexOfTopLevelItem(onto), moved);
    lvNewsSelected->setCurrentItem(moved);
}

void frmSortSelectedNews::cmdOK_Click() {
    // Answering No to the non-empty-story question returns with the dialog still open.
    RichTextBox* recipient = StoryPart(gTextRecipient);
    if (recipient != nullptr && recipient->TextLength() > 0 &&
        AppPrompts().Message(gTxtNewsNonEmptyStory + QStringLiteral("\r\n") + gTxtNewsConfirm, MessageIcon::Question,
                             MessageButtons::YesNo, DefaultButton::First, windowTitle()) == PromptAnswer::No)
        return;
    QList<QTreeWidgetItem*> rows;
    // Rows are gathered in the dialog's order, skipping unchecked items and tags that no longer
    // reach a news-list row.
    for (int i = 0; i < lvNewsSelected->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvNewsSelected->topLevelItem(i);
        QTreeWidgetItem* row = window_ != nullptr
                                   ? window_->lvNewsML->topLevelItem(item->data(0, kNewsRowRole).toInt() - 1)
                                   : nullptr;
        if (item->checkState(0) == Qt::Checked && row != nullptr)
            rows << row;
    }
    QStringList names;
    for (const QTreeWidgetItem* row : rows)
        names << frmNews::FileNameOf(row);
    // One note is added for every gathered file before any text is appended.
    AddNewsNote(names);
    // An item whose file no longer reads is left out whole: no text, no log line, no marks, and
    // it stays checked in the news list, so that nothing claims a copy that did not happen.
    QStringList skipped;
    if (window_ != nullptr) {
        for (QTreeWidgetItem* row : rows) {
            // When an item cannot be shown, the news window's status panel 1 text is kept as the
            // reason for the summary message.
            if (!window_->ShowNewsItem(row)) {
                skipped << window_->StatusBarNews->PanelText(1);
                continue;
            }
            window_->AppendShownItemToStory(window_->mnuCopyHeadlines->isChecked());
        }
    }
    if (recipient != nullptr) {
        recipient->SetSelStart(0);
        recipient->SetSelLength(0);
    }
    // Called once after all items, not once per item.
    if (window_ != nullptr)
        window_->StepAsideAfterCopy();
    // The dialog is closed before the recipient takes focus.
    accept();
    if (recipient != nullptr)
        recipient->setFocus();
    if (!skipped.isEmpty())
        ShowStatusMessage(QStringLiteral("Not copied: ") + skipped.join(QStringLiteral(" / ")), true);
    // Typography runs once, after every item has been appended.
    RunTypographyWhenAsked();
}

void frmSortSelectedNews::cmdCancel_Click() {
    reject();
}

// The news window's command: the ordering window for its own checked items.
void frmNews::cmdSortSelectedNews_Click() {
    // Must precede the dialog's construction, since Form_Load reads gNewsWindowIndex.
    gNewsWindowIndex = Tag.toInt();
    frmSortSelectedNews dialog;
    dialog.exec();
}

}  // namespace qb
