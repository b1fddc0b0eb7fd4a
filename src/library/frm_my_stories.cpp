/*
 * Lists the stories of two folders side by side, the personal folder in list 0 and the archives in
 * list 1, and lets them be previewed, opened, moved between the folders or sent to the trash. A
 * background walk (walk_) fills both lists: RowsFound batches go to AddRows, and Finished goes to
 * StoriesWalked, which sorts the lists, counts their rows and reports files that did not parse.
 * Every move or removal ends in GetStories, which empties the lists and starts a new walk, so rows
 * are never edited in place. Layout works in twips: Bindings ties the fields of a
 * MyStoriesControls to the widgets, and the layout functions compute new positions that are read
 * back onto the widgets. Closing through done() writes the placement, the size bar and the column
 * widths once.
 */
#include "library/frm_my_stories.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "core/config_reading.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "library/file_commands.h"
#include "library/library_services.h"
#include "library/save_question.h"
#include "library/story_move.h"
#include "metadata/metadata_controls.h"
#include "platform/colors/system_colors.h"
#include "platform/desktop/shell_open.h"
#include "platform/files/paths.h"
#include "platform/files/recycle.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/path_label.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/vb_mouse.h"
#include "settings/preferences.h"
#include "settings/stored_window_placement.h"
#include "settings/tool_window_settings.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Joins the lines of prompts, and replaces the written "\n" of the configured help text.
const QString kCrLf = QStringLiteral("\r\n");

// What the lists do, for a newsroom that configures no help text of its own: a double click
// opens a personal story; stories change folders by their check boxes and the arrow buttons.
const QString kDefaultHelp = QStringLiteral(
    "Click to display story. Double click on left list to open story. Check stories and use the arrow "
    "buttons to archive them or put them back in personal folder");
// The drag payload holds only the index of the list the drag starts from, not the row itself.
const QString kRowListMime = QStringLiteral("application/x-quillbox-story-list");
// Each row keeps its file's full path under this role of column 0, and RowPath reads it back.
constexpr int kPathRole = Qt::UserRole;
// This column is hidden: a click on the shown date column sorts by this one instead.
constexpr int kSortDateColumn = kSummarySortDate;
// AddRows paints the shown columns of every row whose extension is not "xml" in this colour.
const QColor kLightRed(255, 0, 0);

// The layout code works in twips, and Qt works in pixels; these helpers convert along one axis.
int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

// Rows sort by the text of the sort column, as the list view compares texts: without regard to
// case, which is why numbers are padded and dates written "yyyymmdd". A row keeps the texts it
// was made with beside the item's display data, which the item hands out only as copies: sorting
// a large library compares them hundreds of thousands of times.
class StoryRow : public QTreeWidgetItem {
public:
    // Lets operator< check that the other item is a StoryRow before it casts it.
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    // Every summary column is shown as it is, in the same order as StorySummary.
    explicit StoryRow(const StorySummary& summary) : QTreeWidgetItem(kType), summary_(summary) {
        for (int column = 0; column < kSummaryColumnCount; ++column)
            setText(column, summary[column]);
    }

    // The column is the tree's sort column, or 0 for a row outside a tree. The row's own texts are
    // compared only when both rows are StoryRows and the column lies within the summary; otherwise
    // the display texts are compared. For example, "b" against "A" compares as "B" against "A", so
    // the row with "A" comes first.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        if (other.type() == kType && column >= 0 && column < kSummaryColumnCount)
            return summary_[column].compare(static_cast<const StoryRow&>(other).summary_[column], Qt::CaseInsensitive) < 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }

private:
    StorySummary summary_;  // the texts never change: the lists have no editing
};

// Gives the text of the extension column, such as "xml". Callers compare it with lowercase
// literals.
QString Extension(const QTreeWidgetItem* row) {
    return row->text(kSummaryExtension);
}

// The comparison is exact and case-sensitive, so "XML" does not count as a story extension.
bool IsStoryExtension(const QString& extension) {
    return extension == u"xml" || extension == u"bml";
}

// A menu item's caption as a label shows it: the mark of its access key dropped.
QString MenuCaption(const QAction* action) {
    if (action == nullptr)
        return QString();
    QString caption = action->text();
    // A doubled "&" stands for a literal ampersand. It is held as \x01 while the single marks are
    // removed, then restored, so "&Save && Close" becomes "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// A missing metadata label gives an empty caption, so the column headers can still be built.
QString LabelCaption(const QLabel* label) {
    return label != nullptr ? label->text() : QString();
}

// One path names its file; more paths give a count, so three paths ask "Move these 3 files to the
// trash?".
QString TrashQuestion(const QStringList& paths) {
    return paths.size() == 1 ? QStringLiteral("Move '%1' to the trash?").arg(FileNameOf(paths.first()))
                             : QStringLiteral("Move these %1 files to the trash?").arg(paths.size());
}

}  // namespace

// ---- StoryListView -------------------------------------------------------------------------------

StoryListView::StoryListView(int index, QWidget* parent) : QTreeWidget(parent), index_(index) {
    // Flat rows with single selection. Each list is both a drag source and a drop target. The
    // header takes clicks but hides Qt's own sort indicator, because the window shows its own
    // arrows as header icons.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setSortIndicatorShown(false);
    header()->setSectionsClickable(true);
}

void StoryListView::keyPressEvent(QKeyEvent* event) {
    // Delete does not reach the tree's own key handling. It is reported with the list's index, and
    // the window removes the checked rows.
    if (event->key() == Qt::Key_Delete) {
        emit DeletePressed(index_);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The drag names its list and nothing else: the row is the list's current one.
void StoryListView::startDrag(Qt::DropActions) {
    // With no current row, a drop would have nothing to move.
    if (currentItem() == nullptr)
        return;
    auto* data = new QMimeData;
    // The index is written as text, for example "0" for the personal list.
    data->setData(kRowListMime, QByteArray::number(index_));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // exec runs the drag to its end; the drop side alone decides what moves.
    drag->exec(Qt::MoveAction);
}

namespace {
// The list a drag comes from, when it is a row of the other story list.
std::optional<int> OtherListOf(const QMimeData* data, int self) {
    // Drags without the story-list format, from any source, are refused here.
    if (data == nullptr || !data->hasFormat(kRowListMime))
        return std::nullopt;
    bool ok = false;
    const int from = data->data(kRowListMime).toInt(&ok);
    // Only list 0 or 1, and only the other list, is accepted. A drag onto its own list, or a
    // payload that is not a number, gives nothing, and the drop is then ignored.
    return ok && from != self && (from == 0 || from == 1) ? std::optional<int>(from) : std::nullopt;
}
}  // namespace

// Both the enter and the move handlers must accept, or the drop is never delivered.
void StoryListView::dragEnterEvent(QDragEnterEvent* event) {
    if (OtherListOf(event->mimeData(), index_))
        event->acceptProposedAction();
    else
        event->ignore();
}

void StoryListView::dragMoveEvent(QDragMoveEvent* event) {
    if (OtherListOf(event->mimeData(), index_))
        event->acceptProposedAction();
    else
        event->ignore();
}

void StoryListView::dropEvent(QDropEvent* event) {
    const std::optional<int> from = OtherListOf(event->mimeData(), index_);
    if (!from) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The list only reports where the drag came from and where it landed; the window does the
    // move.
    emit RowDropped(*from, index_);
}

// ---- frmMyStories ----------------------------------------------------------------------------------

frmMyStories::frmMyStories(QWidget* parent) : QDialog(parent) {
    // Form_Load sets the captions of the controls built first, and then starts the walk.
    BuildControls();
    Form_Load();
}

frmMyStories::~frmMyStories() {
    // Stops the walk before the lists it fills are destroyed.
    walk_.Cancel();
}

void frmMyStories::BuildControls() {
    setObjectName(QStringLiteral("frmMyStories"));
    // The designed size is in twips and is converted to pixels for each axis.
    resize(PxX(kMyStoriesDesignedWidth), TwipsToPixels(kMyStoriesDesignedHeight, Qt::Vertical));
    // The labels and buttons are children of the dialog, named to match the fields used in
    // Bindings.
    auto label = [this](const char* name, const QString& text) {
        auto* control = new QLabel(text, this);
        control->setObjectName(QLatin1String(name));
        return control;
    };
    auto button = [this](const char* name, const QString& text) {
        auto* control = new QPushButton(text, this);
        control->setObjectName(QLatin1String(name));
        return control;
    };
    lblPersonal[0] = label("lblPersonal0", QStringLiteral("Personal folder [and subfolders]"));
    // The second label of each pair shows the folder's path, which Form_Load sets.
    lblPersonal[1] = new PathLabel(this);
    lblPersonal[1]->setObjectName(QStringLiteral("lblPersonal1"));
    lblArchives[0] = label("lblArchives0", QStringLiteral("Archives folder [and subfolders]"));
    lblArchives[1] = new PathLabel(this);
    lblArchives[1]->setObjectName(QStringLiteral("lblArchives1"));
    for (int index = 0; index < 2; ++index) {
        lvStories[index] = new StoryListView(index, this);
        lvStories[index]->setObjectName(QStringLiteral("lvStories%1").arg(index));
        StoryListView* list = lvStories[index];
        // Each connection captures the list's index, so one handler serves both lists.
        connect(list, &QTreeWidget::itemClicked, this, [this, index](QTreeWidgetItem* row) { lvStories_ItemClick(index, row); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, index] { lvStories_DblClick(index); });
        // itemChanged fires for any change to a row, but only column 0 holds the check box, so
        // only that column recounts.
        connect(list, &QTreeWidget::itemChanged, this, [this, index](QTreeWidgetItem*, int column) {
            if (column == 0)
                lvStories_ItemCheck(index);
        });
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, index](int column) { lvStories_ColumnClick(index, column); });
        // Delete in either list acts on the checked rows of both lists, not on the current row.
        connect(list, &StoryListView::DeletePressed, this, [this] { cmdRemove_Click(); });
        connect(list, &StoryListView::RowDropped, this, &frmMyStories::lvStories_DragDrop);
    }
    cmdOpen = button("cmdOpen", QStringLiteral("Open"));
    cmdXML = button("cmdXML", QStringLiteral("XML"));
    chkIncludeBackupStories = new QCheckBox(QStringLiteral("include backup stories (*.BML)"), this);
    chkIncludeBackupStories->setObjectName(QStringLiteral("chkIncludeBackupStories"));
    for (int index = 0; index < 2; ++index) {
        // The arrows have no caption; GetStories and ShowCheckedCount give them their icons.
        cmdArchives[index] = button(index == 0 ? "cmdArchives0" : "cmdArchives1", QString());
        connect(cmdArchives[index], &QPushButton::clicked, this, [this, index] { cmdArchives_Click(index); });
    }
    cmdRemove = button("cmdRemove", QStringLiteral("Remove"));
    SizeBarH = new QFrame(this);
    SizeBarH->setObjectName(QStringLiteral("SizeBarH"));
    // The bar is a frame dragged up and down; the event filter routes its mouse moves and
    // releases.
    SizeBarH->setCursor(Qt::SizeVerCursor);
    SizeBarH->setAutoFillBackground(true);
    SizeBarH->installEventFilter(this);
    rtfStory = new RichTextBox(this);
    rtfStory->setObjectName(QStringLiteral("rtfStory"));
    rtfStory->SetLocked(true);
    lblCount = label("lblCount", QString());
    lblHelp = label("lblHelp", kDefaultHelp);
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSearchStories = label("lblSearchStories", QStringLiteral("Search in stories..."));
    lblSearchStories->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblSearchStories->setCursor(Qt::PointingHandCursor);
    // The label acts as a link: the event filter turns its mouse release into a click.
    lblSearchStories->installEventFilter(this);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));
    // Enter presses Cancel, so Enter never opens or moves a story.
    cmdCancel->setDefault(true);

    const QStyle* look = style();
    // ShowCheckedCount addresses these as 1 to 4. The single arrow is for one checked story and
    // the double arrow for two or more; right-pointing arrows are for the personal list and
    // left-pointing ones for the archives.
    ImageList1.Add(look->standardIcon(QStyle::SP_ArrowRight));
    ImageList1.Add(look->standardIcon(QStyle::SP_MediaSeekForward));
    ImageList1.Add(look->standardIcon(QStyle::SP_ArrowLeft));
    ImageList1.Add(look->standardIcon(QStyle::SP_MediaSeekBackward));
    // Headers use entry 1 (up) for ascending order and entry 2 (down) for descending order.
    ImageListHeaders.Add(look->standardIcon(QStyle::SP_ArrowUp));
    ImageListHeaders.Add(look->standardIcon(QStyle::SP_ArrowDown));

    connect(cmdOpen, &QPushButton::clicked, this, &frmMyStories::cmdOpen_Click);
    connect(cmdXML, &QPushButton::clicked, this, &frmMyStories::cmdXML_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmMyStories::cmdRemove_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMyStories::cmdCancel_Click);
    connect(chkIncludeBackupStories, &QCheckBox::clicked, this, &frmMyStories::chkIncludeBackupStories_Click);
    // Rows arrive in batches during the walk. A cancelled walk skips StoriesWalked, so nothing is
    // sorted or reported after Cancel.
    connect(&walk_, &StoryFolderWalk::RowsFound, this, &frmMyStories::AddRows);
    connect(&walk_, &StoryFolderWalk::Finished, this, [this](bool cancelled) {
        if (!cancelled)
            StoriesWalked();
    });

    // Places the controls at their designed positions; Form_Resize recomputes them for the real
    // size.
    MyStoriesControls designed = DesignedMyStoriesControls();
    WriteLayoutControls(Bindings(designed));
    // The commands stay disabled until a row is clicked or checked.
    for (QPushButton* command : {cmdOpen, cmdXML, cmdArchives[0], cmdArchives[1], cmdRemove})
        command->setEnabled(false);
}

// The bindings hold pointers into c, so c must outlive them. ReadLayoutControls and
// WriteLayoutControls copy geometry through these pairs.
LayoutBindings frmMyStories::Bindings(MyStoriesControls& c) {
    return {{&c.lblPersonal0, lblPersonal[0]},
            {&c.lblPersonal1, lblPersonal[1]},
            {&c.lblArchives0, lblArchives[0]},
            {&c.lblArchives1, lblArchives[1]},
            {&c.lvStories0, lvStories[0]},
            {&c.lvStories1, lvStories[1]},
            {&c.cmdOpen, cmdOpen},
            {&c.cmdXML, cmdXML},
            {&c.chkIncludeBackupStories, chkIncludeBackupStories},
            {&c.cmdArchives0, cmdArchives[0]},
            {&c.cmdArchives1, cmdArchives[1]},
            {&c.cmdRemove, cmdRemove},
            {&c.SizeBarH, SizeBarH},
            {&c.rtfStory, rtfStory},
            {&c.lblCount, lblCount},
            {&c.lblHelp, lblHelp},
            {&c.lblSearchStories, lblSearchStories},
            {&c.cmdCancel, cmdCancel}};
}

void frmMyStories::Form_Load() {
    // The window title and the link drop the access-key marks through MenuCaption. Open copies the
    // menu text as it is, marks included.
    const MenuControls& menus = MenusUi();
    setWindowTitle(MenuCaption(menus.mnuFileMyStories));
    cmdOpen->setText(menus.mnuFileOpen != nullptr ? menus.mnuFileOpen->text() : QString());
    lblSearchStories->setText(MenuCaption(menus.mnuSearchStories));
    // The link shows when there is no menu item, or when that item is visible.
    lblSearchStories->setVisible(menus.mnuSearchStories == nullptr || menus.mnuSearchStories->isVisible());

    SetCaptionWhenNotEmpty(cmdRemove, gTxtRemoveLabel);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(lblPersonal[0], gTxtMyStoriesDirectoryPersonal);
    lblPersonal[1]->setText(gPersonalTextsDirectory);
    SetCaptionWhenNotEmpty(lblArchives[0], gTxtMyStoriesDirectoryArchives);
    lblArchives[1]->setText(gPersonalArchivesDirectory);
    // The configured help text writes line breaks as a literal backslash-n, and each one becomes
    // CR LF.
    SetCaptionWhenNotEmpty(lblHelp, QString(gTxtMyStoriesHelp).replace(QStringLiteral("\\n"), kCrLf));
    SetCaptionWhenNotEmpty(chkIncludeBackupStories, gTxtSearchStoriesIncludeBackupStories);
    FitCaptions();

    const MetadataControls& metadata = MetadataUi();
    // These headers lack the extension column; each list inserts it at position 1 so the headers
    // line up with the summary's column order.
    const QStringList headers = {gMsgStoryLabel,
                                 LabelCaption(metadata.lblPublication) + QLatin1Char('/') +
                                     LabelCaption(metadata.lblClassification),
                                 LabelCaption(metadata.lblPublicationDate),
                                 LabelCaption(metadata.lblStoryTypes),
                                 gMsgImagesLabel,
                                 gTxtTotalChars,
                                 QString()};
    for (StoryListView* list : lvStories) {
        QStringList labels = headers;
        labels.insert(1, gMsgExtensionLabel);
        list->setColumnCount(kSummaryColumnCount);
        list->setHeaderLabels(labels);
        // Columns from the image count onward are centred, in the header as in the rows (see
        // AddRows).
        for (int column = kSummaryImageCount; column < kSummaryColumnCount; ++column)
            list->headerItem()->setTextAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
        // The sort date column only serves sorting, so it has no width and is hidden.
        list->setColumnWidth(kSortDateColumn, 0);
        list->setColumnHidden(kSortDateColumn, true);
    }
    SetBackColor(rtfStory, ColorFromValue(gBackgroundColor));

    const MyStoriesWindowSettings stored = ReadMyStoriesWindowSettings();
    // The stored position is in twips. Without one, the bar keeps its designed place.
    if (stored.sizeBarH)
        SizeBarH->move(SizeBarH->x(), TwipsToPixels(*stored.sizeBarH, Qt::Vertical));
    for (int index = 0; index < 2; ++index) {
        for (int column = 0; column < kStoredColumnCount; ++column) {
            // Only the stored widths are applied; the other columns keep their current widths.
            if (const std::optional<int> width = stored.columnWidths[index][column])
                lvStories[index]->setColumnWidth(column, PxX(*width));
        }
    }
    for (StoryListView* list : lvStories)
        WidenColumnsToCaptions(*list->header());
    ToolWindowPlacement placement = stored.placement;
    // A modal window opened minimised would hold the program without being seen.
    if (placement.windowState == 1)
        placement.windowState = 0;
    ApplyWindowPlacement(*this, placement);
    // The walk starts before the window is shown; the lists stay disabled until it ends.
    GetStories();
}

// The include-backups box stands between the XML command and the archive arrows of the left
// list, which follow the list's width: the window is never narrower than its caption needs there.
void frmMyStories::FitCaptions() {
    // For example, with the box at Left 1000, a caption 2000 wide, arrows 500 wide and the list at
    // Left 120: beforeArrows is 1000+2000+60+500 = 3560, and least is 2*(3560-120)+300 = 7180
    // twips, converted to pixels.
    TwipsRect box = TwipsGeometry(*chkIncludeBackupStories);
    box.Width = TwX(CaptionWidth(*chkIncludeBackupStories));
    SetTwipsGeometry(*chkIncludeBackupStories, box);
    const int beforeArrows = box.Left + box.Width + 60 + TwipsGeometry(*cmdArchives[0]).Width;
    const int least = PxX(2 * (beforeArrows - TwipsGeometry(*lvStories[0]).Left) + 300);
    setMinimumWidth(least);
    if (width() < least)
        resize(least, height());
}

// The counts' column was drawn for a smaller font than the desktop's: it widens as its lines
// need, and the help beside it starts that much further.
void frmMyStories::FitCount() {
    // The count column takes the larger of its designed width and the width its text needs. The
    // gap between count and help keeps its designed size. With the count at Left 100, Width 1500
    // and the help at Left 1700, the gap is 100. If the count needs 2000, least is 2200, so the
    // help moves from 1700 to 2200 and loses 500 of its width.
    const MyStoriesControls design = DesignedMyStoriesControls();
    TwipsRect count = TwipsGeometry(*lblCount);
    count.Width = std::max(design.lblCount.Width, TwX(lblCount->sizeHint().width()));
    SetTwipsGeometry(*lblCount, count);
    const int gap = design.lblHelp.Left - design.lblCount.Left - design.lblCount.Width;
    const int least = count.Left + count.Width + gap;
    TwipsRect help = TwipsGeometry(*lblHelp);
    if (help.Left >= least)
        return;
    help.Width -= least - help.Left;
    help.Left = least;
    SetTwipsGeometry(*lblHelp, help);
}

void frmMyStories::Form_Unload() {
    // The guard ensures the settings are written only once, however many times done() runs.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The walk is cancelled first, so no batch of rows arrives while the window closes.
    walk_.Cancel();
    MyStoriesWindowSettings settings;
    settings.placement = CurrentWindowPlacement(*this);
    // The bar's position is stored as its Top in twips; Form_Load moves the bar back to it.
    settings.sizeBarH = ReadLayoutControl(*SizeBarH).Top;
    for (int index = 0; index < 2; ++index) {
        for (int column = 0; column < kStoredColumnCount; ++column)
            settings.columnWidths[index][column] = TwX(lvStories[index]->columnWidth(column));
    }
    WriteMyStoriesWindowSettings(settings);
}

// Cancel, the search link, Escape and an opened story all end here, so the settings are saved on
// each of these paths.
void frmMyStories::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmMyStories::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first; then the controls are laid out for the new size.
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmMyStories::Form_Resize() {
    // Current geometry is read into controls through the bindings, laid out for the window's size
    // in twips, and written back. The assignment fills the same object that the bindings point
    // into.
    MyStoriesControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    controls = LayOutMyStories(controls, TwX(width()), TwY(height()));
    WriteLayoutControls(bindings);
}

bool frmMyStories::eventFilter(QObject* watched, QEvent* event) {
    // The link acts on release only. The bar takes moves and releases; a press goes on to the
    // default handling.
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == lblSearchStories && release) {
        lblSearchStories_Click();
        return true;
    }
    if (watched == SizeBarH && (release || event->type() == QEvent::MouseMove)) {
        // Converts the Qt event into the button and y values that DragSizeBar takes.
        const VbMouseArguments mouse = VbMouseArgumentsOf(*static_cast<QMouseEvent*>(event));
        if (release)
            SizeBarH_MouseUp();
        else
            SizeBarH_MouseMove(mouse.button, mouse.y);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The lists ------------------------------------------------------------------------------------

QString frmMyStories::FolderOf(int index) const {
    // Index 0 is the personal folder and any other index is the archives folder.
    return WalkFolderPath(index == 0 ? gPersonalTextsDirectory : gPersonalArchivesDirectory);
}

QString frmMyStories::RowPath(const QTreeWidgetItem* row) {
    // A null row gives an empty path, which MoveRow refuses.
    return row != nullptr ? row->data(0, kPathRole).toString() : QString();
}

bool frmMyStories::StoriesWalking() const {
    return walk_.IsRunning();
}

void frmMyStories::WaitForStories() {
    walk_.WaitForEnd();
}

// Empties the list and its header icons. Sorting returns to the first column ascending, with the
// up arrow shown, and the checked count returns to 0.
void frmMyStories::ResetList(int index) {
    StoryListView* list = lvStories[index];
    list->clear();
    for (int column = 0; column < kSummaryColumnCount; ++column)
        list->headerItem()->setIcon(column, QIcon());
    mSortKey[index] = 0;
    mSortOrder[index] = Qt::AscendingOrder;
    list->headerItem()->setIcon(0, ImageListHeaders.Image(1));
    mCheckedCount[index] = 0;
}

void frmMyStories::GetStories() {
    if (walk_.IsRunning())
        return;  // the walk under way refills the lists already
    // The preview and the selected list are cleared, so no command refers to a row that is about
    // to go.
    rtfStory->SetText(QString());
    walkErrors_.clear();
    mSelectedList = -1;
    for (int index = 0; index < 2; ++index) {
        ResetList(index);
        // The arrows go back to their single-arrow icons and stay disabled until stories are
        // checked.
        cmdArchives[index]->setIcon(ImageList1.Image(index == 0 ? 1 : 3));
        cmdArchives[index]->setEnabled(false);
        lvStories[index]->setEnabled(false);
    }
    for (QPushButton* command : {cmdOpen, cmdXML, cmdRemove})
        command->setEnabled(false);
    chkIncludeBackupStories->setEnabled(false);
    // The busy cursor stays until StoriesWalked.
    setCursor(Qt::BusyCursor);
    // The box is read once and captured by value; it stays disabled until the walk ends.
    const bool includeBackups = chkIncludeBackupStories->isChecked();
    // Each file found is read into a row by ReadLibraryRow, which is told whether backups count.
    walk_.Start({FolderOf(0), FolderOf(1)}, [includeBackups](const StoryFolderFile& file, XmlDocument& document) {
        return ReadLibraryRow(file, document, includeBackups);
    });
}

void frmMyStories::AddRows(const QList<StoryFolderRow>& rows) {
    // Root 1 rows go to the archives list, and every other root goes to the personal list.
    std::array<QList<QTreeWidgetItem*>, 2> added;
    for (const StoryFolderRow& found : rows) {
        auto* row = new StoryRow(found.summary);
        for (int column = kSummaryImageCount; column < kSummaryColumnCount; ++column)
            row->setTextAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
        row->setData(0, kPathRole, found.file.path);
        row->setCheckState(0, Qt::Unchecked);
        // Backups and other files are coloured across the shown columns only; the hidden sort date
        // column is left as it is.
        if (found.summary[kSummaryExtension] != u"xml") {
            for (int column = 0; column < kSortDateColumn; ++column)
                row->setForeground(column, kLightRed);
        }
        // Parse errors are kept until the walk ends, so no dialog interrupts the filling.
        if (found.parseError)
            walkErrors_.append(found);
        added[std::size_t(found.file.root == 1 ? 1 : 0)].append(row);
    }
    for (int index = 0; index < 2; ++index) {
        const QSignalBlocker quiet(lvStories[index]);  // rows added unchecked are no check event
        lvStories[index]->addTopLevelItems(added[index]);
    }
}

// The walk has ended: the lists take their order, their captions count their rows, and the
// stories that did not parse are reported in the order the walk met them.
void frmMyStories::StoriesWalked() {
    // An empty configured caption leaves its heading as it is. Otherwise, with a caption of
    // "Personal", a label of "stories" and 12 rows, the heading reads "Personal [#stories=12]".
    const std::array<const QString*, 2> captions = {&gTxtMyStoriesDirectoryPersonal, &gTxtMyStoriesDirectoryArchives};
    const std::array<QLabel*, 2> headings = {lblPersonal[0], lblArchives[0]};
    for (int index = 0; index < 2; ++index) {
        SortList(index);
        // The names tell the stories apart: the list's default width would cut them.
        WidenColumnToRows(*lvStories[index], 0);
        // Nothing is selected after a refill, matching mSelectedList being -1.
        lvStories[index]->clearSelection();
        lvStories[index]->setCurrentItem(nullptr);
        if (!captions[index]->isEmpty()) {
            headings[index]->setText(*captions[index] + QStringLiteral(" [#") + gMsgStoriesLabel + QLatin1Char('=') +
                                     QString::number(lvStories[index]->topLevelItemCount()) + QLatin1Char(']'));
        }
        lvStories[index]->setEnabled(true);
    }
    chkIncludeBackupStories->setEnabled(true);
    unsetCursor();
    // The errors are taken out of walkErrors_ before the dialogs are shown, so walkErrors_ is
    // empty again.
    const QList<StoryFolderRow> errors = std::exchange(walkErrors_, {});
    for (const StoryFolderRow& broken : errors) {
        const QString& extension = broken.summary[kSummaryExtension];
        const QString& path = broken.file.path;
        // The extension and its dot are cut off, so "/a/b/story.xml" is reported as "/a/b/story".
        // An empty extension keeps the whole path.
        ShowStoryParseError(extension.isEmpty() ? path : path.left(path.size() - extension.size() - 1),
                            *broken.parseError);
    }
}

void frmMyStories::SortList(int index) {
    // The sort compares rows with StoryRow::operator<, which ignores case.
    lvStories[index]->sortItems(mSortKey[index], mSortOrder[index]);
}

void frmMyStories::ShowCheckedCount(int index) {
    // For example, 3 checked stories in the personal list give Image(1+1), the double right arrow;
    // 1 checked story in the archives gives Image(3).
    cmdArchives[index]->setIcon(ImageList1.Image((index == 0 ? 1 : 3) + (mCheckedCount[index] >= 2 ? 1 : 0)));
    // Nothing moves into a folder the configuration does not name.
    cmdArchives[index]->setEnabled(mCheckedCount[index] != 0 && !FolderOf(1 - index).isEmpty());
    // Remove is enabled when either list has a checked row.
    cmdRemove->setEnabled(mCheckedCount[0] != 0 || mCheckedCount[1] != 0);
}

// ---- Events of the lists ----------------------------------------------------------------------

void frmMyStories::lvStories_ItemClick(int index, QTreeWidgetItem* row) {
    if (row == nullptr)
        return;
    // The preview, counts and commands are cleared first, so a failure below leaves none of them
    // showing an earlier row.
    rtfStory->SetText(QString());
    lblCount->clear();
    cmdOpen->setEnabled(false);
    cmdXML->setEnabled(false);
    // Only one list shows a selection, and mSelectedList records which one.
    lvStories[1 - index]->clearSelection();
    mSelectedList = index;
    // Files other than stories get no preview; Open is enabled for them in either list.
    if (!IsStoryExtension(Extension(row))) {
        cmdOpen->setEnabled(true);
        return;
    }
    const QString path = RowPath(row);
    XmlDocument document;
    // A file that fails to load is reported, and Open and XML stay disabled.
    if (!document.load(path)) {
        ShowStoryParseError(path, document.parseError());
        return;
    }
    const XmlNode body = ChildElement(document.documentElement(), QStringLiteral("Body"));
    // A story without a Body shows no preview, and its commands stay disabled.
    if (body.isNull())
        return;
    const StoryBodyText preview = ReadStoryBodyText(body);
    rtfStory->SetText(preview.text);
    lblCount->setText(StoryCountsCaption(preview));
    FitCount();
    // Open is enabled only for personal stories; XML is enabled for stories in both lists.
    cmdOpen->setEnabled(index == 0);
    cmdXML->setEnabled(true);
}

void frmMyStories::lvStories_DblClick(int index) {
    // A double click in the archives list does nothing, even on a file that is not a story.
    if (index == 0)
        cmdOpen_Click();
}

void frmMyStories::lvStories_ItemCheck(int index) {
    // The checked rows are counted again each time, because the signal does not say what the state
    // was before.
    int checked = 0;
    StoryListView* list = lvStories[index];
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++checked;
    }
    mCheckedCount[index] = checked;
    ShowCheckedCount(index);
}

void frmMyStories::lvStories_ColumnClick(int index, int column) {
    QTreeWidgetItem* header = lvStories[index]->headerItem();
    for (int i = 0; i < kSummaryColumnCount; ++i)
        header->setIcon(i, QIcon());
    // The shown date column sorts by the hidden date column, but its arrow is drawn on the shown
    // column.
    mSortKey[index] = column == kSummaryShownDate ? kSortDateColumn : column;
    // The order flips with each click, whichever column is clicked. After ResetList, the first
    // click sorts in descending order.
    if (mSortOrder[index] == Qt::DescendingOrder) {
        mSortOrder[index] = Qt::AscendingOrder;
        header->setIcon(column, ImageListHeaders.Image(1));
    } else {
        mSortOrder[index] = Qt::DescendingOrder;
        header->setIcon(column, ImageListHeaders.Image(2));
    }
    SortList(index);
}

void frmMyStories::lvStories_DragDrop(int fromIndex, int toIndex) {
    QTreeWidgetItem* row = lvStories[fromIndex]->currentItem();
    // Drops are ignored during a walk, because the rows are about to be rebuilt.
    if (fromIndex == toIndex || row == nullptr || walk_.IsRunning())
        return;
    // The lists are refilled only when MoveRow tried to move the file.
    if (MoveRow(fromIndex, row))
        GetStories();
}

// ---- Commands ----------------------------------------------------------------------------------

void frmMyStories::cmdOpen_Click() {
    if (mSelectedList < 0)
        return;
    const QList<QTreeWidgetItem*> selected = lvStories[mSelectedList]->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* row = selected.first();
    const QString extension = Extension(row);
    const QString path = RowPath(row);
    // Stories in the archives cannot be opened; the other files there can.
    if (mSelectedList == 1 && IsStoryExtension(extension))
        return;  // stories are opened from the personal folder only
    // Files with these extensions are read into the editor; any other file goes to the desktop's
    // handler.
    static const QStringList kRead = {QStringLiteral("xml"), QStringLiteral("bml"), QStringLiteral("doc"),
                                      QStringLiteral("rtf"), QStringLiteral("txt")};
    if (!kRead.contains(extension)) {
        ShellOpen(path);  // nothing is read into the editor: its story stays as it is
        return;
    }
    // When this refuses, the window stays open and nothing is read.
    if (!LeaveStoryForAnother())
        return;
    // The callback closes the window with Accepted.
    OpenChosenStoryFile(path, [this] { done(QDialog::Accepted); });
}

void frmMyStories::cmdXML_Click() {
    if (mSelectedList < 0)
        return;
    const QList<QTreeWidgetItem*> selected = lvStories[mSelectedList]->selectedItems();
    // Only stories have an XML view; it opens the file with the desktop's handler.
    if (!selected.isEmpty() && IsStoryExtension(Extension(selected.first())))
        ShellOpen(RowPath(selected.first()));
}

// Returns true when a move was tried, even one that failed, so the caller refreshes. It returns
// false when there was nothing to try: no target folder, no path, the same file, or a declined
// replacement.
bool frmMyStories::MoveRow(int fromIndex, QTreeWidgetItem* row) {
    const QString toFolder = FolderOf(1 - fromIndex);
    const QString source = RowPath(row);
    if (toFolder.isEmpty() || source.isEmpty())
        return false;
    // The file keeps its name at the top of the other folder, so "personal/sub/a.xml" becomes
    // "archives/a.xml".
    const QString target = JoinPath(toFolder, FileNameOf(source));
    if (CanonicalPath(source) == CanonicalPath(target))
        return false;  // the file is already there: a copy over itself would lose it
    const QFileInfo existing(target);
    // isSymLink also catches a broken link, for which exists() is false.
    if (existing.exists() || existing.isSymLink()) {
        // The No button is the default, so pressing Enter keeps the file that is already there.
        const PromptAnswer answer = AppPrompts().Message(gMsgStoryAlreadyPresent + kCrLf + target + kCrLf +
                                                             gMsgStoryBackupReplace,
                                                         MessageIcon::Exclamation, MessageButtons::YesNo,
                                                         DefaultButton::Second);
        if (answer != PromptAnswer::Yes)
            return false;
    }
    QString error;
    // A failed move is reported but still counts as tried.
    if (!MoveStoryFile(source, target, &error)) {
        AppPrompts().Message(source + QStringLiteral(" -> ") + target + kCrLf + error, MessageIcon::Exclamation,
                             MessageButtons::OK);
    }
    return true;
}

void frmMyStories::cmdArchives_Click(int index) {
    if (walk_.IsRunning())
        return;
    QList<QTreeWidgetItem*> checked;
    StoryListView* list = lvStories[index];
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked.append(list->topLevelItem(i));
    }
    // MoveRow asks a question for each file already present, one checked row after another.
    for (QTreeWidgetItem* row : checked)
        MoveRow(index, row);
    // The lists are refilled even when every move was declined.
    GetStories();
}

void frmMyStories::cmdRemove_Click() {
    if (walk_.IsRunning())
        return;
    QStringList paths;
    // Checked rows of both lists are collected, whichever list had the focus.
    for (StoryListView* list : lvStories) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                paths.append(RowPath(list->topLevelItem(i)));
        }
    }
    if (paths.isEmpty())
        return;
    if (AppPrompts().Message(TrashQuestion(paths), MessageIcon::Question, MessageButtons::YesNo,
                             DefaultButton::Second) != PromptAnswer::Yes)
        return;
    bool anyGone = false;
    // RecycleFile is called before the ||, so every path is tried even after a success or failure.
    for (const QString& path : paths)
        anyGone = RecycleFile(path, AppPrompts()) || anyGone;
    // The lists are refilled only when at least one file went to the trash.
    if (anyGone)
        GetStories();
}

void frmMyStories::cmdCancel_Click() {
    done(QDialog::Rejected);
}

void frmMyStories::chkIncludeBackupStories_Click() {
    GetStories();
}

void frmMyStories::lblSearchStories_Click() {
    // The flag is read by ShowMyStoriesWindow after exec returns; the search window opens only
    // then.
    searchRequested_ = true;
    done(QDialog::Rejected);
}

// ---- The size bar ----------------------------------------------------------------------------

void frmMyStories::SizeBarH_MouseMove(int button, float y) {
    // The bar follows the pointer vertically; the other controls move only when the mouse is
    // released.
    DragSizeBar(*SizeBarH, button, y, Qt::Vertical);
}

void frmMyStories::SizeBarH_MouseUp() {
    // Returns the bar to the window's palette once the drag ends.
    SizeBarH->setPalette(palette());
    MyStoriesControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    // The controls are laid out around the bar's new position and written back through the
    // bindings.
    controls = DropMyStoriesSizeBar(controls);
    WriteLayoutControls(bindings);
}

// ---- Opening the window ----------------------------------------------------------------------

void ShowMyStoriesWindow() {
    bool searchNext = false;
    {
        // The window has its own scope, so it is destroyed before the search window opens.
        frmMyStories window;
        window.exec();
        searchNext = window.SearchRequested();
    }
    if (searchNext)
        ShowSearchStoriesWindow();
}

}  // namespace qb
