/*
 * The send-to-workflow window: a send list read from the send folder, a preview pane and a tree of
 * destinations, with a second tab for sending a short message instead. The constructor builds
 * every control, and Form_Load sets captions and icons and fills both trees. The send folder on
 * disk holds the state: adding stages a copy there, plus an empty no-control marker when the story
 * is not to be checked. Removing deletes the copies, and SetTreeUpload rereads the folder each
 * time, storing the counts that the next add request passes on. The tab, the control option and
 * the preferred option each rebuild the destination tree, which depends on all three.
 */
#include "workflow/frm_workflow.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include "attachments/image_preview_sizing.h"
#include "attachments/picture_file.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "core/window_menus.h"
#include "library/library_services.h"
#include "library/story_folder_rule.h"
#include "platform/widgets/control_factory.h"
#include "platform/colors/system_colors.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"
#include "platform/screen/twips.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/window_chrome.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_parse_error.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/staging_prompts.h"
#include "transmission/send_tree.h"
#include "transmission/story_staging.h"
#include "workflow/destinations.h"
#include "workflow/message_limit.h"
#include "workflow/send_list.h"
#include "workflow/shared_folders.h"
#include "workflow/workflow_services.h"
#include "workflow/workflow_window_look.h"

namespace qb {

namespace {

// Tab numbers count from one: SelectedTab adds 1 to the bar's index.
constexpr int kStoriesTab = 1;
constexpr int kMessageTab = 2;

// These follow the order in which FillImageLists adds icons to the send list's images: story,
// images, file.
constexpr int kImageStory = 1;
constexpr int kImagePhoto = 2;
constexpr int kImageFile = 3;

// System colours: the window background of text boxes, and the face of dialogs.
constexpr int kColorWindow = 5;
constexpr int kColorButtonFace = 15;

// autoDefault is off so that Enter in the dialog does not press a button just because it has
// focus.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption) {
    auto* option = NewControl<QRadioButton>(parent, name);
    option->setText(caption);
    return option;
}

// Both lists are replaced whole; the order of the Add calls fixes the image numbers that the nodes
// use later.
void FillImageLists(ImageList& destinations, ImageList& sendList, int side) {
    destinations = ImageList(side);
    destinations.Add(PeopleIcon(1, side));
    destinations.Add(PeopleIcon(2, side));
    destinations.Add(BundledIcon(QStringLiteral("send-ftp"), side));
    destinations.Add(BundledIcon(QStringLiteral("send-workflow"), side));
    sendList = ImageList(side);
    sendList.Add(BundledIcon(QStringLiteral("story"), side));
    sendList.Add(BundledIcon(QStringLiteral("images"), side));
    sendList.Add(BundledIcon(QStringLiteral("file"), side));
}

// The image number is stored on the node alongside the icon, so the two never disagree.
void SetPicture(QTreeWidgetItem* node, const ImageList& images, int image) {
    SetNodeImage(node, image);
    node->setIcon(0, images.Image(image));
}

}  // namespace

frmWorkflow::frmWorkflow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWorkflow"));
    setModal(true);
    // The bundled icons must be ready before Form_Load builds the image lists from them.
    EnsureBundledIcons();
    BuildControls();
    Form_Load();
}

frmWorkflow::~frmWorkflow() = default;

void frmWorkflow::BuildControls() {
    auto* layout = new QGridLayout(this);

    TabSend = NewControl<QTabBar>(this, QStringLiteral("TabSend"));
    // The tabs start without text; Form_Load sets their captions.
    TabSend->addTab(QString());
    TabSend->addTab(QString());
    TabSend->setDrawBase(false);
    layout->addWidget(TabSend, 0, 0, 1, 2, Qt::AlignLeft);

    FrameStories = NewControl<QGroupBox>(this, QStringLiteral("FrameStories"));
    auto* stories = new QGridLayout(FrameStories);
    treeUpload = NewControl<QTreeWidget>(FrameStories, QStringLiteral("treeUpload"));
    treeUpload->setHeaderHidden(true);
    // The filter passes key presses in the send list to treeUpload_KeyDown.
    treeUpload->installEventFilter(this);
    txtMessage = NewControl<QLineEdit>(FrameStories, QStringLiteral("txtMessage"));
    txtMessage->hide();
    HoldToMessageLimit(*txtMessage);
    cmdAddStory = Button(FrameStories, QStringLiteral("cmdAddStory"), QStringLiteral("Add"));
    cmdAddCurrent = Button(FrameStories, QStringLiteral("cmdAddCurrent"), QStringLiteral("Current story"));
    // Disabled until Form_Load finds an open story with a folder and a file name.
    cmdAddCurrent->setEnabled(false);
    cmdRemoveStory = Button(FrameStories, QStringLiteral("cmdRemoveStory"), QStringLiteral("Remove"));
    optControl[0] = Option(FrameStories, QStringLiteral("optControl(0)"),
                           QStringLiteral("control story when you add it in list"));
    optControl[1] = Option(FrameStories, QStringLiteral("optControl(1)"),
                           QStringLiteral("do not control story when you add it in list"));
    optControl[0]->setChecked(true);
    lblControl = NewControl<QLabel>(FrameStories, QStringLiteral("lblControl"));
    lblControl->setTextFormat(Qt::PlainText);
    stories->addWidget(treeUpload, 0, 0, 1, 3);
    // The message box shares the list's cell, aligned to the top; the tab shows one or the other.
    stories->addWidget(txtMessage, 0, 0, 1, 3, Qt::AlignTop);
    stories->addWidget(cmdAddStory, 1, 0);
    stories->addWidget(cmdAddCurrent, 1, 1);
    stories->addWidget(cmdRemoveStory, 1, 2);
    stories->addWidget(optControl[0], 2, 0, 1, 3);
    stories->addWidget(optControl[1], 3, 0, 1, 3);
    stories->addWidget(lblControl, 4, 0, 1, 3);
    stories->setRowStretch(0, 1);
    // The message tab hides the staging controls; the window keeps its arrangement all the same.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdAddStory, cmdAddCurrent, cmdRemoveStory, optControl[0],
                                                            optControl[1], lblControl}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    layout->addWidget(FrameStories, 1, 0);

    PreviewArea = NewControl<QWidget>(this, QStringLiteral("PreviewArea"));
    auto* preview = new QGridLayout(PreviewArea);
    preview->setContentsMargins(0, 0, 0, 0);
    txtStory = NewControl<RichTextBox>(PreviewArea, QStringLiteral("txtStory"));
    txtStory->setReadOnly(true);
    preview->addWidget(txtStory, 0, 0);
    Image1 = NewControl<QLabel>(PreviewArea, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->hide();
    layout->addWidget(PreviewArea, 1, 1);

    auto* users = new QGridLayout;
    treeUsers = NewControl<QTreeWidget>(this, QStringLiteral("treeUsers"));
    treeUsers->setHeaderHidden(true);
    optPreferred[0] = Option(this, QStringLiteral("optPreferred(0)"), QStringLiteral("Preferred destinations"));
    optPreferred[1] = Option(this, QStringLiteral("optPreferred(1)"), QStringLiteral("Other destinations"));
    optPreferred[0]->setChecked(true);
    users->addWidget(treeUsers, 0, 0);
    users->addWidget(optPreferred[0], 1, 0);
    users->addWidget(optPreferred[1], 2, 0);
    layout->addLayout(users, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 4);
    layout->setColumnStretch(2, 3);
    layout->setRowStretch(1, 1);

    // Each pair is a group of its own: a click in one never clears the other.
    for (const auto& pair : {optControl, optPreferred}) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair[0]);
        group->addButton(pair[1]);
    }

    auto* buttons = new QHBoxLayout;
    cmdUpload = Button(this, QStringLiteral("cmdUpload"), QStringLiteral("Upload"));
    QFont bold = cmdUpload->font();
    bold.setBold(true);
    cmdUpload->setFont(bold);
    cmdUpload->setEnabled(false);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 3);

    StatusBarWorkflow = new StatusBar(2, this);
    StatusBarWorkflow->setObjectName(QStringLiteral("StatusBarWorkflow"));
    layout->addWidget(StatusBarWorkflow, 3, 0, 1, 3);

    // Default balloon texts; Form_Load replaces each with its translation when one is set.
    static const char* const helps[] = {"1 - Add stories in list", "2 - Select user or group", "3 - Upload stories"};
    for (int i = 0; i < 3; ++i) {
        FrameHelp[i] = NewControl<QFrame>(this, QStringLiteral("FrameHelp(%1)").arg(i));
        FrameHelp[i]->setAutoFillBackground(true);
        QPalette balloon = FrameHelp[i]->palette();
        // The tooltip colours make each frame look like a balloon.
        balloon.setColor(QPalette::Window, balloon.color(QPalette::ToolTipBase));
        balloon.setColor(QPalette::WindowText, balloon.color(QPalette::ToolTipText));
        FrameHelp[i]->setPalette(balloon);
        auto* help = new QVBoxLayout(FrameHelp[i]);
        help->setContentsMargins(12, 8, 12, 8);
        lblHelp[i] = NewControl<QLabel>(FrameHelp[i], QStringLiteral("lblHelp(%1)").arg(i));
        lblHelp[i]->setTextFormat(Qt::PlainText);
        lblHelp[i]->setText(QString::fromLatin1(helps[i]));
        help->addWidget(lblHelp[i]);
        FrameHelp[i]->hide();
    }

    connect(TabSend, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on the tab already selected runs the switch again, as a click on a tab strip does.
        if (index >= 0) {
            // With signals blocked, setting the index does not also fire currentChanged, so
            // TabSend_Click runs once per click.
            const QSignalBlocker quiet(TabSend);
            TabSend->setCurrentIndex(index);
            TabSend_Click();
        }
    });
    connect(TabSend, &QTabBar::currentChanged, this, [this] { TabSend_Click(); });  // from the keyboard
    for (int i = 0; i < 2; ++i) {
        connect(optControl[i], &QRadioButton::clicked, this, [this, i] { optControl_Click(i); });
        connect(optPreferred[i], &QRadioButton::clicked, this, [this, i] { optPreferred_Click(i); });
    }
    connect(txtMessage, &QLineEdit::textChanged, this, [this] { txtMessage_Change(); });
    connect(treeUpload, &QTreeWidget::itemClicked, this, [this] { treeUpload_Click(); });
    connect(treeUpload, &QTreeWidget::itemDoubleClicked, this, [this] { treeUpload_DblClick(); });
    FollowStoryChoice(*cmdRemoveStory, *treeUpload);
    connect(cmdAddStory, &QPushButton::clicked, this, [this] { cmdAddStory_Click(); });
    connect(cmdAddCurrent, &QPushButton::clicked, this, [this] { cmdAddCurrent_Click(); });
    connect(cmdRemoveStory, &QPushButton::clicked, this, [this] { cmdRemoveStory_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Sized last, once every control exists: 11400 by 6600 twips, converted separately for each
    // axis.
    resize(TwipsToPixels(11400, Qt::Horizontal), TwipsToPixels(6600, Qt::Vertical));
}

void frmWorkflow::Form_Load() {
    // The window is not shown yet, so width() is the size set at the end of BuildControls; the
    // first panel takes half of it in twips and the second copies the first.
    const int half = PixelsToTwips(width(), Qt::Horizontal) / 2;
    StatusBarWorkflow->SetPanelWidth(1, half);
    StatusBarWorkflow->SetPanelWidth(2, StatusBarWorkflow->PanelWidth(1));
    mStoryToAdd.clear();
    cmdAddCurrent->setEnabled(!gStoryFolder.isEmpty() && !gStoryFileName.isEmpty());
    SetBackColor(txtStory, ColorFromValue(gBackgroundColor));
    for (QFrame* frame : FrameHelp)
        SetRoundedRegion(frame);

    const int side = gClassicButtons ? 16 : 20;
    FillImageLists(ImageList1, ImageList2, side);
    treeUsers->setIconSize(QSize(side, side));
    treeUpload->setIconSize(QSize(side, side));

    const QString command = HasWindowControls() ? MenuCaptionAsTitle(MenusUi().mnuToolsSendWorkflow) : QString();
    // Without window controls the command part is empty, and the title ends in " - ".
    setWindowTitle(kProductName + QLatin1Char(' ') + gAppVersion + QStringLiteral(" - ") + command);

    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(cmdUpload, gTxtUpload);
    SetCaptionWhenNotEmpty(optControl[0], gTxtUploadControl);
    SetCaptionWhenNotEmpty(optControl[1], gTxtUploadNoControl);
    SetCaptionWhenNotEmpty(optPreferred[0], gTxtUploadPreferred);
    SetCaptionWhenNotEmpty(optPreferred[1], gTxtUploadNotPreferred);
    SetCaptionWhenNotEmpty(cmdAddStory, gTxtAddLabel);
    SetCaptionWhenNotEmpty(cmdAddCurrent, gTxtCurrentStoryLabel);
    SetCaptionWhenNotEmpty(cmdRemoveStory, gTxtRemoveLabel);
    SetCaptionWhenNotEmpty(lblHelp[0], gTxtStorySendHelp1);
    SetCaptionWhenNotEmpty(lblHelp[1], gTxtStorySendHelp4);
    SetCaptionWhenNotEmpty(lblHelp[2], gTxtStorySendHelp3);

    // The label shows the transmission limits under the options.
    lblControl->setText(TransmissionLimitsText());
    // Captions of a tab strip take "&&" for one ampersand, as a QTabBar does.
    TabSend->setTabText(0, gMsgStoriesLabel + QStringLiteral(" && ") + gMsgImagesLabel);
    TabSend->setTabText(1, gTxtToolsSMTPLabelMessage);

    // The send list is filled first: a no-control marker there can switch the control option, and
    // the destinations depend on that option.
    SetTreeUpload();
    SetTreeUsers();
}

int frmWorkflow::SelectedTab() const {
    return TabSend->currentIndex() + 1;
}

void frmWorkflow::SetPanel(int panel, const QString& text) {
    StatusBarWorkflow->SetPanelText(panel, text);
}

void frmWorkflow::ShowHelpFrames(bool shown) {
    for (QFrame* frame : FrameHelp)
        frame->setVisible(shown);
    if (shown)
        PlaceHelpFrames();
}

// The balloons stand by what they explain: over the send list and the destinations, beside the
// Send button.
void frmWorkflow::PlaceHelpFrames() {
    // Pending layouts are run first, so the positions mapped below are current rather than those
    // from before a relayout.
    for (QLayout* arrangement : {layout(), FrameStories->layout()}) {
        if (arrangement)
            arrangement->activate();
    }
    const auto placeAt = [this](QFrame* frame, const QWidget* target, bool beside) {
        frame->adjustSize();
        const QRect area(target->mapTo(this, QPoint(0, 0)), target->size());
        // The balloon is centred on its target, or with beside it sits 8 pixels to the target's
        // left. With a target at x 300 and a 120-wide balloon, x becomes 300 − 120 − 8 = 172. The
        // result is then clamped into the window.
        int x = area.center().x() - frame->width() / 2;
        if (beside)
            x = area.left() - frame->width() - 8;
        x = std::max(0, std::min(x, width() - frame->width()));
        // Centred vertically on the target, but never above the window's top edge.
        frame->move(x, std::max(0, area.center().y() - frame->height() / 2));
        frame->raise();
    };
    placeAt(FrameHelp[0], treeUpload, false);
    placeAt(FrameHelp[1], treeUsers, false);
    placeAt(FrameHelp[2], cmdUpload, true);
}

void frmWorkflow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FrameHelp[0] stands for all three, since ShowHelpFrames shows and hides them together.
    if (!FrameHelp[0]->isHidden())
        PlaceHelpFrames();
}

void frmWorkflow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!FrameHelp[0]->isHidden())
        PlaceHelpFrames();
}

bool frmWorkflow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treeUpload && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key is only observed: the base filter's answer is returned, so the tree still gets
        // the event.
        treeUpload_KeyDown(VbKeyCode(*key), VbShift(*key));
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Tabs, options, message -------------------------------------------------------------------

void frmWorkflow::TabSend_Click() {
    // The send list controls are shown only on the stories tab; the message box shows on the
    // other.
    const bool stories = SelectedTab() == kStoriesTab;
    for (QWidget* control : {static_cast<QWidget*>(treeUpload), static_cast<QWidget*>(lblControl),
                             static_cast<QWidget*>(cmdAddStory), static_cast<QWidget*>(cmdAddCurrent),
                             static_cast<QWidget*>(cmdRemoveStory), static_cast<QWidget*>(optControl[0]),
                             static_cast<QWidget*>(optControl[1])})
        control->setVisible(stories);
    txtMessage->setVisible(!stories);
    if (stories) {
        // Returning to the stories tab rereads the send folder, since it may have changed while
        // the message tab was up.
        SetTreeUpload();
        // Unlike the fill, the switch shows the balloons over an empty list whatever the preference.
        const bool empty = treeUpload->topLevelItemCount() == 0;
        ShowHelpFrames(empty);
        cmdUpload->setEnabled(!empty);
        // On the stories tab the preview takes the window colour and is enabled again; the message
        // tab greys it with the dialog face colour.
        SetBackColor(txtStory, SystemColor(kColorWindow));
        txtStory->SetEnabled(true);
        SetTreeUsers();
        return;
    }
    ShowHelpFrames(false);
    // The message tab clears the caption and both previews, and the destinations are rebuilt for a
    // message.
    FrameStories->setTitle(QString());
    Image1->clear();
    Image1->hide();
    txtStory->SetText(QString());
    txtStory->show();
    SetBackColor(txtStory, SystemColor(kColorButtonFace));
    txtStory->SetEnabled(false);
    SetTreeUsers();
    // Upload is enabled from the message text, not from the send list.
    txtMessage_Change();
}

// The destinations depend on the control option, so a click only rebuilds them.
void frmWorkflow::optControl_Click(int /*index*/) {
    SetTreeUsers();
}

void frmWorkflow::optPreferred_Click(int /*index*/) {
    SetTreeUsers();
}

void frmWorkflow::txtMessage_Change() {
    cmdUpload->setEnabled(!txtMessage->text().isEmpty());
}

// ---- The send list ----------------------------------------------------------------------------

void frmWorkflow::SetTreeUpload() {
    treeUpload->clear();
    // Stale markers are removed before the check, so only markers that still count force the
    // option.
    RemoveStaleNoControlMarkers(gSendFolder);
    if (HasNoControlMarker(gSendFolder)) {
        // Any remaining marker forces "do not control" and locks the other option. setChecked does
        // not emit clicked, so the destinations are rebuilt by hand, and only when the option
        // actually changed.
        const bool changed = !optControl[1]->isChecked();
        optControl[1]->setChecked(true);
        optControl[0]->setEnabled(false);
        if (changed)
            optControl_Click(1);
    } else {
        optControl[0]->setEnabled(true);
    }

    const SendListContents contents = ReadSendList(gSendFolder, kWorkflowSendList);
    // A story that does not parse is left out with a beep; the last one's text stays.
    for (const SendListUnreadable& unreadable : contents.unreadable) {
        // Panel 1 shows each unreadable story's error in turn, so the last one's text stays.
        SetPanel(1, unreadable.errorText);
        AppPrompts().Beep();
    }
    QList<QTreeWidgetItem*> nodes;
    for (int n = 0; n < contents.stories.size(); ++n) {
        const SendListStory& story = contents.stories[n];
        // Story keys count from one: "A1", "A2" and so on.
        QTreeWidgetItem* node = NewNode(QStringLiteral("A%1").arg(n + 1), story.fileName);
        SetNodeTag(node, kTagStory);
        SetPicture(node, ImageList2, kImageStory);
        const auto addChildren = [this, node](const QStringList& names, const QString& tag, int image) {
            for (const QString& name : names) {
                auto* child = new QTreeWidgetItem(node, QStringList{name});
                SetNodeTag(child, tag);
                SetPicture(child, ImageList2, image);
            }
        };
        addChildren(story.photos, kTagPhoto, kImagePhoto);
        addChildren(story.files, kTagFile, kImageFile);
        nodes << node;
    }
    treeUpload->addTopLevelItems(nodes);
    // Expanding only works once the items are in the tree, so it follows the single add.
    for (QTreeWidgetItem* node : nodes)
        node->setExpanded(true);

    // These globals feed the frame's caption and the counts in the next staging request.
    gSendListStoryCount = static_cast<int>(contents.stories.size());
    gSendListImageCount = contents.photoCount();
    gSendListFileCount = contents.fileCount();
    FrameStories->setTitle(SendListCaption(gSendListStoryCount, gSendListImageCount, gSendListFileCount));

    // Upload needs at least one story. Balloons hide when the list has stories, and show over an
    // empty list only if gSendHelpBalloons is set; otherwise they keep their state.
    const bool empty = contents.stories.isEmpty();
    cmdUpload->setEnabled(!empty);
    ShowRemoveStoryState(*cmdRemoveStory, *treeUpload);
    if (!empty)
        ShowHelpFrames(false);
    else if (gSendHelpBalloons)
        ShowHelpFrames(true);
}

void frmWorkflow::treeUpload_Click() {
    // The text, picture and both panels are cleared before each preview, so a failed one leaves
    // nothing stale behind.
    txtStory->SetText(QString());
    Image1->clear();
    SetPanel(1, QString());
    SetPanel(2, QString());
    const QTreeWidgetItem* node = treeUpload->currentItem();
    if (!node)
        return;
    // Story nodes preview as text; photo and file children both go to the picture preview.
    if (NodeTag(node) == kTagStory)
        PreviewStory(node->text(0));
    else
        PreviewPicture(node->text(0));
}

void frmWorkflow::PreviewStory(const QString& name) {
    txtStory->show();
    Image1->hide();
    // Names come from the send folder's own listing; a path is still built from the base name only.
    const std::optional<QString> path = SafeChildPath(gSendFolder, name);
    XmlParseError error;
    const std::optional<QString> preview = StagedStoryPreview(path.value_or(QString()), &error);
    // On failure, panel 1 names the file and its parse error, and the preview stays empty.
    if (!preview) {
        SetPanel(1, SendParseErrorText(gSendFolder + name, error));
        AppPrompts().Beep();
        return;
    }
    txtStory->SetText(*preview);
}

void frmWorkflow::PreviewPicture(const QString& name) {
    // A reference read from a staged copy names a file beside it, never one elsewhere.
    const std::optional<QString> path = SafeChildPath(gSendFolder, FileNameOf(name));
    QString ignored;
    // The load error text is not used; a file that is not a picture leaves Image1 empty.
    const QImage picture = path ? LoadPictureFile(*path, &ignored) : QImage();
    if (!picture.isNull()) {
        const PictureSize fitted =
            FitPictureInBox({picture.width(), picture.height()}, {txtStory->width(), txtStory->height()});
        Image1->setPixmap(QPixmap::fromImage(picture));
        // Image1 takes the text box's place with the fitted size, and its scaled contents stretch
        // the pixmap to that size.
        Image1->setGeometry(txtStory->x(), txtStory->y(), fitted.Width, fitted.Height);
    }
    // Shown and raised even when nothing loaded, so the text pane never shows through behind a
    // picture node.
    Image1->show();
    Image1->raise();
    txtStory->hide();
}

void frmWorkflow::treeUpload_DblClick() {
    // A double-click only expands; it never collapses a node.
    if (QTreeWidgetItem* node = treeUpload->currentItem())
        node->setExpanded(true);
}

void frmWorkflow::treeUpload_KeyDown(int keyCode, int /*shift*/) {
    const QTreeWidgetItem* node = treeUpload->currentItem();
    // Delete acts only on a story node; its photo and file children are ignored.
    if (keyCode == kVbKeyDelete && node && NodeTag(node) == kTagStory)
        cmdRemoveStory_Click();
}

// ---- The destinations -------------------------------------------------------------------------

void frmWorkflow::SetTreeUsers() {
    treeUsers->clear();
    // The root is destination 1 and its children are 2 onward, which is the numbering the stored
    // choice uses.
    QTreeWidgetItem* root = AddNode(treeUsers, nullptr, QStringLiteral("R"), gTxtUploadTo);
    SetPicture(root, ImageList1, kImageDestinationsRoot);
    root->setExpanded(true);
    const bool preferred = optPreferred[0]->isChecked();
    const QList<DestinationNode> destinations =
        DestinationNodes({preferred, SelectedTab() == kMessageTab, optControl[0]->isChecked()});
    for (const DestinationNode& destination : destinations) {
        QTreeWidgetItem* node = AddNode(treeUsers, root, destination.key, destination.text);
        SetNodeTag(node, destination.tag);
        SetPicture(node, ImageList1, destination.image);
    }
    // The remembered choice is read under a key that depends on the preferred option, so each
    // option keeps its own. The highest valid number is 1 plus the node count. A stored 3 selects
    // root->child(1), the second destination; a stored 1 selects the root.
    const std::optional<int> selected = StoredDestinationNode(
        ReadIniKey(kSectionConfiguration, LastDestinationKey(preferred)), 1 + static_cast<int>(destinations.size()));
    if (selected)
        treeUsers->setCurrentItem(*selected == 1 ? root : root->child(*selected - 2));
}

// ---- Buttons ------------------------------------------------------------------------------------

void frmWorkflow::cmdAddCurrent_Click() {
    // Does nothing when no story is open.
    if (gStoryFolder.isEmpty() || gStoryFileName.isEmpty())
        return;
    const QString story = JoinPath(gStoryFolder, gStoryFileName);
    // Only a story that is saved and out of the editor is staged: a save or close that did not
    // happen leaves it open with its changes, and the file on disk is not what the user sees.
    SaveStoryFile();
    if (!gStoryModified)
        CloseStory();
    // Either the save left changes behind or the close did not happen; the user is told the story
    // is still open.
    if (gStoryModified || !gStoryFileName.isEmpty()) {
        SetPanel(1, gMsgStoryOpened);
        AppPrompts().Beep();
        return;
    }
    // The path goes to the add through mStoryToAdd and is cleared afterwards, so a later Add click
    // does not reuse it.
    mStoryToAdd = story;
    cmdAddStory_Click();
    mStoryToAdd.clear();
    // The story is no longer open, so Current story is disabled.
    cmdAddCurrent->setEnabled(false);
}

void frmWorkflow::cmdAddStory_Click() {
    SetPanel(1, QString());
    SetPanel(2, QString());
    txtStory->SetText(QString());
    QString path;
    // Returns with the panels and preview already cleared when no path comes back.
    if (!ChooseStoryToAdd(cd, mStoryToAdd, &path))
        return;
    gOpenStoryPath = path;
    const QString folder = FolderOf(path);
    // A folder is remembered under "DirStories" only after AcceptStoryFolder accepts it.
    if (!folder.isEmpty()) {
        gDirStories = folder;
        // Stories are staged from the personal folder or below it only, compared by canonical
        // path components.
        if (!AcceptStoryFolder())
            return;
        WriteIniText(kSectionConfiguration, QStringLiteral("DirStories"), folder);
    }
    gAddStoryFileName = FileNameOf(path);

    StagingRequest request;
    request.chosenPath = path;
    // The open story's path is passed only when one is open.
    if (!gStoryFolder.isEmpty() && !gStoryFileName.isEmpty())
        request.openStoryPath = JoinPath(gStoryFolder, gStoryFileName);
    request.stagedName = gAddStoryFileName;
    request.sendFolder = gSendFolder;
    request.sendListStories = gSendListStoryCount;
    request.sendListPhotos = gSendListImageCount;
    // The request skips the resend question, takes the control flag from the first option and
    // checks the publication date.
    request.askResend = false;
    request.control = optControl[0]->isChecked();
    request.checkPublicationDate = true;
    ReadStagingCaptions(request);
    const auto status = [this](const QString& text) { SetPanel(1, text); };
    // Steps that need only the path run before the file is read; any outcome but Stage ends the
    // add.
    if (RunStagingSteps(PlanBeforeReading(request), status) != StepsOutcome::Stage)
        return;

    XmlDocument story;
    // A story that does not parse is refused through the same step runner, and the list is reread.
    if (!story.load(path)) {
        RunStagingSteps({ParseRefusal(path, story)}, status);
        SetTreeUpload();
        return;
    }
    switch (RunStagingSteps(PlanStagingTests(request, story), status)) {
    case StepsOutcome::Stage:
        break;
    case StepsOutcome::Stop:
        return;
    // Edited closes the window by rejecting it.
    case StepsOutcome::Edited:
        reject();
        return;
    }

    const StagingResult result = StageStory(story, path, gAddStoryFileName, gSendFolder, PhotoNames::AsTheyAre);
    // A failed staging is reported with the staged copy's path.
    if (!result.staged) {
        ReportStagingFailure(gSendFolder + gAddStoryFileName, result.error);
    } else if (optControl[1]->isChecked()) {
        // The empty marker beside the staged copy records "do not control"; SetTreeUpload later
        // forces that option while any marker remains.
        WriteFileAtomically(JoinPath(gSendFolder, NoControlMarkerName(gAddStoryFileName)), QByteArray());
    }
    // Reread in every case, after a failure too, so the list matches the folder.
    SetTreeUpload();
}

void frmWorkflow::cmdRemoveStory_Click() {
    SetPanel(1, QString());
    SetPanel(2, QString());
    const QTreeWidgetItem* node = treeUpload->currentItem();
    // Only a story node can be removed; a child or no selection gets a message and a beep.
    if (!node || NodeTag(node) != kTagStory) {
        SetPanel(1, gMsgSelectStory);
        AppPrompts().Beep();
        return;
    }
    const QString name = node->text(0);
    QStringList copies;
    for (int i = 0; i < node->childCount(); ++i)
        copies << node->child(i)->text(0);
    // The photo and file copies named by the children go first.
    RemoveStagedCopies(gSendFolder, name, copies);

    // gOpenStoryPath is set to the staged copy's path before it is released.
    gOpenStoryPath = gSendFolder + name;
    const std::optional<QString> path = SafeChildPath(gSendFolder, name);
    XmlParseError error;
    // A copy that does not parse stays with its marker: the user sees why and may look at it.
    if (!path || !ReleaseStagedSource(*path, &error)) {
        SetPanel(1, SendParseErrorText(gSendFolder + name, error));
        AppPrompts().Beep();
        return;
    }
    // The staged story and its marker are deleted. The reread that follows unlocks the control
    // option once no markers remain.
    QFile::remove(*path);
    QFile::remove(JoinPath(gSendFolder, NoControlMarkerName(name)));
    txtStory->SetText(QString());
    SetTreeUpload();
}

void frmWorkflow::cmdCancel_Click() {
    reject();
}

// Modal on the stack: exec blocks, and the window is destroyed on return.
void ShowWorkflowWindow() {
    frmWorkflow window;
    window.exec();
}

}  // namespace qb
