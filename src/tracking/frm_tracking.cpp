/*
 * Runs a tracking window, one at a time, that is deleted when it closes. It walks the configured
 * tracking folder in the background through walk_ and feeds each batch of stories to a
 * TrackingTreeBuilder. When the walk ends, it shows the resulting node model in treeTracking.
 * Asking for a scan while one runs cancels it, and scanAgain_ makes ScanEnded start a fresh one.
 * Places are kept in twips: Bindings pairs each movable control with a TrackingControls field, so
 * resizing and the splitter can read, lay out and write back. Menu choices go through ClickEntry.
 * Form_Unload saves the placement, the splitter and the search history once.
 */
#include "tracking/frm_tracking.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "metadata/metadata_controls.h"
#include "platform/colors/system_colors.h"
#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/window_on_screen.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/vb_mouse.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "settings/search_history.h"
#include "settings/stored_window_placement.h"
#include "settings/tool_window_settings.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/frm_tracking_message.h"
#include "tracking/tracking_services.h"
#include "tracking/tracking_state.h"
#include "workflow/history_entry_look.h"

namespace qb {

namespace {

// QPointer clears this itself when the window, deleted on close, goes away. A null therefore means
// no window, and the next ShowTrackingWindow builds a fresh one.
QPointer<frmTracking> gTrackingWindow;

// Twips and pixels, per axis: layout values are kept in twips, while widgets are moved and sized
// in pixels.
int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

constexpr int kColorHighlight = 13;

// Captions are plain text, so a configured caption containing markup shows as written.
QLabel* Label(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    return label;
}

// Writes the place in twips and keeps the control's current visibility relative to its parent, so
// placing never shows or hides it.
void Place(QWidget* control, int left, int top, int width, int height) {
    WriteLayoutControl(*control, LayoutControl{left, top, width, height, control->isVisibleTo(control->parentWidget())});
}

QAction* Entry(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    entry->setCheckable(checkable);
    return entry;
}

// The caption of a main-window menu entry, when the main window is there.
QString MainMenuCaption(QAction* MenuControls::*entry) {
    // Empty when the main window's menus are not registered or the entry is null.
    // SetCaptionWhenNotEmpty callers then keep their own caption.
    if (!ControlRegistry<MenuControls>::Has())
        return QString();
    const QAction* action = MenusUi().*entry;
    return action != nullptr ? action->text() : QString();
}

// The tree's pictures, in TrackingImage order.
void FillTreeImages(ImageList& images, const QStyle& look) {
    // Each Add takes the next position, and that position is the image number that nodes and
    // picStatus ask for. The order here must therefore follow the TrackingImage constants.
    constexpr int kSide = 16;
    // Starting from a fresh list makes a second call replace the images rather than add to them.
    images = ImageList(kSide);
    images.Add(BundledIcon(QStringLiteral("logs"), kSide));                 // date group
    images.Add(BundledIcon(QStringLiteral("news-service"), kSide));         // publication
    images.Add(look.standardIcon(QStyle::SP_DirIcon));                      // classification
    images.Add(look.standardIcon(QStyle::SP_DirOpenIcon));                  // section
    images.Add(look.standardIcon(QStyle::SP_FileDialogListView));           // sub-section
    images.Add(look.standardIcon(QStyle::SP_FileDialogDetailedView));       // form
    images.Add(BundledIcon(QStringLiteral("story"), kSide));                // editorial
    images.Add(BundledIcon(QStringLiteral("print"), kSide));                // layout
    images.Add(BundledIcon(QStringLiteral("images"), kSide));               // photo
    images.Add(BundledIcon(QStringLiteral("informations"), kSide));         // dispatch name
    images.Add(BundledIcon(QStringLiteral("file"), kSide));                 // other file
}

void ApplyLook(QTreeWidgetItem* item, const TrackingNode& node) {
    // PastDate is red and bold and CurrentDate grey, matching the legend colours set in
    // BuildControls.
    switch (node.look) {
    case TrackingNodeLook::Default: break;
    case TrackingNodeLook::PastDate:
        item->setForeground(0, QColor(255, 0, 0));
        SetNodeBold(item, true);
        break;
    case TrackingNodeLook::CurrentDate: item->setForeground(0, QColor(128, 128, 128)); break;
    case TrackingNodeLook::Dispatch: SetNodeBold(item, true); break;
    case TrackingNodeLook::Editorial: item->setForeground(0, SystemColor(kColorHighlight)); break;
    case TrackingNodeLook::Layout:
    case TrackingNodeLook::Attachment: item->setForeground(0, QColor(0, 0, 0)); break;
    }
    // A search hit gets a yellow background on top of whatever look it has.
    if (node.found)
        item->setBackground(0, QColor(255, 255, 0));
}

}  // namespace

// Null when no tracking window is open.
frmTracking* TrackingWindow() {
    return gTrackingWindow.data();
}

void ShowTrackingWindow() {
    // One window at a time: an existing one is only brought forward and activated, which may start
    // a scan through Form_Activate.
    if (gTrackingWindow == nullptr)
        gTrackingWindow = new frmTracking;
    gTrackingWindow->show();
    gTrackingWindow->raise();
    gTrackingWindow->activateWindow();
}

void UnloadTrackingWindow() {
    // Closing runs closeEvent, which saves the settings, and then deletes the window because of
    // WA_DeleteOnClose.
    if (gTrackingWindow != nullptr)
        gTrackingWindow->close();
}

frmTracking::frmTracking() : QMainWindow(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: Form_Load sets captions and marks on the controls and menus that the
    // first two calls create.
    BuildControls();
    BuildMenus();
    Form_Load();
}

frmTracking::~frmTracking() {
    // Stops the scan first, because its row, progress and finish callbacks capture this window.
    walk_.Cancel();
    // gNode is shared by every tree of the program: it must not outlive this one's nodes.
    if (gNode != nullptr && gNode->treeWidget() == treeTracking)
        gNode = nullptr;
}

// ---- Controls ----------------------------------------------------------------------------------------

void frmTracking::BuildControls() {
    setObjectName(QStringLiteral("frmTracking"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    client_ = ClientArea(*this);
    // Resizes of the client area reach eventFilter, which lays out every bound control again.
    client_->installEventFilter(this);
    QWidget* area = client_;

    // Filled before the tree's icon size and the picStatus pixmaps read it.
    FillTreeImages(ImageListSmall, *style());
    // History images in two sizes; Form_Load picks one by gClassicButtons.
    ImageList1_16x16 = HistoryImageList(16);
    ImageList1_20x20 = HistoryImageList(20);
    // Added as down arrow, then up arrow; the two history tabs take them by those positions, 1
    // then 2.
    ImageListHeaders.Add(style()->standardIcon(QStyle::SP_ArrowDown));
    ImageListHeaders.Add(style()->standardIcon(QStyle::SP_ArrowUp));

    treeTracking = NewTree(area, QStringLiteral("treeTracking"));
    treeTracking->setUniformRowHeights(true);
    treeTracking->setIconSize(ImageListSmall.ImageSize());
    // Presses on the viewport reach eventFilter before the tree sees them.
    treeTracking->viewport()->installEventFilter(this);
    connect(treeTracking, &QTreeWidget::itemClicked, this, [this] { treeTracking_Click(); });
    // Covers the tree while a scan runs, showing the count of files met; ScanEnded hides it again.
    lblTreeTracking = Label(area, QStringLiteral("lblTreeTracking"));
    lblTreeTracking->setAutoFillBackground(true);
    lblTreeTracking->setAlignment(Qt::AlignCenter);
    SetBackColor(lblTreeTracking, SystemColor(5));
    lblTreeTracking->hide();

    FrameLegend = NewControl<QGroupBox>(area, QStringLiteral("FrameLegend"));
    // The first legend caption starts empty; Form_Load gives it the main window's publication-date
    // label when that label exists.
    const std::array<QString, 4> legend = {QString(), QStringLiteral("expired publication date"),
                                           QStringLiteral("story in editorial status"),
                                           QStringLiteral("story in layout status")};
    // Places in twips, in two columns of two rows each.
    const std::array<std::array<int, 2>, 4> legendPlaces = {{{120, 240}, {120, 600}, {3240, 240}, {3240, 600}}};
    for (int index = 0; index < 4; ++index) {
        lblStatus[index] = Label(FrameLegend, ControlName(QStringLiteral("lblStatus"), index), legend[index]);
        Place(lblStatus[index], legendPlaces[index][0], legendPlaces[index][1], 2652, 252);
    }
    // These legend colours match ApplyLook: grey for current date, red for past date, highlight
    // for editorial. The layout caption keeps the default colour.
    SetForeColor(lblStatus[0], QColor(128, 128, 128));
    SetForeColor(lblStatus[1], QColor(255, 0, 0));
    SetForeColor(lblStatus[2], SystemColor(kColorHighlight));
    for (int index = 0; index < 2; ++index) {
        // Two icons beside the editorial and layout captions, the same images those tree nodes
        // carry.
        picStatus[index] = Label(FrameLegend, ControlName(QStringLiteral("picStatus"), index));
        picStatus[index]->setPixmap(
            ImageListSmall.Image(index == 0 ? kTrackingImageEditorial : kTrackingImageLayout).pixmap(PxY(240)));
        Place(picStatus[index], 2880, index == 0 ? 240 : 600, 300, 300);
    }

    SizeBarV = NewSplitterBar(area, QStringLiteral("SizeBarV"), Qt::Vertical);
    // With no width limits, the layout code alone decides the bar's width.
    SizeBarV->setMinimumWidth(0);
    SizeBarV->setMaximumWidth(QWIDGETSIZE_MAX);
    // Moves and releases on the bar are handled and consumed in eventFilter.
    SizeBarV->installEventFilter(this);

    lbllblContents = Label(area, QStringLiteral("lbllblContents"), QStringLiteral("Search following content"));
    lstTxtSearch = NewControl<QComboBox>(area, QStringLiteral("lstTxtSearch"));
    lstTxtSearch->setEditable(true);
    lstTxtSearch->setInsertPolicy(QComboBox::NoInsert);  // the scan keeps the history
    // Return in the box's editor passes 13 to lstTxtSearch_KeyPress, which starts a scan.
    connect(lstTxtSearch->lineEdit(), &QLineEdit::returnPressed, this, [this] { lstTxtSearch_KeyPress(13); });
    chkMatchCase = NewControl<QCheckBox>(area, QStringLiteral("chkMatchCase"));
    chkMatchCase->setText(QStringLiteral("Match case"));
    cmdUpdate = NewControl<QPushButton>(area, QStringLiteral("cmdUpdate"));
    cmdUpdate->setText(QStringLiteral("Update"));
    cmdUpdate->setAutoDefault(false);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTracking::cmdUpdate_Click);

    FrameInformations = NewControl<QGroupBox>(area, QStringLiteral("FrameInformations"));
    lblCreation = Label(FrameInformations, QStringLiteral("lblCreation"));
    // lblCreation, lblLastSave and lblTxtLastAuthor keep these fixed places. They are not in
    // Bindings, so resizing never moves them.
    Place(lblCreation, 1200, 240, 600, 192);
    lblTxtCreation = Label(FrameInformations, QStringLiteral("lblTxtCreation"));
    lblLastSave = Label(FrameInformations, QStringLiteral("lblLastSave"));
    Place(lblLastSave, 1080, 480, 720, 192);
    // The two captions end where their values begin, whatever their length.
    lblCreation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLastSave->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTxtLastSave = Label(FrameInformations, QStringLiteral("lblTxtLastSave"));
    lblTxtLastAuthor = Label(FrameInformations, QStringLiteral("lblTxtLastAuthor"));
    Place(lblTxtLastAuthor, 120, 360, 804, 240);

    txtStory = NewControl<RichTextBox>(area, QStringLiteral("txtStory"));
    txtStory->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    // Read-only; after each scan it shows the summary of totals.
    txtStory->SetLocked(true);
    // Stays hidden; ResetDetails empties and hides it again before each scan.
    Image1 = Label(area, QStringLiteral("Image1"));
    Image1->hide();
    FrameLogs = NewControl<QGroupBox>(area, QStringLiteral("FrameLogs"));
    FrameLogs->setTitle(QStringLiteral("Logs"));
    TabStripLogs = NewControl<QTabBar>(FrameLogs, QStringLiteral("TabStripLogs"));
    TabStripLogs->addTab(ImageListHeaders.Image(1), QString());
    TabStripLogs->addTab(ImageListHeaders.Image(2), QString());
    // One column, no header and no root decoration: a flat history list whose icons come from
    // lvLogsImages.
    lvLogs = NewControl<QTreeWidget>(FrameLogs, QStringLiteral("lvLogs"));
    lvLogs->setRootIsDecorated(false);
    lvLogs->setColumnCount(1);
    lvLogs->setHeaderHidden(true);
    lvLogs->header()->setStretchLastSection(false);  // the column keeps the width loading gives it
    // A child of the window rather than the client area, and never shown.
    txtStoryDraft = NewControl<RichTextBox>(this, QStringLiteral("txtStoryDraft"));
    txtStoryDraft->hide();

    // Writes the designed places into every bound control, then sizes the client and the window to
    // the designed size. The window adds the menu bar's height.
    TrackingControls designed = DesignedTrackingControls();
    WriteLayoutControls(Bindings(designed));
    client_->resize(PxX(kTrackingDesignedWidth), PxY(kTrackingDesignedHeight));
    resize(PxX(kTrackingDesignedWidth), PxY(kTrackingDesignedHeight) + menuBar()->sizeHint().height());
}

void frmTracking::BuildMenus() {
    // Entries, separators included, appear in the order of the calls below.
    mnuPreferences = menuBar()->addMenu(QStringLiteral("Preferences"));
    mnuPreferences->setObjectName(QStringLiteral("mnuPreferences"));
    // Each entry is checkable and routes its trigger to ClickEntry with its own TrackingEntry.
    const auto entry = [this](QAction*& target, const char* name, const char* caption, TrackingEntry which) {
        target = Entry(mnuPreferences, QLatin1String(name), QLatin1String(caption), true);
        // The handler sets the check marks itself, as the choices say.
        connect(target, &QAction::triggered, this, [this, which] { ClickEntry(which); });
    };
    entry(mnuDispatchByPublicationDate, "mnuDispatchByPublicationDate", "Dispatch by publication date",
          TrackingEntry::DispatchByPublicationDate);
    entry(mnuDispatchByAuthor, "mnuDispatchByAuthor", "Dispatch by author", TrackingEntry::DispatchByAuthor);
    entry(mnuDispatchByLastSaveAuthor, "mnuDispatchByLastSaveAuthor", "Dispatch by last saving author",
          TrackingEntry::DispatchByLastSaveAuthor);
    mnuPreferences->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    entry(mnuDisplayAllStories, "mnuDisplayAllStories", "Display all stories", TrackingEntry::DisplayAllStories);
    entry(mnuDisplayEditorial, "mnuDisplayEditorial", "Display only stories in editorial status",
          TrackingEntry::DisplayEditorial);
    entry(mnuDisplayLayout, "mnuDisplayLayout", "Display only stories in layout status", TrackingEntry::DisplayLayout);
    mnuPreferences->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    entry(mnuClassifyByForm, "mnuClassifyByForm", "Classify by Form", TrackingEntry::ClassifyByForm);
    mnuPreferences->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    entry(mnuAutomaticUpdate, "mnuAutomaticUpdate", "Automatic update when window is activated",
          TrackingEntry::AutomaticUpdate);

    // The tree's popup. Which of its entries are visible is decided on each right click by
    // treeTracking_MouseDown.
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuPopupSendMessage =
        Entry(mnuPopup, QStringLiteral("mnuPopupSendMessage"), QStringLiteral("Send message to last saving author"), false);
    // Hidden until a popup plan shows it.
    mnuPopupSendMessage->setVisible(false);
    mnuPopupDeleteAllStories = Entry(mnuPopup, QStringLiteral("mnuPopupDeleteAllStories"),
                                     QStringLiteral("Delete all tracked stories and photos"), false);
    mnuPopupDeleteStories = Entry(mnuPopup, QStringLiteral("mnuPopupDeleteStories"),
                                  QStringLiteral("Delete all tracked stories and photos inside selected item"), false);
    connect(mnuPopupSendMessage, &QAction::triggered, this, &frmTracking::mnuPopupSendMessage_Click);
    connect(mnuPopupDeleteAllStories, &QAction::triggered, this, &frmTracking::mnuPopupDeleteAllStories_Click);
    connect(mnuPopupDeleteStories, &QAction::triggered, this, &frmTracking::mnuPopupDeleteStories_Click);
}

LayoutBindings frmTracking::Bindings(TrackingControls& c) {
    // Only these controls move on resize and splitter drags. ReadLayoutControls copies each
    // widget's place into the paired field, and WriteLayoutControls copies the field back. The
    // fields are addresses inside c, so c must live while the bindings are used.
    return {{&c.treeTracking, treeTracking},
            {&c.lblTreeTracking, lblTreeTracking},
            {&c.FrameLegend, FrameLegend},
            {&c.SizeBarV, SizeBarV},
            {&c.lbllblContents, lbllblContents},
            {&c.lstTxtSearch, lstTxtSearch},
            {&c.chkMatchCase, chkMatchCase},
            {&c.cmdUpdate, cmdUpdate},
            {&c.FrameInformations, FrameInformations},
            {&c.lblTxtCreation, lblTxtCreation},
            {&c.lblTxtLastSave, lblTxtLastSave},
            {&c.txtStory, txtStory},
            {&c.Image1, Image1},
            {&c.FrameLogs, FrameLogs},
            {&c.TabStripLogs, TabStripLogs},
            {&c.lvLogs, lvLogs}};
}

// ---- Load and unload ---------------------------------------------------------------------------------

void frmTracking::Form_Load() {
    // 1 to 3. Title, text colour, menu.
    setWindowTitle(CaptionWithoutMnemonics(MainMenuCaption(&MenuControls::mnuToolsTracking)));
    // The story pane takes the configured background colour.
    SetBackColor(txtStory, ColorFromValue(gBackgroundColor));
    // The Preferences menu takes the main window's preferences caption when there is one.
    SetCaptionWhenNotEmpty(mnuPreferences, MainMenuCaption(&MenuControls::mnuToolsPreferences));

    // 4. Configured captions.
    SetCaptionWhenNotEmpty(mnuDispatchByPublicationDate, gTxtTrackingDispatchByPublicationDate);
    SetCaptionWhenNotEmpty(mnuDispatchByAuthor, gTxtTrackingDispatchByAuthor);
    SetCaptionWhenNotEmpty(mnuDispatchByLastSaveAuthor, gTxtTrackingDispatchByLastSaveAuthor);
    SetCaptionWhenNotEmpty(mnuDisplayAllStories, gTxtTrackingDisplayAllStories);
    SetCaptionWhenNotEmpty(mnuDisplayEditorial, gTxtTrackingDisplayEditorial);
    SetCaptionWhenNotEmpty(mnuDisplayLayout, gTxtTrackingDisplayLayout);
    SetCaptionWhenNotEmpty(mnuAutomaticUpdate, gTxtTrackingAutomaticUpdate);
    SetCaptionWhenNotEmpty(mnuClassifyByForm, gTxtTrackingClassifyByForm);
    SetCaptionWhenNotEmpty(mnuPopupSendMessage, gTxtTrackingMessage);
    SetCaptionWhenNotEmpty(cmdUpdate, gTxtUpdate);
    // The expired-date legend line takes a message text, not an interface text.
    SetCaptionWhenNotEmpty(lblStatus[1], gMsgExpiredDate);
    SetCaptionWhenNotEmpty(lblStatus[2], gTxtTrackingEditorialStatus);
    SetCaptionWhenNotEmpty(lblStatus[3], gTxtTrackingLayoutStatus);
    SetCaptionWhenNotEmpty(mnuPopupDeleteAllStories, gTxtTrackingClearAll);
    SetCaptionWhenNotEmpty(mnuPopupDeleteStories, gTxtTrackingClearInsideItem);
    SetCaptionWhenNotEmpty(lbllblContents, gTxtSearchStoriesContents);
    SetCaptionWhenNotEmpty(chkMatchCase, gTxtSearchTextMatchCase);
    // The check box grows to fit its new caption before any layout runs.
    WidenToCaption(*chkMatchCase);
    // The design's widths were drawn for a smaller font: the captions show whole.
    for (QLabel* label : {lbllblContents, lblStatus[1], lblStatus[2], lblStatus[3]})
        FitLabelToText(*label);
    // Without a configured text, the tabs show only their arrow icons.
    if (!gTxtLogsSort.isEmpty())
        TabStripLogs->setTabText(0, gTxtLogsSort);
    if (!gTxtLogsRevertSort.isEmpty())
        TabStripLogs->setTabText(1, gTxtLogsRevertSort);

    // 5. The author entries are offered only when the configuration enables them.
    mnuDispatchByAuthor->setVisible(gTrackingDispatchByAuthorEnabled);
    mnuDispatchByLastSaveAuthor->setVisible(gTrackingDispatchByLastSaveAuthorEnabled);

    // 6. Captions copied from the main window.
    SetCaption(FrameLogs, CaptionWithoutMnemonics(MainMenuCaption(&MenuControls::mnuDisplayLogs)));
    // Without the metadata controls, lblCreation, lblLastSave and the first legend line keep their
    // built, empty captions.
    if (ControlRegistry<MetadataControls>::Has()) {
        const MetadataControls& metadata = MetadataUi();
        SetCaption(lblCreation, Caption(metadata.lblCreationDate));
        SetCaption(lblLastSave, Caption(metadata.lblLastSaveDate));
        SetCaption(lblStatus[0], Caption(metadata.lblPublicationDate));
        for (QLabel* label : {lblCreation, lblLastSave, lblStatus[0]})
            FitLabelToText(*label);
    }

    // 7, 8. The history list.
    lvLogsImages = gClassicButtons ? &ImageList1_16x16 : &ImageList1_20x20;
    lvLogs->setIconSize(lvLogsImages->ImageSize());
    // The column is 50 twips narrower than the list. For example, a 3000-twip list gives a
    // 2950-twip column, converted to pixels.
    lvLogs->setColumnWidth(0, PxX(ReadLayoutControl(*lvLogs).Width - 50));

    // 9, 10. Place and bar; a place off every screen comes back onto one.
    const TrackingWindowSettings stored = ReadTrackingWindowSettings();
    ApplyWindowPlacement(*this, stored.placement);
    const LayoutControl tree = ReadLayoutControl(*treeTracking);
    // Without a stored place, the bar sits at the tree's right edge: a tree at Left 120 with Width
    // 3000 puts it at 3120.
    const int bar = stored.sizeBarV.value_or(tree.Left + tree.Width);
    // The bar is kept inside a width of at least the designed width, in twips.
    const int clientWidth = std::max(TwX(client_->width()), kTrackingDesignedWidth);
    SizeBarV->move(PxX(KeepTrackingBarInside(bar, ReadLayoutControl(*SizeBarV).Width, clientWidth)), SizeBarV->y());
    // Runs after placement, because it measures the window as placed.
    WidenForHistoryTabs();

    // 11 to 16. The choices.
    TakeChoices(TrackingChoicesFromSettings(stored));

    // 17, 18. Search history and history order.
    lstTxtSearch->addItems(stored.searchTerms);
    // No entry is preselected, and the box opens with empty text.
    lstTxtSearch->setCurrentIndex(-1);
    lstTxtSearch->setEditText(QString());
    {
        const QSignalBlocker quiet(TabStripLogs);  // choosing the tab at loading is no click
        TabStripLogs->setCurrentIndex(ReadIndexSortLogs());
    }
    // The tab is chosen before the list is rebuilt: tabBarClicked comes while the old tab is current.
    connect(TabStripLogs, &QTabBar::currentChanged, this, [this] { TabStripLogs_Click(); });

    // 19. The tree, now or at the first activation.
    if (!gTrackingAutomaticUpdate)
        cmdUpdate_Click();
}

// The history tabs' captions were drawn for a smaller font: where the two do not fit side by side
// in the window as placed, the window widens by what they lack, as far as the screen allows.
void frmTracking::WidenForHistoryTabs() {
    // Lays out a copy of the controls for the window's width and the client's height to learn the
    // width the tabs would get. No widget is moved.
    TrackingControls controls;
    ReadLayoutControls(Bindings(controls));
    controls = LayOutTracking(controls, TwX(width()), TwY(client_->height()));
    // For example, tabs that want 300 px with 260 px laid out give a lack of 40, and the window
    // grows by 40 px.
    const int lack = TabStripLogs->sizeHint().width() - PxX(controls.TabStripLogs.Width);
    if (lack <= 0)
        return;
    resize(width() + lack, height());
    // Growing may push the window past the screen edge; this brings it back onto a screen.
    KeepWindowOnScreen(*this);
}

void frmTracking::Form_Unload() {
    // Runs once: a second close or unload saves nothing again.
    if (unloaded_)
        return;
    unloaded_ = true;
    walk_.Cancel();
    // Cleared so that the cancelled scan's end does not start another one.
    scanAgain_ = false;
    TrackingWindowSettings settings;
    settings.placement = CurrentWindowPlacement(*this);
    // Stores the bar's left edge in twips. The search terms are then stored in list order.
    settings.sizeBarV = ReadLayoutControl(*SizeBarV).Left;
    for (int index = 0; index < lstTxtSearch->count(); ++index)
        settings.searchTerms << lstTxtSearch->itemText(index);
    WriteTrackingWindowPlacement(settings);
}

void frmTracking::closeEvent(QCloseEvent* event) {
    // Settings are saved before the base class handles the close and the window is deleted.
    Form_Unload();
    QMainWindow::closeEvent(event);
}

bool frmTracking::event(QEvent* event) {
    // The base class handles the event first; every WindowActivate then goes to Form_Activate.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmTracking::keyPressEvent(QKeyEvent* event) {
    // Escape cancels a running scan for good, with no restart; any other key goes on as usual.
    if (event->key() == Qt::Key_Escape && walk_.IsRunning()) {
        CancelScan();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmTracking::eventFilter(QObject* watched, QEvent* event) {
    // After the layout runs, the resize still reaches the client area.
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    // Drags on the splitter bar are consumed here; presses are left to the bar.
    if (watched == SizeBarV && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        const VbMouseArguments mouse = VbMouseArgumentsOf(*static_cast<QMouseEvent*>(event));
        if (event->type() == QEvent::MouseButtonRelease)
            SizeBarV_MouseUp();
        else
            SizeBarV_MouseMove(mouse.button, mouse.x);
        return true;
    }
    // treeTracking is checked because client-area events reach this filter before the tree is
    // built in BuildControls.
    if (treeTracking != nullptr && watched == treeTracking->viewport() && event->type() == QEvent::MouseButtonPress) {
        const VbMouseArguments mouse = VbMouseArgumentsOf(*static_cast<QMouseEvent*>(event));
        treeTracking_MouseDown(mouse.button, mouse.shift, mouse.x, mouse.y);
        // The popup acts on the node last clicked, not on the one under the pointer.
        return mouse.button == 2;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Layout --------------------------------------------------------------------------------------------

void frmTracking::Form_Resize() {
    // The bindings point into controls, so the layout result is assigned back into that same
    // object before writing. A separate variable would write the old places.
    TrackingControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    controls = LayOutTracking(controls, TwX(client_->width()), TwY(client_->height()));
    WriteLayoutControls(bindings);
}

void frmTracking::SizeBarV_MouseMove(int button, float x) {
    // The bar follows the drag, then is pulled back inside the client width if it went out.
    DragSizeBar(*SizeBarV, button, x, Qt::Horizontal);
    const LayoutControl bar = ReadLayoutControl(*SizeBarV);
    const int kept = KeepTrackingBarInside(bar.Left, bar.Width, TwX(client_->width()));
    if (kept != bar.Left)
        SizeBarV->move(PxX(kept), SizeBarV->y());
}

void frmTracking::SizeBarV_MouseUp() {
    // Gives the bar the window's palette again when the mouse is released.
    SizeBarV->setPalette(palette());
    const int width = TwX(client_->width());
    const LayoutControl bar = ReadLayoutControl(*SizeBarV);
    SizeBarV->move(PxX(KeepTrackingBarInside(bar.Left, bar.Width, width)), SizeBarV->y());
    TrackingControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    // Neighbouring controls follow the bar's kept place, laid out for the client width in twips.
    controls = FollowTrackingSplitter(controls, width);
    WriteLayoutControls(bindings);
}

// ---- Choices -------------------------------------------------------------------------------------------

TrackingChoices frmTracking::Choices() const {
    // Fields follow TrackingChoices' order. The dispatch and classify choices are this window's
    // members; the display and automatic-update choices are globals.
    return {mDispatchByAuthor, mDispatchByLastSaveAuthor, gTrackingDisplayEditorial,
            gTrackingDisplayLayout, mClassifyByForm, gTrackingAutomaticUpdate};
}

void frmTracking::ShowChoices(const TrackingChoices& choices) {
    // All eight entries take their mark from TrackingEntryChecked. This includes dispatch by
    // publication date, which has no field of its own in the choices.
    const std::array<std::pair<QAction*, TrackingEntry>, 8> entries = {{
        {mnuDispatchByPublicationDate, TrackingEntry::DispatchByPublicationDate},
        {mnuDispatchByAuthor, TrackingEntry::DispatchByAuthor},
        {mnuDispatchByLastSaveAuthor, TrackingEntry::DispatchByLastSaveAuthor},
        {mnuDisplayAllStories, TrackingEntry::DisplayAllStories},
        {mnuDisplayEditorial, TrackingEntry::DisplayEditorial},
        {mnuDisplayLayout, TrackingEntry::DisplayLayout},
        {mnuClassifyByForm, TrackingEntry::ClassifyByForm},
        {mnuAutomaticUpdate, TrackingEntry::AutomaticUpdate},
    }};
    for (const auto& [action, which] : entries)
        action->setChecked(TrackingEntryChecked(choices, which));
}

void frmTracking::TakeChoices(const TrackingChoices& choices) {
    // The choices are stored in members and globals first, and the marks are then shown from the
    // same values.
    mDispatchByAuthor = choices.dispatchByAuthor;
    mDispatchByLastSaveAuthor = choices.dispatchByLastSaveAuthor;
    mClassifyByForm = choices.classifyByForm;
    gTrackingDisplayEditorial = choices.displayEditorial;
    gTrackingDisplayLayout = choices.displayLayout;
    gTrackingAutomaticUpdate = choices.automaticUpdate;
    ShowChoices(choices);
}

void frmTracking::ClickEntry(TrackingEntry entry) {
    // ClickTrackingEntry judges the click against the current choices; an empty answer leaves them
    // unchanged.
    const std::optional<TrackingChoiceStep> step = ClickTrackingEntry(Choices(), entry);
    if (!step) {
        ShowChoices(Choices());  // the click turned the mark over: it goes back
        return;
    }
    TakeChoices(step->after);
    // Each key the step names is written to the tracking window's INI section as a boolean.
    for (const auto& [key, on] : step->keys)
        WriteIniBool(kSectionTrackingWindow, key, on);
    // A rescan follows only when the step asks for one.
    if (step->scan)
        cmdUpdate_Click();
}

// Named handlers that take the same path as the menu triggers.
void frmTracking::mnuDispatchByPublicationDate_Click() { ClickEntry(TrackingEntry::DispatchByPublicationDate); }
void frmTracking::mnuDispatchByAuthor_Click() { ClickEntry(TrackingEntry::DispatchByAuthor); }
void frmTracking::mnuDispatchByLastSaveAuthor_Click() { ClickEntry(TrackingEntry::DispatchByLastSaveAuthor); }
void frmTracking::mnuDisplayAllStories_Click() { ClickEntry(TrackingEntry::DisplayAllStories); }
void frmTracking::mnuDisplayEditorial_Click() { ClickEntry(TrackingEntry::DisplayEditorial); }
void frmTracking::mnuDisplayLayout_Click() { ClickEntry(TrackingEntry::DisplayLayout); }
void frmTracking::mnuClassifyByForm_Click() { ClickEntry(TrackingEntry::ClassifyByForm); }
void frmTracking::mnuAutomaticUpdate_Click() { ClickEntry(TrackingEntry::AutomaticUpdate); }

// ---- The scan -------------------------------------------------------------------------------------------

void frmTracking::Form_Activate() {
    // Every activation rescans when automatic update is on, and activating during a scan queues a
    // new one through cmdUpdate_Click. This is also how the first scan starts in that case,
    // because Form_Load skips it.
    if (gTrackingAutomaticUpdate)
        cmdUpdate_Click();
}

// 13 is the carriage-return code that Return in the search box sends; other codes do nothing.
void frmTracking::lstTxtSearch_KeyPress(int keyAscii) {
    if (keyAscii == 13)
        cmdUpdate_Click();
}

void frmTracking::ResetDetails() {
    // Shows the text pane and hides the picture, so the details always start in text mode.
    txtStory->SetText(QString());
    txtStory->show();
    Image1->clear();
    Image1->hide();
    lvLogs->clear();
    lstLogs.clear();
    lstLogsTypes.clear();
    lblTxtCreation->clear();
    lblTxtLastSave->clear();
    lblTxtLastAuthor->clear();
}

void frmTracking::cmdUpdate_Click() {
    // Nothing starts once the window has been unloaded.
    if (unloaded_)
        return;
    if (walk_.IsRunning()) {
        // The scan under way no longer answers what is asked: it stops, and a new one follows.
        scanAgain_ = true;
        walk_.Cancel();
        return;
    }
    // The count label covers the tree while the scan runs; the tree itself is disabled, hidden and
    // emptied.
    lblTreeTracking->setText(QString());
    lblTreeTracking->show();
    lblTreeTracking->raise();
    treeTracking->setEnabled(false);
    treeTracking->hide();
    // gNode is dropped before clear() deletes the items it could point at.
    if (gNode != nullptr && gNode->treeWidget() == treeTracking)
        gNode = nullptr;
    treeTracking->clear();
    ResetDetails();

    const QDate today = QDate::currentDate();
    // The trimmed text is the search; an empty text leaves the history untouched.
    const QString text = lstTxtSearch->currentText().trimmed();
    if (!text.isEmpty()) {
        QStringList history;
        for (int index = 0; index < lstTxtSearch->count(); ++index)
            history << lstTxtSearch->itemText(index);
        // Signals are blocked while the list is refilled. The edit text is put back afterwards,
        // because clear() empties it.
        const QSignalBlocker quiet(lstTxtSearch);
        lstTxtSearch->clear();
        lstTxtSearch->addItems(UpdateSearchHistory(history, text));
    }
    lstTxtSearch->setEditText(text);
    const TrackingSearch search{text, chkMatchCase->isChecked()};
    // When several flags are set, dispatch by last-save author wins over by author, which wins
    // over by publication date.
    const TrackingScanOptions options = CurrentTrackingScanOptions(
        mDispatchByLastSaveAuthor ? TrackingDispatch::ByLastSaveAuthor
        : mDispatchByAuthor       ? TrackingDispatch::ByAuthor
                                  : TrackingDispatch::ByPublicationDate,
        mClassifyByForm);
    // Each scan gets a new builder, fixed to the choices and today's date at its start.
    builder_ = std::make_unique<TrackingTreeBuilder>(options, today);
    // Counts the files met by this scan, as shown in the count label.
    read_ = 0;

    const QString folder = WalkFolderPath(gTrackingTextsDirectory);
    // With no folder to walk, the scan ends at once, and the tree shows what the fresh builder
    // holds with no story added.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ScanEnded(false);
        return;
    }
    // The busy cursor and the disabled Update button last until ScanEnded.
    setCursor(Qt::BusyCursor);
    cmdUpdate->setEnabled(false);
    // Each batch of rows is added to the builder as the walk hands it over.
    walk_.OnRows([this](const QList<TrackedStoryInfo>& rows) {
        for (const TrackedStoryInfo& story : rows)
            builder_->Add(story);
    });
    // Only the files-met count is shown; the second count is ignored.
    walk_.OnProgress([this](int filesMet, int) {
        read_ = filesMet;
        lblTreeTracking->setText(gMsgStoriesLabel + QStringLiteral(": ") + QString::number(read_));
    });
    // ScanEnded runs whether the walk completed or was cancelled.
    walk_.OnFinished([this](bool cancelled) { ScanEnded(cancelled); });
    walk_.Start({folder}, TrackedStoryReader(options, search), TrackingWalkOptions());
}

void frmTracking::ScanEnded(bool) {
    // A queued rescan replaces this result: the controls are released and a new scan starts, so a
    // partly built tree is never shown.
    if (scanAgain_ && !unloaded_) {
        scanAgain_ = false;
        unsetCursor();
        cmdUpdate->setEnabled(true);
        cmdUpdate_Click();
        return;
    }
    // Takes the builder's model, or an empty model when there is no builder.
    shown_ = builder_ ? builder_->Take() : TrackingTreeModel{};
    builder_.reset();
    ShowModel(shown_);
    // The story pane then shows the summary of totals.
    txtStory->SetText(TrackingSummaryText(shown_.totals));
    const QDateTime now = QDateTime::currentDateTime();
    // The title becomes the menu caption followed by the end stamp in brackets: the long date, a
    // space, then the time with seconds.
    setWindowTitle(CaptionWithoutMnemonics(MainMenuCaption(&MenuControls::mnuToolsTracking)) + QStringLiteral(" [") +
                   FormatLongDate(now.date()) + QLatin1Char(' ') + FormatTimeWithSeconds(now.time()) +
                   QLatin1Char(']'));
    unsetCursor();
    cmdUpdate->setEnabled(true);
    treeTracking->setEnabled(true);
    treeTracking->show();
    lblTreeTracking->hide();
}

void frmTracking::ShowModel(const TrackingTreeModel& model) {
    // Painting is held off while the items are built.
    treeTracking->setUpdatesEnabled(false);
    // Nodes carry their parent's index, and a parent must come before its children, since
    // items[parent] has to exist when a child is attached. For example, nodes 0 (parent -1) and 1
    // (parent 0) give one top item with one child.
    std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(model.nodes.size()), nullptr);
    QList<QTreeWidgetItem*> tops;
    for (qsizetype i = 0; i < model.nodes.size(); ++i) {
        const TrackingNode& node = model.nodes[i];
        QTreeWidgetItem* item = NewNode(node.key, node.text);
        SetNodeTag(item, node.tag);
        SetNodeImage(item, node.image);
        item->setIcon(0, ImageListSmall.Image(node.image));
        ApplyLook(item, node);
        items[static_cast<std::size_t>(i)] = item;
        if (node.parent >= 0)
            items[static_cast<std::size_t>(node.parent)]->addChild(item);
        else
            tops.append(item);
    }
    // Top items go in together, with their subtrees already attached.
    treeTracking->addTopLevelItems(tops);
    // Expansion is set only after every item is in the tree, since an item outside a tree widget
    // has no view to expand it.
    for (qsizetype i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].expanded)
            items[static_cast<std::size_t>(i)]->setExpanded(true);
    }
    treeTracking->setUpdatesEnabled(true);
}

void frmTracking::WaitForScan() {
    // Blocks until the walk has ended, waiting again while it still reports running.
    while (walk_.IsRunning())
        walk_.WaitForEnd();
}

void frmTracking::CancelScan() {
    // Unlike a rescan request, this cancel queues nothing.
    scanAgain_ = false;
    walk_.Cancel();
}

// ---- Popup menu ------------------------------------------------------------------------------------------

void frmTracking::treeTracking_MouseDown(int button, int, float, float) {
    // Only the right button, passed as 2, acts.
    if (button != 2)
        return;
    // The shared gNode becomes this tree's current item, the one last left-clicked, because the
    // right press never reaches the tree.
    gNode = treeTracking->currentItem();
    if (gNode == nullptr)
        return;
    // The plan is built from the node's tag, the clear and message switches, and whether the send
    // entry is visible now. Any visibility the plan leaves empty stays as it was.
    const TrackingPopupPlan plan = PlanTrackingPopup(NodeTag(gNode), gTrackingClearAllowed, gTrackingMessageEnabled,
                                                     mnuPopupSendMessage->isVisible());
    if (plan.deleteAll)
        mnuPopupDeleteAllStories->setVisible(*plan.deleteAll);
    if (plan.deleteInside)
        mnuPopupDeleteStories->setVisible(*plan.deleteInside);
    if (plan.sendMessage)
        mnuPopupSendMessage->setVisible(*plan.sendMessage);
    // No popup appears unless the plan says so.
    if (plan.show)
        mnuPopup->popup(QCursor::pos());
}

void frmTracking::mnuPopupSendMessage_Click() {
    // The flag is set before the node check, so it is set even when no node is chosen.
    gTrackingMessageSend = true;
    if (gNode == nullptr)
        return;
    // For a layout-image node, the user must answer Yes before sending; any other answer stops
    // here.
    if (NodeImage(gNode) == kTrackingImageLayout &&
        AppPrompts().Message(gMsgTrackingMessageLayout, MessageIcon::Question, MessageButtons::YesNo,
                             DefaultButton::First, gTxtTrackingMessage) != PromptAnswer::Yes)
        return;
    // The recipient is the last-author label's text, and the tag is passed without its first
    // character.
    ShowTrackingMessageToSend(lblTxtLastAuthor->text(), NodeTag(gNode).mid(1), this);
}

}  // namespace qb
