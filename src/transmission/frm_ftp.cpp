/*
 * Runs the modal upload window. It holds a send tree of staged stories with their photos and
 * files, read from gSendFolder; a preview pane; the FTP connection fields, filled from the
 * configured server list; and the upload controls. SetTreeUpload rebuilds the tree and the global
 * send-list counts from disk after every change. Those counts enable Connect and feed the staging
 * checks of the next story added. Adding a story runs staging steps in three phases (before
 * reading, a refusal when it does not parse, tests on the parsed story) before StageStory copies
 * it into the send folder. Removing a story deletes its staged copies and the story file. While an
 * upload runs, Cancel, Escape and the close box only set flags instead of closing.
 */
#include "transmission/frm_ftp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QThread>
#include <QTreeWidget>

#include <initializer_list>

#include "attachments/image_preview_sizing.h"
#include "attachments/picture_file.h"
#include "core/config_transmission.h"
#include "core/globals.h"
#include "core/window_display.h"
#include "editor/editor_hooks.h"
#include "editor/story_controls.h"
#include "library/library_services.h"
#include "metadata/metadata_controls.h"
#include "platform/widgets/control_factory.h"
#include "platform/colors/system_colors.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"
#include "platform/screen/twips.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/c_ftp.h"
#include "transmission/ftp_upload_run.h"
#include "transmission/send_folder.h"
#include "transmission/send_preview.h"
#include "transmission/send_tree.h"
#include "transmission/staging_prompts.h"
#include "transmission/story_staging.h"

namespace qb {

namespace {

// The icon numbers start at 1; TreeIcon subtracts 1 to pick the name.
constexpr int kIconStory = 1;
constexpr int kIconPhoto = 2;
constexpr int kIconFile = 3;

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(caption);
    return button;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Image 1 gives the story icon, 2 the images icon and 3 the file icon, at 16 pixels.
QIcon TreeIcon(int image) {
    static const char* const names[] = {"story", "images", "file"};
    return BundledIcon(QString::fromLatin1(names[image - 1]), 16);
}

}  // namespace

frmFTP::frmFTP(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFTP"));
    setModal(true);
    // Loaded before anything can ask TreeIcon for an icon.
    EnsureBundledIcons();
    BuildControls();
    Form_Load();
}

frmFTP::~frmFTP() {
    // A transfer still moving finishes before the connection under it goes.
    if (run_ && run_->transfer) run_->transfer->wait();
    // Closing the connection comes after the wait above, so no transfer is still using it.
    if (mFTP) mFTP->CloseConnection();
}

void frmFTP::BuildControls() {
    auto* layout = new QGridLayout(this);

    FrameConnection = NewControl<QGroupBox>(this, QStringLiteral("FrameConnection"));
    FrameConnection->setTitle(QStringLiteral("FTP connexion"));
    auto* connection = new QGridLayout(FrameConnection);
    lblServer = Label(FrameConnection, QStringLiteral("lblServer"), QStringLiteral("Server"));
    lstServers = NewControl<QComboBox>(FrameConnection, QStringLiteral("lstServers"));
    lbllblFormat = Label(FrameConnection, QStringLiteral("lbllblFormat"), QStringLiteral("Format"));
    lblFormat = Label(FrameConnection, QStringLiteral("lblFormat"));
    lblUser = Label(FrameConnection, QStringLiteral("lblUser"), QStringLiteral("User"));
    txtUser = NewControl<QLineEdit>(FrameConnection, QStringLiteral("txtUser"));
    lblPassword = Label(FrameConnection, QStringLiteral("lblPassword"), QStringLiteral("Password"));
    txtPassword = NewControl<QLineEdit>(FrameConnection, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdConnect = Button(FrameConnection, QStringLiteral("cmdConnect"), QStringLiteral("Connect"));
    cmdDisconnect = Button(FrameConnection, QStringLiteral("cmdDisconnect"), QStringLiteral("Disconnect"));
    cmdRefresh = Button(FrameConnection, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"));
    // Connect stays disabled until SetTreeUpload finds at least one story; Disconnect and Refresh
    // start hidden.
    cmdConnect->setEnabled(false);
    cmdDisconnect->setEnabled(false);
    cmdDisconnect->hide();
    cmdRefresh->setEnabled(false);
    cmdRefresh->hide();
    connection->addWidget(lblServer, 0, 0);
    connection->addWidget(lstServers, 0, 1);
    connection->addWidget(lbllblFormat, 0, 2);
    connection->addWidget(lblFormat, 0, 3);
    connection->addWidget(lblUser, 1, 0);
    connection->addWidget(txtUser, 1, 1);
    connection->addWidget(lblPassword, 1, 2);
    connection->addWidget(txtPassword, 1, 3);
    connection->addWidget(cmdConnect, 0, 4);
    connection->addWidget(cmdDisconnect, 1, 4);
    connection->addWidget(cmdRefresh, 1, 5);
    layout->addWidget(FrameConnection, 0, 0, 1, 2);

    FrameStories = NewControl<QGroupBox>(this, QStringLiteral("FrameStories"));
    FrameStories->setTitle(QStringLiteral("Stories"));
    auto* stories = new QGridLayout(FrameStories);
    treeUpload = NewControl<QTreeWidget>(FrameStories, QStringLiteral("treeUpload"));
    treeUpload->setHeaderHidden(true);
    // The filter turns the Delete key into removal of the selected story.
    treeUpload->installEventFilter(this);
    cmdAddStory = Button(FrameStories, QStringLiteral("cmdAddStory"), QStringLiteral("Add"));
    cmdAddCurrent = Button(FrameStories, QStringLiteral("cmdAddCurrent"), QStringLiteral("Current story"));
    // Form_Load enables it when a current story is known.
    cmdAddCurrent->setEnabled(false);
    cmdRemoveStory = Button(FrameStories, QStringLiteral("cmdRemoveStory"), QStringLiteral("Remove"));
    lblControl = Label(FrameStories, QStringLiteral("lblControl"));
    stories->addWidget(treeUpload, 0, 0, 1, 3);
    stories->addWidget(cmdAddStory, 1, 0);
    stories->addWidget(cmdAddCurrent, 1, 1);
    stories->addWidget(cmdRemoveStory, 1, 2);
    stories->addWidget(lblControl, 2, 0, 1, 3);
    layout->addWidget(FrameStories, 1, 0);

    auto* preview = new QVBoxLayout;
    static const char* const helps[] = {"1 - Add stories in list", "2 - Select FTP server and enter password",
                                        "3 - Upload stories"};
    for (int i = 0; i < 3; ++i) {
        FrameHelp[i] = NewControl<QFrame>(this, QStringLiteral("FrameHelp(%1)").arg(i));
        FrameHelp[i]->setFrameStyle(QFrame::StyledPanel);
        auto* help = new QVBoxLayout(FrameHelp[i]);
        lblHelp[i] = Label(FrameHelp[i], QStringLiteral("lblHelp(%1)").arg(i), QString::fromLatin1(helps[i]));
        help->addWidget(lblHelp[i]);
        preview->addWidget(FrameHelp[i]);
    }
    txtStory = NewControl<RichTextBox>(this, QStringLiteral("txtStory"));
    txtStory->setReadOnly(true);
    // Image1, txtStory and lv share the preview column; the tree click shows either the picture or
    // the story text.
    Image1 = Label(this, QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->hide();
    lv = NewControl<QTreeWidget>(this, QStringLiteral("lv"));
    lv->setRootIsDecorated(false);
    lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"),
                         QStringLiteral("Attributes")});
    lv->hide();
    lblDir = Label(this, QStringLiteral("lblDir"));
    preview->addWidget(txtStory, 1);
    preview->addWidget(Image1, 1);
    preview->addWidget(lv, 1);
    preview->addWidget(lblDir);
    layout->addLayout(preview, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    lblSentFile = Label(this, QStringLiteral("lblSentFile"));
    pb = NewControl<QProgressBar>(this, QStringLiteral("pb"));
    pb->setTextVisible(false);
    cmdUpload = Button(this, QStringLiteral("cmdUpload"), QStringLiteral("Upload"));
    QFont bold = cmdUpload->font();
    bold.setBold(true);
    cmdUpload->setFont(bold);
    cmdUpload->setEnabled(false);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // The end of a send hides the item and the progress: their room stays, so that the buttons
    // keep their size and place instead of spreading over the row.
    for (QWidget* progress : std::initializer_list<QWidget*>{lblSentFile, pb}) {
        QSizePolicy policy = progress->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        progress->setSizePolicy(policy);
    }
    bottom->addWidget(lblSentFile);
    bottom->addWidget(pb, 1);
    bottom->addWidget(cmdUpload);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom, 2, 0, 1, 2);

    // One panel, addressed as index 1 by StatusText and SetStatus.
    StatusBarFTP = new StatusBar(1, this);
    StatusBarFTP->setObjectName(QStringLiteral("StatusBarFTP"));
    layout->addWidget(StatusBarFTP, 3, 0, 1, 2);

    connect(treeUpload, &QTreeWidget::itemClicked, this, [this] { treeUpload_Click(); });
    connect(treeUpload, &QTreeWidget::itemDoubleClicked, this, [this] { treeUpload_DblClick(); });
    FollowStoryChoice(*cmdRemoveStory, *treeUpload);
    connect(cmdAddStory, &QPushButton::clicked, this, [this] { cmdAddStory_Click(); });
    connect(cmdAddCurrent, &QPushButton::clicked, this, [this] { cmdAddCurrent_Click(); });
    connect(cmdRemoveStory, &QPushButton::clicked, this, [this] { cmdRemoveStory_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so Form_Load calls
    // lstServers_Click itself.
    connect(lstServers, &QComboBox::activated, this, [this] { lstServers_Click(); });
    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdDisconnect, &QPushButton::clicked, this, [this] { cmdDisconnect_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    // The filter selects the whole password when the field gets the focus.
    txtPassword->installEventFilter(this);
    // The design size is in twips, converted for the screen.
    resize(TwipsToPixels(10500, Qt::Horizontal), TwipsToPixels(7200, Qt::Vertical));
}

void frmFTP::Form_Load() {
    StoryToAdd.clear();
    // Adding the current story needs both its folder and its file name.
    cmdAddCurrent->setEnabled(!gStoryFileName.isEmpty() && !gStoryFolder.isEmpty());
    SetBackColor(txtStory, ColorFromValue(gBackgroundColor));
    // The configured header texts replace the English ones, except "Attributes".
    lv->setHeaderLabels({gFTPColumnName, gFTPColumnSize, gFTPColumnLastAccessed, QStringLiteral("Attributes")});
    mFTP = new cFTP(this);
    connect(mFTP, &cFTP::FileTransferProgress, this,
            [this](qint64 done, qint64 total) { mFTP_FileTransferProgress(done, total); });

    lstServers->clear();
    // The server globals are 1-based: entry i fills combo row i - 1, and lstServers_Click adds the
    // 1 back.
    for (int i = 1; i <= gFTPServerCount; ++i) lstServers->addItem(gFTPServerIPNumbers.value(i));
    if (lstServers->count() > 0) {
        lstServers->setCurrentIndex(0);
        lstServers_Click();
    }
    // Active mode and binary transfers are set once, before any connection is opened.
    mFTP->SetModeActive();
    mFTP->SetTransferBinary();
    setWindowTitle(kProductName + u' ' + gAppVersion + QStringLiteral(" - ") + gMsgFTPNotConnected);

    SetCaptionWhenNotEmpty(FrameConnection, gTxtConnexion);
    SetCaptionWhenNotEmpty(lblServer, gTxtServerLabel);
    SetCaptionWhenNotEmpty(lbllblFormat, gTxtFormatLabel);
    SetCaptionWhenNotEmpty(lblUser, gTxtUserLabel);
    SetCaptionWhenNotEmpty(lblPassword, gTxtPasswordLabel);
    SetCaptionWhenNotEmpty(cmdConnect, gTxtConnect);
    SetCaptionWhenNotEmpty(cmdDisconnect, gTxtDisconnect);
    SetCaptionWhenNotEmpty(cmdRefresh, gTxtRefresh);
    SetCaptionWhenNotEmpty(cmdUpload, gTxtUpload);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(cmdAddStory, gTxtAddLabel);
    SetCaptionWhenNotEmpty(cmdAddCurrent, gTxtCurrentStoryLabel);
    SetCaptionWhenNotEmpty(cmdRemoveStory, gTxtRemoveLabel);
    SetCaptionWhenNotEmpty(lblHelp[0], gTxtStorySendHelp1);
    SetCaptionWhenNotEmpty(lblHelp[1], gTxtStorySendHelp2);
    SetCaptionWhenNotEmpty(lblHelp[2], gTxtStorySendHelp3);

    QStringList limits;
    // A zero limit means no limit and is not listed; gMaxStories = 5 adds the line "<label>=5".
    if (gMaxStories != 0) limits << gMsgMaxStories + u'=' + QString::number(gMaxStories);
    if (gMaxImages != 0) limits << gMsgMaxImages + u'=' + QString::number(gMaxImages);
    if (gMinSizeImage != 0) limits << gMsgImageSizeMinLabel + u'=' + QString::number(gMinSizeImage) + QStringLiteral(" KB");
    if (gMaxSizeImage != 0) limits << gMsgImageSizeMaxLabel + u'=' + QString::number(gMaxSizeImage) + QStringLiteral(" KB");
    // Lines are joined with CR LF; with no limits at all the label is empty.
    lblControl->setText(limits.join(QStringLiteral("\r\n")).trimmed());

    SetTreeUpload();
}

void frmFTP::lstServers_Click() {
    // Combo row 0 is server 1 in the globals.
    gFTPServerIndex = lstServers->currentIndex() + 1;
    const QString login = gFTPServerUsers.value(gFTPServerIndex);
    // A server with no user of its own falls back to entry 0, the default user.
    txtUser->setText(login.isEmpty() ? gFTPServerUsers.value(0) : login);
    txtPassword->setText(gFTPServerPasswords.value(gFTPServerIndex));
    lblFormat->setText(gFTPServerExportFormats.value(gFTPServerIndex));
}

QString frmFTP::StatusText() const { return StatusBarFTP->PanelText(1); }

void frmFTP::SetStatus(const QString& text) { StatusBarFTP->SetPanelText(1, text); }

void frmFTP::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The single panel follows the window's width, converted to twips.
    StatusBarFTP->SetPanelWidth(1, PixelsToTwips(width(), Qt::Horizontal));
}

bool frmFTP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPassword && event->type() == QEvent::FocusIn) {
        // After the focus event's own selection handling, so that the whole text stays selected.
        QMetaObject::invokeMethod(this, [this] { txtPassword_GotFocus(); }, Qt::QueuedConnection);
    }
    if (watched == treeUpload && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key goes through as a VB key code and is not consumed, so the tree still handles it.
        treeUpload_KeyDown(VbKeyCode(*key), VbShift(*key));
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The send tree ---------------------------------------------------------------------------

void frmFTP::SetTreeUpload() {
    // Cleared first, so only unreadable-file messages from this pass remain on the status bar.
    SetStatus(QString());
    treeUpload->clear();
    const SendListContents contents = ReadSendList(gSendFolder);
    // A file that does not parse is skipped with a beep; the last one's text stays.
    for (const SendListUnreadable& unreadable : contents.unreadable) {
        SetStatus(unreadable.errorText);
        // One beep per unreadable file.
        AppPrompts().Beep();
    }
    int photos = 0;
    int files = 0;
    QList<QTreeWidgetItem*> nodes;
    for (int n = 0; n < contents.stories.size(); ++n) {
        const SendListStory& story = contents.stories[n];
        // Story nodes are keyed "A1", "A2", … in the order ReadSendList returns them.
        QTreeWidgetItem* node = NewNode(QStringLiteral("A%1").arg(n + 1), story.fileName);
        SetNodeTag(node, kTagStory);
        SetNodeImage(node, kIconStory);
        node->setIcon(0, TreeIcon(kIconStory));
        // Photos and files become children of their story, tagged so that a click and Delete can
        // tell them from stories.
        const auto addChildren = [node](const QStringList& names, const QString& tag, int image) {
            for (const QString& name : names) {
                auto* child = new QTreeWidgetItem(node, QStringList{name});
                SetNodeTag(child, tag);
                SetNodeImage(child, image);
                child->setIcon(0, TreeIcon(image));
            }
        };
        addChildren(story.photos, kTagPhoto, kIconPhoto);
        addChildren(story.files, kTagFile, kIconFile);
        photos += static_cast<int>(story.photos.size());
        files += static_cast<int>(story.files.size());
        nodes << node;
    }
    // All stories are added in one call, then expanded, since an item can be expanded only once it
    // is in the tree.
    treeUpload->addTopLevelItems(nodes);
    for (QTreeWidgetItem* node : nodes) node->setExpanded(true);

    // These counts are read again by cmdAddStory_Click for the next staging request.
    gSendListStoryCount = static_cast<int>(contents.stories.size());
    gSendListImageCount = photos;
    gSendListFileCount = files;
    QString caption = gMsgStoriesLabel + u':' + QString::number(gSendListStoryCount) + QStringLiteral(" / ") +
                      gMsgImagesLabel + u':' + QString::number(gSendListImageCount);
    // The other-files count appears only when other files are shown.
    if (gOtherFilesVisible) caption += QStringLiteral(" / ") + gTxtOtherFiles + u':' + QString::number(gSendListFileCount);
    FrameStories->setTitle(caption);

    const bool empty = gSendListStoryCount == 0;
    // With an empty list there is nothing to send, so connecting is not offered.
    cmdConnect->setEnabled(!empty);
    cmdDisconnect->setEnabled(!empty);
    ShowRemoveStoryState(*cmdRemoveStory, *treeUpload);
    // A non-empty list hides the help frames; an empty one shows them only when gSendHelpBalloons
    // is set, and otherwise leaves them as they are.
    for (QFrame* frame : FrameHelp) {
        if (!empty)
            frame->hide();
        else if (gSendHelpBalloons)
            frame->show();
    }
}

void frmFTP::treeUpload_Click() {
    // The preview and status are cleared first, so a click on nothing leaves them empty.
    txtStory->SetText(QString());
    Image1->clear();
    SetStatus(QString());
    const QTreeWidgetItem* node = treeUpload->currentItem();
    if (!node) return;
    const std::optional<QString> path = SendFolderPath(node->text(0));
    // Any node that is not a story is shown as a picture; a file that does not load leaves Image1
    // shown but empty.
    if (NodeTag(node) != kTagStory) {
        QString ignored;
        const QImage picture = path ? LoadPictureFile(*path, &ignored) : QImage();
        if (!picture.isNull()) {
            // Fitted inside the text pane's current size, then scaled to exactly that size.
            const PictureSize fitted = FitPictureInBox({picture.width(), picture.height()},
                                                       {txtStory->width(), txtStory->height()});
            Image1->setPixmap(QPixmap::fromImage(picture).scaled(fitted.Width, fitted.Height, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
        }
        Image1->show();
        txtStory->hide();
        return;
    }
    txtStory->show();
    Image1->hide();
    XmlParseError error;
    // A node with no send-folder path passes an empty path, so the failure goes through the same
    // parse-error report.
    const std::optional<QString> preview = StoryPreviewText(path.value_or(QString()), &error);
    if (!preview) {
        SetStatus(SendParseErrorText(gSendFolder + node->text(0), error));
        AppPrompts().Beep();
        return;
    }
    txtStory->SetText(*preview);
}

void frmFTP::treeUpload_DblClick() {
    // A double click only expands a node, never collapses it.
    if (QTreeWidgetItem* node = treeUpload->currentItem()) node->setExpanded(true);
}

void frmFTP::treeUpload_KeyDown(int keyCode, int /*shift*/) {
    const QTreeWidgetItem* node = treeUpload->currentItem();
    // Delete acts only on a story node; it does nothing on a photo or file.
    if (keyCode == kVbKeyDelete && node && NodeTag(node) == kTagStory) cmdRemoveStory_Click();
}

// ---- Adding and removing stories -------------------------------------------------------------

bool frmFTP::RunStagingSteps(const QList<StagingStep>& steps) {
    // An Edited outcome rejects the window; only Stage lets the caller go on to the next phase.
    const StepsOutcome outcome = qb::RunStagingSteps(steps, [this](const QString& text) { SetStatus(text); });
    if (outcome == StepsOutcome::Edited) reject();
    return outcome == StepsOutcome::Stage;
}

void frmFTP::cmdAddStory_Click() {
    txtStory->SetText(QString());
    SetStatus(QString());
    QString path;
    // A false return ends the add with nothing staged.
    if (!ChooseStoryToAdd(cd, StoryToAdd, &path))
        return;
    // The chosen story's folder is remembered in the ini file as the next folder to browse.
    gOpenStoryPath = path;
    const QString folder = FolderOf(path);
    if (!folder.isEmpty()) {
        gDirStories = folder;
        WriteIniText(kSectionConfiguration, QStringLiteral("DirStories"), folder);
    }
    gAddStoryFileName = StagedName(FileNameOf(path));

    StagingRequest request;
    request.chosenPath = path;
    // The open story's path goes into the request only when both its folder and its name are
    // known.
    if (!gStoryFolder.isEmpty() && !gStoryFileName.isEmpty()) request.openStoryPath = JoinPath(gStoryFolder, gStoryFileName);
    request.stagedName = gAddStoryFileName;
    request.sendFolder = gSendFolder;
    request.sendListStories = gSendListStoryCount;
    request.sendListPhotos = gSendListImageCount;
    ReadStagingCaptions(request);
    // The first phase runs before the file is parsed, on the request alone.
    if (!RunStagingSteps(PlanBeforeReading(request))) return;

    XmlDocument story;
    if (!story.load(path)) {
        // A story that does not parse is refused through the same step machinery, so its message
        // appears like any other refusal.
        RunStagingSteps({ParseRefusal(path, story)});
        return;
    }
    if (!RunStagingSteps(PlanStagingTests(request, story))) return;

    const StagingResult result = StageStory(story, path, gAddStoryFileName, gSendFolder);
    // A failed staging is reported, and the tree is rebuilt either way.
    if (!result.staged) ReportStagingFailure(gSendFolder + gAddStoryFileName, result.error);
    SetTreeUpload();
}

void frmFTP::cmdAddCurrent_Click() {
    if (gStoryFolder.isEmpty() || gStoryFileName.isEmpty()) return;
    // Saved first so that the staged copy holds the latest edits; StoryToAdd tells
    // cmdAddStory_Click which file to take.
    if (gStoryModified) SaveStoryFile();
    StoryToAdd = JoinPath(gStoryFolder, gStoryFileName);
    CloseStory();
    cmdAddStory_Click();
    // Cleared after the add so that a later Add asks for a file again; the button goes off because
    // the current story has been closed.
    StoryToAdd.clear();
    cmdAddCurrent->setEnabled(false);
}

void frmFTP::cmdCancel_Click() {
    if (UploadRunning()) {
        run_->cancel = true;  // the run ends after the item that is moving
        return;
    }
    reject();
}

void frmFTP::reject() {
    if (UploadRunning()) {
        // While an upload runs, Escape only records the wish to close in closePending_.
        closePending_ = true;
        return;
    }
    QDialog::reject();
}

void frmFTP::closeEvent(QCloseEvent* event) {
    if (UploadRunning()) {
        closePending_ = true;
        // The close box is refused while an upload runs, and the wish is kept in closePending_.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmFTP::cmdRemoveStory_Click() {
    // Nothing is removed while an upload runs.
    if (UploadRunning()) return;
    SetStatus(QString());
    const QTreeWidgetItem* node = treeUpload->currentItem();
    if (!node || NodeTag(node) != kTagStory) {
        SetStatus(gMsgSelectStory);
        AppPrompts().Beep();
        return;
    }
    const QString name = node->text(0);
    QStringList copies;
    // The staged copies are the node's children, named as shown in the tree.
    for (int i = 0; i < node->childCount(); ++i) copies << node->child(i)->text(0);
    RemoveStagedCopies(gSendFolder, name, copies);
    const std::optional<QString> path = SendFolderPath(name);
    XmlParseError error;
    // A story whose source cannot be released is reported, but its file is still removed below.
    if (!path || !ReleaseStagedSource(*path, &error)) {
        SetStatus(SendParseErrorText(gSendFolder + name, error));
        AppPrompts().Beep();
    }
    if (path) QFile::remove(*path);
    txtStory->SetText(QString());
    SetTreeUpload();
}

void ShowFTPWindow() {
    // Runs modally on the stack; the window is destroyed when exec returns.
    frmFTP window;
    window.exec();
}

}  // namespace qb
