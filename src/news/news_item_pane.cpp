// The item pane of a news window: showing an item, the check rules of the list, the popup menus
// and what the pane does with clicks, focus and selection.

#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextList>
#include <QTextOption>

#include "core/globals.h"
#include "editor/story_controls.h"
#include "news/frm_news.h"
#include "news/news_copy_log.h"
#include "news/news_item_view.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The background, through ColorFromValue, of a side pane that holds text, and of the log pane
// whenever a log file exists.
constexpr qint32 kSystemWindowColour = qint32(0x80000005);

QString ParseErrorText(const QString& fileName, const XmlParseError& error) {
    return QStringLiteral("Parsing error:") + fileName + QStringLiteral(", Line: ") + QString::number(error.line) +
           QStringLiteral(", position: ") + QString::number(error.linepos) + QLatin1Char(' ') + error.srcText.trimmed() +
           QLatin1Char(' ') + error.reason;
}

qint32 ColourValue(NewsTextColour colour) {
    // Wholly and partly copied text take their global colours; plain text, and any value the
    // switch does not name, takes the ordinary text colour.
    switch (colour) {
    case NewsTextColour::Whole: return gColorNewsAlreadyCopied;
    case NewsTextColour::Partial: return gColorNewsPartiallyCopied;
    case NewsTextColour::Text: break;
    }
    return gColorText;
}

// The pane's content in one piece: the text cut into paragraphs at its CR LF pairs, each run in
// its format, so that the pane takes it in one change and lays it out once.
RtfContent PaneContent(const QString& text, const QList<NewsTextRun>& runs) {
    // Walks the runs in order, keeping one paragraph open and cutting a run wherever a CR LF lies
    // inside it; empty text with no runs gives one empty paragraph in the plain colour. For
    // "ab\r\ncd" with runs 0+3 plain and 3+3 bold, the first run yields "ab", opens a second
    // paragraph and moves on to 4; the second run starts at max(3, 4) = 4 and yields "cd" in bold.
    RtfContent content;
    content.paragraphs.emplace_back();
    QTextCharFormat plain;
    plain.setForeground(ColorFromValue(gColorText));
    content.paragraphs.back().markFormat = plain;
    const auto size = static_cast<int>(text.size());
    const auto breakFrom = [&text, size](int from) {
        const qsizetype found = text.indexOf(kCrLf, from);
        return found < 0 ? size : static_cast<int>(found);
    };
    int nextBreak = breakFrom(0);
    int consumed = 0;  // a break's LF may open the next run: it is taken with its CR
    for (const NewsTextRun& run : runs) {
        QTextCharFormat format;
        format.setForeground(ColorFromValue(ColourValue(run.colour)));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        const int end = std::min(run.start + run.length, size);
        int from = std::max(run.start, consumed);
        while (from < end) {
            // A run that begins past the remembered break looks for the next break from its own
            // start.
            if (nextBreak < from)
                nextBreak = breakFrom(from);
            const int cut = std::min(nextBreak, end);
            // A break at a run's start, or two breaks in a row, add no text but still open a
            // paragraph.
            if (cut > from)
                content.paragraphs.back().runs.push_back({text.mid(from, cut - from), format});
            if (cut == end)
                break;
            content.paragraphs.emplace_back();
            content.paragraphs.back().markFormat = format;
            // Skips both CR and LF; when the LF lies in the next run, this passes the run's end
            // and ends the loop, and consumed then keeps the next run from taking the LF again.
            from = nextBreak + 2;
            nextBreak = breakFrom(from);
        }
        consumed = std::max(consumed, from);
    }
    return content;
}

// A side pane: one bulleted paragraph per line on the window colour, or empty on the news window's
// own colour.
void ShowSidePane(RichTextBox* box, const QString& text, const QColor& ownColour) {
    box->SetText(text);
    if (text.isEmpty()) {
        SetBackColor(box, ownColour);
        return;
    }
    // Selecting the whole document before creating the list makes each paragraph, one per line of
    // the text, an item of a single disc list.
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    cursor.createList(QTextListFormat::ListDisc);
    SetBackColor(box, ColorFromValue(kSystemWindowColour));
}

bool IsCopiedColour(const QColor& colour) {
    // An invalid colour counts as not copied; only the RGB value is compared with the two copied
    // colours, so alpha plays no part.
    if (!colour.isValid())
        return false;
    return colour.rgb() == ColorFromValue(gColorNewsAlreadyCopied).rgb() ||
           colour.rgb() == ColorFromValue(gColorNewsPartiallyCopied).rgb();
}

}  // namespace

bool IsRowCopied(const QTreeWidgetItem* row) {
    // A row is copied when its headline cell has a foreground brush in either copied colour; a row
    // never coloured has no brush.
    const QBrush brush = row->foreground(kNewsColHeadline);
    return brush.style() != Qt::NoBrush && IsCopiedColour(brush.color());
}

NewsStatus RowStatus(const QTreeWidgetItem* row) {
    // The status is kept as a whole number in the headline cell's status role; a row without that
    // data reads 0, which is NewsStatus::None.
    return static_cast<NewsStatus>(row->data(kNewsColHeadline, kNewsStatusRole).toInt());
}

// ---- Showing an item -----------------------------------------------------------------------------

bool frmNews::ShowNewsItem(QTreeWidgetItem* item) {
    const bool matchCase = chkMatchCase->isChecked();
    // Clearing comes first, so a null item or a file that fails to load leaves an empty pane, no
    // copied ranges and no shown item.
    ClearPane();
    if (item == nullptr)
        return false;

    const QString fileName = FileNameOf(item);
    const QString path = ItemPath(fileName);
    XmlDocument document;
    if (!LoadNewsFile(document, path)) {
        StatusBarNews->SetPanelText(1, ParseErrorText(fileName, document.parseError()));
        return false;
    }
    const NewsItemView view = ReadNewsItemView(document);
    StatusBarNews->SetPanelText(3, QStringLiteral("Id=") + view.identifier);
    const QColor ownColour = palette().color(QPalette::Window);
    ShowSidePane(rtfLocation, view.locations, ownColour);
    ShowSidePane(rtfOrganization, view.organizations, ownColour);

    const int length = static_cast<int>(view.text.size());
    const QString search = lstTxtSearch->currentText();
    const QList<TextMatch> hits = FindNewsHits(view.text, search, matchCase);

    NewsCopyLogView log;
    const QString logPath = NewsCopyLogPath(path);
    const bool logExists = QFileInfo::exists(logPath);
    if (logExists) {
        QFile file(logPath);
        // A log that cannot be read colours nothing: the item shows as it is.
        if (file.open(QIODevice::ReadOnly))
            log = ReadNewsCopyLogView(file.readAll(), length);
        // Whenever the log file exists, the log pane ends on the window colour, even when it has
        // no lines to show.
        ShowSidePane(rtfLog, log.text, ownColour);
        SetBackColor(rtfLog, ColorFromValue(kSystemWindowColour));
        // Each copied range goes into the three parallel lists at the same index, which
        // rtfNewsML_Click reads back to choose a tooltip; ClearPane emptied them, so they hold
        // only this item's ranges.
        for (const NewsCopiedRange& range : log.ranges) {
            lstCopiedStart << QString::number(range.start);
            lstCopiedEnd << QString::number(range.end);
            lstCopiedText << range.description;
        }
        AddCopiedMark(item);
    } else {
        ShowSidePane(rtfLog, QString(), ownColour);
    }

    rtfNewsML->SetTextContent(PaneContent(view.text, NewsTextRuns(length, hits, log.colourings)));
    // The caret goes to the first hit, or to the start when nothing matched, with no selection, so
    // the copy button stays disabled until the selection changes.
    rtfNewsML->SetSelStart(hits.isEmpty() ? 0 : hits.first().start);
    rtfNewsML->SetSelLength(0);
    cmdCopySelection->setEnabled(false);
    shown_ = item;
    return true;
}

bool ShowNewsItem(QTreeWidgetItem* item, int slot) {
    // A slot outside 0 … kNewsWindowSlots - 1 gives false, as does a slot whose window is gone or
    // is not a news window.
    if (slot < 0 || slot >= kNewsWindowSlots)
        return false;
    auto* window = qobject_cast<frmNews*>(gNewsWindows[slot].data());
    return window != nullptr && window->ShowNewsItem(item);
}

void frmNews::ClearPane() {
    rtfNewsML->SetTextContent(PaneContent(QString(), {}));
    rtfNewsML->SetToolTipText(QString());
    lstCopiedStart.clear();
    lstCopiedEnd.clear();
    lstCopiedText.clear();
    cmdCopySelection->setEnabled(false);
    shown_ = nullptr;
}

void frmNews::ForgetShownItem() {
    ClearPane();
    mCurrentItem = nullptr;
}

// ---- The list's check marks ------------------------------------------------------------------------

void frmNews::lvNewsML_ItemCheck(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // The mark is compared with the last accepted one, kept in kNewsAcceptedCheckRole, so that
    // only a real check or uncheck goes further.
    const bool checked = item->checkState(0) == Qt::Checked;
    if (checked == item->data(0, kNewsAcceptedCheckRole).toBool())
        return;  // another change of the row's first cell
    // Only checking is tested; unchecking always passes. A refused mark is reset with the list's
    // signals blocked, so this handler is not entered again.
    if (checked && !RowChecksPass(item)) {
        const QSignalBlocker quiet(lvNewsML);  // a refused mark is no change of the count
        item->setCheckState(0, Qt::Unchecked);
        return;
    }
    {
        // Storing the accepted mark changes the row too, so signals are blocked again before the
        // count is redone from all rows.
        const QSignalBlocker quiet(lvNewsML);
        item->setData(0, kNewsAcceptedCheckRole, checked);
    }
    ShowCheckedCount();
}

// Withheld and canceled items are refused without a word; an embargoed item, then an item copied
// before, each ask first.
bool frmNews::RowChecksPass(QTreeWidgetItem* row) {
    // The questions stop at the first refusal, so an embargoed item that was copied before asks
    // twice when the first answer is yes.
    const NewsStatus status = RowStatus(row);
    if (status == NewsStatus::Withheld || status == NewsStatus::Canceled)
        return false;
    if (status == NewsStatus::Embargoed && !Confirmed(gTxtNewsEmbargoedVerify))
        return false;
    return !IsRowCopied(row) || Confirmed(gTxtNewsAlreadyCopied);
}

void frmNews::UncheckRow(QTreeWidgetItem* row) {
    if (row == nullptr || row->checkState(0) == Qt::Unchecked)
        return;
    {
        // The mark and the accepted role change together with signals blocked, so
        // lvNewsML_ItemCheck never treats this as a check to test.
        const QSignalBlocker quiet(lvNewsML);
        row->setCheckState(0, Qt::Unchecked);
        row->setData(0, kNewsAcceptedCheckRole, false);
    }
    ShowCheckedCount();
}

void frmNews::ShowCheckedCount() {
    // Only top-level rows are counted. Panel 4 shows gTxtNewsToCopy with the count, or nothing at
    // zero, and sorting is enabled only while some row is checked.
    int checked = 0;
    for (int i = 0; i < lvNewsML->topLevelItemCount(); ++i)
        checked += lvNewsML->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    mCheckedCount = checked;
    StatusBarNews->SetPanelText(4, mCheckedCount > 0 ? gTxtNewsToCopy + QString::number(mCheckedCount) : QString());
    cmdSortSelectedNews->setEnabled(mCheckedCount > 0);
}

void frmNews::lvNewsML_ItemClick(QTreeWidgetItem* item) {
    ShowNewsItem(item);
}

// ---- Popup menus -------------------------------------------------------------------------------------

void frmNews::BuildPopupMenus() {
    // Each entry is a named action whose triggered signal runs the given member; both menus' Copy
    // all and Print entries run the same members.
    const auto entry = [this](QMenu* menu, const char* name, const QString& caption, void (frmNews::*run)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    mnuPopupCopy = new QMenu(this);
    mnuPopupCopy->setObjectName(QStringLiteral("mnuPopupCopy"));
    mnuCopySelection = entry(mnuPopupCopy, "mnuCopySelection", QStringLiteral("Copy selected text to story"),
                             &frmNews::CopySelection);
    mnuCopyAll = entry(mnuPopupCopy, "mnuCopyAll", QStringLiteral("Copy all text to story"), &frmNews::CopyAll);
    mnuPopupCopy->addSeparator();
    mnuPrint = entry(mnuPopupCopy, "mnuPrint", QStringLiteral("Print"), &frmNews::PrintCurrentStory);

    mnuPopupCopyListView = new QMenu(this);
    mnuPopupCopyListView->setObjectName(QStringLiteral("mnuPopupCopyListView"));
    mnuCopyAllListView = entry(mnuPopupCopyListView, "mnuCopyAllListView", QStringLiteral("Copy all text to story"),
                               &frmNews::CopyAll);
    mnuSortSelectedNews = entry(mnuPopupCopyListView, "mnuSortSelectedNews", QStringLiteral("Sort selected news"),
                                &frmNews::cmdSortSelectedNews_Click);
    mnuPopupCopyListView->addSeparator();
    mnuPrintListView = entry(mnuPopupCopyListView, "mnuPrintListView", QStringLiteral("Print"), &frmNews::PrintCurrentStory);
}

void frmNews::lvNewsML_MouseDown(int button) {
    // Only button code 2 opens the menu, and only over a current row that is also selected; that
    // row is kept in mCurrentItem.
    if (button != 2)
        return;
    mCurrentItem = lvNewsML->currentItem();
    if (mCurrentItem == nullptr || !mCurrentItem->isSelected())
        return;
    const NewsStatus status = RowStatus(mCurrentItem);
    // A withheld or canceled status, or any status other than none or embargoed, forbids copying
    // all but still allows printing; otherwise both need text in the pane.
    if (status != NewsStatus::None && status != NewsStatus::Embargoed) {
        mnuCopyAllListView->setEnabled(false);
        mnuPrintListView->setEnabled(true);
    } else {
        const bool hasText = rtfNewsML->TextLength() > 0;
        mnuCopyAllListView->setEnabled(hasText);
        mnuPrintListView->setEnabled(hasText);
    }
    mnuSortSelectedNews->setVisible(mCurrentItem->checkState(0) == Qt::Checked);
    mnuPopupCopyListView->popup(QCursor::pos());
}

void frmNews::rtfNewsML_MouseDown(int button) {
    if (button != 2)
        return;
    mCurrentItem = lvNewsML->currentItem();
    if (mCurrentItem == nullptr || !mCurrentItem->isSelected())
        return;
    // Copying the selection needs a non-empty selection; copying all and printing need text in the
    // pane.
    mnuCopySelection->setEnabled(rtfNewsML->SelLength() != 0);
    const bool hasText = rtfNewsML->TextLength() > 0;
    mnuCopyAll->setEnabled(hasText);
    mnuPrint->setEnabled(hasText);
    mnuPopupCopy->popup(QCursor::pos());
}

// ---- The pane --------------------------------------------------------------------------------------

void frmNews::rtfNewsML_Click() {
    // On text in a copied colour, the tooltip takes the description of each logged range that
    // holds the caret, with both ends included, so the last such range wins: with ranges 10–20 and
    // 15–30 and the caret at 18, the second shows. Elsewhere the tooltip is cleared.
    const int caret = rtfNewsML->SelStart();
    const std::optional<qint32> colour = rtfNewsML->SelColor();
    if (colour && (*colour == gColorNewsAlreadyCopied || *colour == gColorNewsPartiallyCopied)) {
        for (qsizetype row = 0; row < lstCopiedStart.size(); ++row) {
            if (lstCopiedStart[row].toInt() <= caret && caret <= lstCopiedEnd[row].toInt() &&
                rtfNewsML->ToolTipText() != lstCopiedText[row])
                rtfNewsML->SetToolTipText(lstCopiedText[row]);
        }
    } else if (!rtfNewsML->ToolTipText().isEmpty()) {
        rtfNewsML->SetToolTipText(QString());
    }
}

void frmNews::rtfNewsML_GotFocus() {
    // Nothing happens until story controls are registered; then every story text box whose drop
    // mode is not kDropNone is set to it.
    if (!ControlRegistry<StoryControls>::Has())
        return;
    for (RichTextBox* part : StoryUi().TextBox) {
        if (part != nullptr && part->OLEDropMode() != RichTextBox::kDropNone)
            part->SetOLEDropMode(RichTextBox::kDropNone);
    }
}

void frmNews::rtfNewsML_SelChange() {
    cmdCopySelection->setEnabled(!rtfNewsML->SelText().isEmpty());
}

void frmNews::cmdCopySelection_Click() {
    CopySelection();
}

}  // namespace qb
