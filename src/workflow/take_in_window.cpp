/*
 * Shows a modal dialog that lists the stories waiting in workflow folders as a tree, previews the
 * selected one, and takes stories in through TakeInWorkflowStory. The caller runs BuildControls,
 * then Form_Load, and fills the tree between BeginListing and EndListing with AddFolderNode and
 * AddStoryNodes. Each story node's tag is its full path, and folder nodes have no tag, which is
 * how clicks tell them apart. The inbox poll timer is stopped while the dialog is up, and done
 * restarts it through Form_Unload. Get takes one story in with its own PublishBatch, commits it,
 * refreshes the listing and shows the summary; Get and open then loads the received story into the
 * editor.
 */
#include "workflow/take_in_window.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "library/library_services.h"
#include "library/story_summary.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "workflow/shared_folders.h"
#include "workflow/workflow_window_look.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The story icon is the third image Form_Load adds, after the two people icons.
constexpr int kPictureStory = 3;
constexpr int kSidePanelTwips = 1500;  // panels 2 and 3 of the status bar

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(caption);
    // With autoDefault off, a focused button does not become the dialog's default and take Enter.
    button->setAutoDefault(false);
    return button;
}

QTimer* InboxPoll() {
    // Null when the main window's controls do not exist, so callers skip both stop and start.
    return HasWindowControls() ? DisplayUi().Timer1 : nullptr;
}

// The totals line under the last history entry.
QString TotalsLine(const StoryBodyText& body) {
    // Example: charTotal 120 and wordTotal 20 give "<gTxtTotalChars>=120 /
    // <gTxtNewsAllWordCount>=20".
    return gTxtTotalChars + QLatin1Char('=') + CStr(body.charTotal) + QStringLiteral(" / ") + gTxtNewsAllWordCount +
           QLatin1Char('=') + CStr(body.wordTotal);
}

// The last entry of the story's history: its last element (the line breaks between entries are
// no entry); std::nullopt for a story without history.
std::optional<QString> LastHistoryEntry(const XmlNode& root) {
    const XmlNode logs = root.firstChildElement(u"Logs");
    // The walk goes backwards from the last child and skips text nodes, so the first element met
    // is the newest entry.
    for (XmlNode node = logs.lastChild(); !node.isNull(); node = node.previousSibling()) {
        if (node.nodeType() == XmlNodeType::Element)
            return node.text();
    }
    return std::nullopt;
}

}  // namespace

TakeInWindow::TakeInWindow(const QString& name, TakeInVariant variant, QWidget* parent)
    : QDialog(parent), variant_(variant) {
    setObjectName(name);
    setModal(true);
    // The icons must be ready before Form_Load asks for them.
    EnsureBundledIcons();
}

TakeInWindow::~TakeInWindow() = default;

// Must run before Form_Load, which sizes the status bar made here. An extraButton, when given, is
// reparented to the dialog and placed between Get and Get and open.
StatusBar* TakeInWindow::BuildControls(const QString& statusBarName, QPushButton* extraButton) {
    auto* layout = new QGridLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    treeReceive = NewControl<QTreeWidget>(split, QStringLiteral("treeReceive"));
    treeReceive->setHeaderHidden(true);
    auto* preview = new QSplitter(Qt::Vertical, split);
    txtStory = NewControl<RichTextBox>(preview, QStringLiteral("txtStory"));
    txtStory->setReadOnly(true);
    txtLastLog = NewControl<QPlainTextEdit>(preview, QStringLiteral("txtLastLog"));
    txtLastLog->setReadOnly(true);
    // The story text takes four parts against one for the last history entry; the tree and the
    // preview split two to three.
    preview->setStretchFactor(0, 4);
    preview->setStretchFactor(1, 1);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 0, 0);

    auto* buttons = new QHBoxLayout;
    cmdGet = Button(this, QStringLiteral("cmdGet"), QStringLiteral("Get"));
    cmdGetAndOpen = Button(this, QStringLiteral("cmdGetAndOpen"), QStringLiteral("Get and open"));
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdGet);
    if (extraButton) {
        extraButton->setParent(this);
        buttons->addWidget(extraButton);
    }
    buttons->addWidget(cmdGetAndOpen);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 1, 0);

    // Three panels: panel 1 holds the waiting count, and panels 2 and 3 have fixed widths.
    statusBar_ = new StatusBar(3, this);
    statusBar_->setObjectName(statusBarName);
    layout->addWidget(statusBar_, 2, 0);

    connect(treeReceive, &QTreeWidget::itemClicked, this, [this] { treeReceive_Click(); });
    connect(treeReceive, &QTreeWidget::itemDoubleClicked, this, [this] { treeReceive_DblClick(); });
    connect(cmdGet, &QPushButton::clicked, this, [this] { cmdGet_Click(); });
    connect(cmdGetAndOpen, &QPushButton::clicked, this, [this] { cmdGetAndOpen_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Initial size of 9600 by 6000 twips, converted for the screen.
    resize(TwipsToPixels(9600, Qt::Horizontal), TwipsToPixels(6000, Qt::Vertical));
    return statusBar_;
}

void TakeInWindow::Form_Load(const QObject* menuCommand, const QString& getCaption, const QString& getAndOpenCaption) {
    // A take-in and the inbox poll would look at the same folders: the poll waits for the window.
    if (QTimer* poll = InboxPoll())
        poll->stop();
    setWindowTitle(MenuCaptionAsTitle(menuCommand));
    SetBackColor(txtStory, ColorFromValue(gBackgroundColor));
    statusBar_->SetPanelWidth(2, kSidePanelTwips);
    statusBar_->SetPanelWidth(3, kSidePanelTwips);
    // Panel 1 takes what the side panels leave: a width of 9600 twips gives 9600 - 3000 = 6600,
    // and a window narrower than 3000 twips gives 0.
    statusBar_->SetPanelWidth(1, std::max(0, PixelsToTwips(width(), Qt::Horizontal) - 2 * kSidePanelTwips));

    // Icons are 16 pixels with classic buttons, 20 otherwise, and the tree is sized to match.
    const int side = gClassicButtons ? 16 : 20;
    ImageList1 = ImageList(side);
    ImageList1.Add(PeopleIcon(1, side));
    ImageList1.Add(PeopleIcon(2, side));
    ImageList1.Add(BundledIcon(QStringLiteral("story"), side));
    treeReceive->setIconSize(QSize(side, side));

    // A Cancel without a configured text keeps its own caption rather than showing a blank button.
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    // The callers' captions follow the same rule: an empty one keeps the built-in text.
    SetCaptionWhenNotEmpty(cmdGet, getCaption);
    SetCaptionWhenNotEmpty(cmdGetAndOpen, getAndOpenCaption);
}

// Accept and reject both end here, so the poll restarts however the dialog closes.
void TakeInWindow::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void TakeInWindow::Form_Unload() {
    // The guard keeps a second done from starting the timer again.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (QTimer* poll = InboxPoll())
        poll->start();
}

// ---- Listing ------------------------------------------------------------------------------------

void TakeInWindow::BeginListing() {
    // The count restarts with the tree, so EndListing reports only this listing.
    treeReceive->clear();
    waitingCount_ = 0;
}

QTreeWidgetItem* TakeInWindow::AddFolderNode(const QString& key, const QString& text, int picture) {
    QTreeWidgetItem* node = AddNode(treeReceive, nullptr, key, text);
    SetNodeImage(node, picture);
    // Needs ImageList1, which Form_Load fills.
    node->setIcon(0, ImageList1.Image(picture));
    node->setExpanded(true);
    return node;
}

void TakeInWindow::AddStoryNodes(QTreeWidgetItem* folderNode, const QString& keyPrefix,
                                 const std::optional<QString>& folder) {
    // A folder that is not available adds no story nodes, and the folder node stays empty.
    if (!folder)
        return;
    // Put back before listing, so stories this workstation claimed and never finished appear
    // again.
    PutBackStaleClaims(*folder);  // a take-in of this workstation that never ended
    const QStringList stories = ListFiles(*folder, QStringLiteral("*.xml"));
    for (int i = 0; i < stories.size(); ++i) {
        // The key is the prefix plus the index, e.g. prefix "G" gives "G0", "G1"; the tag, the
        // full path, is what marks a story node.
        QTreeWidgetItem* node = AddNode(treeReceive, folderNode, keyPrefix + QString::number(i), stories[i]);
        SetNodeTag(node, JoinPath(*folder, stories[i]));
        SetNodeImage(node, kPictureStory);
        node->setIcon(0, ImageList1.Image(kPictureStory));
        // Counts across every folder listed since BeginListing.
        ++waitingCount_;
    }
}

void TakeInWindow::EndListing(const QList<QPushButton*>& takeButtons) {
    // With nothing waiting, the panel reads ": 0" and every given button is disabled.
    statusBar_->SetPanelText(1, gTxtToolsWaitingStories + QStringLiteral(": ") + QString::number(waitingCount_));
    if (waitingCount_ == 0) {
        for (QPushButton* button : takeButtons)
            button->setEnabled(false);
    }
}

void TakeInWindow::ReportMissingFolder(const QString& name, const QString& title) {
    // A name that cannot be a folder is named as it was configured.
    const QString folder = WorkflowFolderOf(name).value_or(gWorkflowDirectory + QLatin1Char('/') + name);
    AppPrompts().Beep();
    AppPrompts().Message(gMsgInvalidDirectory + kCrLf + folder + kCrLf + kCrLf + gMsgWarningAdministrator,
                         MessageIcon::Exclamation, MessageButtons::OK, DefaultButton::First, title);
}

// ---- Preview ------------------------------------------------------------------------------------

void TakeInWindow::ClearPreview() {
    txtStory->SetText(QString());
    txtLastLog->clear();
}

void TakeInWindow::treeReceive_Click() {
    // The preview is cleared first, so a folder node or an empty selection leaves it blank.
    ClearPreview();
    const QTreeWidgetItem* node = treeReceive->currentItem();
    if (!node || !node->isSelected() || NodeTag(node).isEmpty())
        return;
    XmlDocument document;
    const QString path = NodeTag(node);
    // A story that does not parse gets a box and no preview.
    if (!document.load(path)) {
        AppPrompts().Message(StoryParseErrorText(path, document.parseError()), MessageIcon::Exclamation,
                             MessageButtons::OK, DefaultButton::First, windowTitle());
        AppPrompts().Beep();
        return;
    }
    const XmlNode root = document.documentElement();
    const std::optional<QString> lastEntry = LastHistoryEntry(root);
    const XmlNode body = root.firstChildElement(u"Body");
    // A story without Body previews as empty text with zero totals.
    const StoryBodyText text = body.isNull() ? StoryBodyText{} : ReadStoryBodyText(body);
    txtStory->SetText(text.text);
    // Without history, only the totals line is shown.
    txtLastLog->setPlainText(lastEntry ? *lastEntry + kCrLf + TotalsLine(text) : TotalsLine(text));
}

// ---- Commands -----------------------------------------------------------------------------------

TakeInResult TakeInWindow::TakeIn(const QTreeWidgetItem& story, const QString& sourceFolder, PublishBatch& batch) {
    // The node's text is the story name and its tag the file path; counters_ gathers across the
    // command.
    return TakeInWorkflowStory(story.text(0), NodeTag(&story), sourceFolder, variant_, counters_, windowTitle(),
                               batch);
}

void TakeInWindow::cmdGet_Click() {
    // Cleared first, so Get and open sees only this take-in's result.
    mReceivedStoryPath.clear();
    // The counters are reset for each command, so the summary covers this Get alone.
    counters_ = {};
    QTreeWidgetItem* node = treeReceive->currentItem();
    if (!node || !node->isSelected()) {
        AppPrompts().Beep();
        AppPrompts().Message(gMsgSelectStory, MessageIcon::Exclamation, MessageButtons::OK, DefaultButton::First,
                             windowTitle());
        return;
    }
    // A folder node has no tag: it is deselected with a beep, and nothing is taken.
    if (NodeTag(node).isEmpty()) {
        node->setSelected(false);
        treeReceive->setCurrentItem(nullptr);
        AppPrompts().Beep();
        return;
    }
    const std::optional<QString> folder = SourceFolderOf(*node);
    if (!folder)
        return;
    // Cleared before the take-in, since the previewed file is about to move.
    ClearPreview();
    PublishBatch batch;
    const TakeInResult result = TakeIn(*node, *folder, batch);
    // Committed before Refresh, so the new listing no longer shows the sources.
    batch.Commit();
    switch (result.outcome) {
    case TakeInOutcome::Refused:
        // A refusal ends without refresh or summary.
        return;
    case TakeInOutcome::TakenIn:
        mReceivedStoryPath = result.path;
        Refresh();
        break;
    case TakeInOutcome::Unreadable:
    // These outcomes may have changed the folder, so the listing is rebuilt.
    case TakeInOutcome::Gone:
    case TakeInOutcome::Unfinished:
        Refresh();
        break;
    case TakeInOutcome::NoParser:
        break;
    }
    // Reached for every outcome but Refused, including a NoParser outcome, which has no refresh.
    ShowTakeInSummary(counters_);
}

void TakeInWindow::treeReceive_DblClick() {
    cmdGet_Click();
}

void TakeInWindow::cmdGetAndOpen_Click() {
    cmdGet_Click();
    // Empty unless the take-in ended in TakenIn.
    if (mReceivedStoryPath.isEmpty())
        return;
    // The editor's story is written first; one that stays unsaved keeps the editor as it is.
    if (gStoryModified)
        SaveStoryFile();
    if (gStoryModified)
        return;
    // The received path becomes the story to open; accept then closes the dialog through done,
    // which restarts the poll.
    gOpenStoryPath = mReceivedStoryPath;
    LoadStoryXML();
    accept();
}

void TakeInWindow::cmdCancel_Click() {
    reject();
}

}  // namespace qb
