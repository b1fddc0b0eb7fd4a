/*
 * A window for browsing the NewsML files of a configured folder in a sortable list, filtered by
 * category and search text. The constructor builds controls at designed places in twips, then
 * menus and popups, then Form_Load applies stored settings and configured captions. A search
 * starts the asynchronous folder walk in walk_. Rows come back in batches tagged with a listing
 * number, and batches from a listing given up are dropped. ListingEnded then sorts, sizes the
 * columns and reports files that could not be listed. Layout changes read the bound controls into
 * a NewsControls, compute new places and write them back. Form_Unload saves placement, splitter
 * and search history once.
 */
#include "news/frm_news.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "platform/widgets/text_fit.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/screen/window_on_screen.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/vb_mouse.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "settings/stored_window_placement.h"
#include "settings/tool_window_settings.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

// Up to this many rows the list is sorted and measured again at every batch; beyond it, only when
// the listing ends.
constexpr int kSortEachBatchRows = 1000;
const QString kCrLf = QStringLiteral("\r\n");

// Geometry is designed and stored in twips; these convert it per axis to and from the screen's
// pixels.
int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

// Rows sort by the text of the sort column, as the list view compares texts, except priority and
// revision, which compare as the numbers they are (as text, 10 would come before 9). The texts
// are kept beside the cells as they are set: a sort of thousands of rows compares them often.
class NewsListRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Any text set through setText arrives here, so the cached sort key for the column always
    // follows the last text given to it.
    void setData(int column, int role, const QVariant& value) override {
        QTreeWidgetItem::setData(column, role, value);
        if (role == Qt::DisplayRole && column >= 0 && column < kNewsColumnCount)
            keys_[column] = value.toString();
    }

    // The sort column comes from the owning widget, and 0 is used when the row is not in a widget
    // yet.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const auto* row = dynamic_cast<const NewsListRow*>(&other);
        // A row of another type, or a column outside the cache, falls back to Qt's own comparison.
        if (row == nullptr || column < 0 || column >= kNewsColumnCount)
            return QTreeWidgetItem::operator<(other);
        if (column == kNewsColPriority || column == kNewsColRevision)
            return keys_[column].toInt() < row->keys_[column].toInt();
        return keys_[column].compare(row->keys_[column], Qt::CaseInsensitive) < 0;
    }

private:
    std::array<QString, kNewsColumnCount> keys_;
};

// What the status bar says of a file left out of the list.
QString UnlistedFileText(const NewsRow& row) {
    if (row.otherRoot)
        return QStringLiteral("Not a NewsML 1 item:") + row.name + QStringLiteral(", root element: ") + *row.otherRoot;
    const XmlParseError& error = *row.parseError;
    return QStringLiteral("Parsing error:") + row.name + QStringLiteral(", Ligne: ") + QString::number(error.line) +
           QStringLiteral(", position: ") + QString::number(error.linepos) + QLatin1Char(' ') + error.srcText.trimmed() +
           QLatin1Char(' ') + error.reason;
}

// The optional columns (3 to 7) and their Columns entries.
constexpr std::array<int, 5> kOptionalColumns = {kNewsColSlug, kNewsColCategory, kNewsColPriority, kNewsColRevision,
                                                 kNewsColWordCount};

}  // namespace

// Copy colours come from the shared legend values that Form_Load sets; a row never copied gets an
// invalid colour.
QColor NewsCopyColor(NewsCopyState state) {
    switch (state) {
    case NewsCopyState::Whole: return ColorFromValue(gColorNewsAlreadyCopied);
    case NewsCopyState::Part: return ColorFromValue(gColorNewsPartiallyCopied);
    case NewsCopyState::None: break;
    }
    return QColor();
}

// An owned window is a tool window of its owner, which the window managers keep above it however
// the owner is clicked; it keeps the buttons of a window of its own, as a copy minimises it.
frmNews::frmNews(QWidget* owner)
    : QMainWindow(owner, owner != nullptr ? Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                                          : Qt::Window) {
    // The window deletes itself once closed, so nothing may keep a plain pointer to it past
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    BuildMenus();
    BuildPopupMenus();
    // Form_Load needs every control and menu entry to exist already, so it runs last.
    Form_Load();
}

frmNews::~frmNews() {
    // Stops the folder walk so that none of its callbacks reach a destroyed window.
    walk_.Cancel();
}

// ---- Controls ----------------------------------------------------------------------------------

void frmNews::BuildControls() {
    setObjectName(QStringLiteral("frmNews"));
    // The controls' places are designed in twips for captions of 8 points.
    QFont small = font();
    small.setPointSizeF(8);
    // The window font is 8 points, so every child control built below starts with the size the
    // twips places were designed for.
    setFont(small);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    // Resizes of the client area drive Form_Resize through eventFilter.
    client_->installEventFilter(this);
    QWidget* area = client_;
    auto label = [area](const char* name, const QString& text, QWidget* parent = nullptr) {
        auto* control = new QLabel(text, parent != nullptr ? parent : area);
        control->setObjectName(QLatin1String(name));
        // Plain text, so a configured caption containing markup shows as written.
        control->setTextFormat(Qt::PlainText);
        return control;
    };
    auto place = [](QWidget* control, int left, int top, int width, int height) {
        // Places in twips (left, top, width, height), keeping whether the control is visible
        // within its parent.
        WriteLayoutControl(*control, LayoutControl{left, top, width, height, control->isVisibleTo(control->parentWidget())});
    };
    auto box = [area](const char* name) {
        auto* control = new RichTextBox(area);
        control->setObjectName(QLatin1String(name));
        // The text panes show what the program puts in them; the user cannot edit them.
        control->SetLocked(true);
        return control;
    };

    lblFolder = label("lblFolder", QString());
    place(lblFolder, 120, 0, 132, 492);
    lblFolder->setText(QStringLiteral("\u25A4"));  // something to rest the pointer on
    for (int index = 0; index < 2; ++index) {
        // Index 0 is the current-news folder and 1 the archives; optRepository_Click swaps the
        // folder held by lblFolder's tooltip.
        optRepository[index] = new QRadioButton(index == 0 ? QStringLiteral("Current news") : QStringLiteral("Archives"), area);
        optRepository[index]->setObjectName(QStringLiteral("optRepository%1").arg(index));
        place(optRepository[index], 360, index == 0 ? 0 : 280, 1812, 252);
        connect(optRepository[index], &QRadioButton::clicked, this, [this, index] { optRepository_Click(index); });
    }
    optRepository[0]->setChecked(true);
    lblNewsCategories = label("lblNewsCategories", QStringLiteral("News Categories"));
    place(lblNewsCategories, 2520, 0, 2172, 240);
    for (int index = 0; index < 2; ++index) {
        lstNewsCategories[index] = new QComboBox(area);
        lstNewsCategories[index]->setObjectName(QStringLiteral("lstNewsCategories%1").arg(index));
        place(lstNewsCategories[index], 2520, index == 0 ? 240 : 480, 2172, 300);
        // activated fires on a user choice only, so setting the index in code does not start a
        // search.
        connect(lstNewsCategories[index], &QComboBox::activated, this, [this, index] { lstNewsCategories_Click(index); });
    }
    // The hidden second list holds the category codes, row for row beside the names of the visible
    // one.
    lstNewsCategories[1]->hide();
    lbllblContents = label("lbllblContents", QStringLiteral("Search following content"));
    place(lbllblContents, 5040, 0, 2172, 240);
    lstTxtSearch = new QComboBox(area);
    lstTxtSearch->setObjectName(QStringLiteral("lstTxtSearch"));
    lstTxtSearch->setEditable(true);
    lstTxtSearch->setInsertPolicy(QComboBox::NoInsert);  // the history is kept by the listing
    place(lstTxtSearch, 5040, 240, 2172, 300);
    // Enter in the search box goes through the key handler as key 13, which starts the search.
    connect(lstTxtSearch->lineEdit(), &QLineEdit::returnPressed, this, [this] { lstTxtSearch_KeyPress(13); });
    chkMatchCase = new QCheckBox(QStringLiteral("Match case"), area);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    place(chkMatchCase, 7320, 240, 1752, 252);
    cmdSearch = new QPushButton(QStringLiteral("Get News list"), area);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    place(cmdSearch, 9120, 120, 1212, 432);
    connect(cmdSearch, &QPushButton::clicked, this, &frmNews::cmdSearch_Click);
    lblRepository = label("lblRepository", QString());
    lblArchivesRepository = label("lblArchivesRepository", QString());
    lblRepository->hide();
    lblArchivesRepository->hide();

    lvNewsML = new QTreeWidget(area);
    lvNewsML->setObjectName(QStringLiteral("lvNewsML"));
    lvNewsML->setRootIsDecorated(false);
    lvNewsML->setUniformRowHeights(true);
    lvNewsML->setAllColumnsShowFocus(true);
    lvNewsML->setSelectionMode(QAbstractItemView::SingleSelection);
    // The sort is shown by arrow icons on the header items instead, set in lvNewsML_ColumnClick.
    lvNewsML->header()->setSortIndicatorShown(false);
    lvNewsML->header()->setSectionsClickable(true);
    lvNewsML->header()->setStretchLastSection(false);
    lvNewsML->installEventFilter(this);
    connect(lvNewsML->header(), &QHeaderView::sectionClicked, this, &frmNews::lvNewsML_ColumnClick);
    // itemEntered needs mouse tracking, which ApplyHoverSelection turns on only in hover mode; the
    // check here guards the mode again.
    connect(lvNewsML, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* row) {
        if (mnuSelect[1]->isChecked())
            lvNewsML->setCurrentItem(row);
    });
    // Only changes in column 0, where the check box is, reach the check handler; AddRows blocks
    // the signals while it adds unchecked rows.
    connect(lvNewsML, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column == 0)
            lvNewsML_ItemCheck(row);
    });
    connect(lvNewsML, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { lvNewsML_ItemClick(row); });
    // The menu comes once the press has done its work on the list's selection.
    lvNewsML->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvNewsML, &QWidget::customContextMenuRequested, this, [this] { lvNewsML_MouseDown(2); });
    // The vertical splitter between the list and the item pane; eventFilter passes its moves and
    // releases to the drag handlers.
    SizeBarV = new QFrame(area);
    SizeBarV->setObjectName(QStringLiteral("SizeBarV"));
    SizeBarV->setCursor(Qt::SizeHorCursor);
    SizeBarV->setAutoFillBackground(true);
    SizeBarV->installEventFilter(this);
    rtfNewsML = box("rtfNewsML");
    connect(rtfNewsML, &RichTextBox::Click, this, &frmNews::rtfNewsML_Click);
    connect(rtfNewsML, &RichTextBox::GotFocus, this, &frmNews::rtfNewsML_GotFocus);
    connect(rtfNewsML, &RichTextBox::SelChange, this, &frmNews::rtfNewsML_SelChange);
    connect(rtfNewsML, &RichTextBox::MouseDown, this, [this](int button) { rtfNewsML_MouseDown(button); });

    FrameStatus = new QGroupBox(area);
    FrameStatus->setObjectName(QStringLiteral("FrameStatus"));
    const QStyle* look = style();
    // Status images are added in the order Embargoed, Withheld and Canceled, and are read back as
    // Image(index + 1), so the image list counts from 1.
    ImageListStatus.Add(look->standardIcon(QStyle::SP_MessageBoxWarning));
    ImageListStatus.Add(look->standardIcon(QStyle::SP_BrowserStop));
    ImageListStatus.Add(look->standardIcon(QStyle::SP_DialogCancelButton));
    // Header image 1 is the up arrow (ascending) and 2 the down arrow (descending).
    ImageListHeaders.Add(look->standardIcon(QStyle::SP_ArrowUp));
    ImageListHeaders.Add(look->standardIcon(QStyle::SP_ArrowDown));
    const std::array<QString, 3> statuses = {QStringLiteral("Embargoed"), QStringLiteral("Withheld"), QStringLiteral("Canceled")};
    for (int index = 0; index < 3; ++index) {
        const int top = std::array<int, 3>{240, 552, 840}[index];
        picStatus[index] = new QLabel(FrameStatus);
        picStatus[index]->setObjectName(QStringLiteral("picStatus%1").arg(index));
        picStatus[index]->setPixmap(ImageListStatus.Image(index + 1).pixmap(PxY(240)));
        place(picStatus[index], 120, top, 300, 260);
        // Created with an empty name because the indexed name is set on the next line.
        lblStatus[index] = label("", statuses[index], FrameStatus);
        lblStatus[index]->setObjectName(QStringLiteral("lblStatus%1").arg(index));
        place(lblStatus[index], 480, top, 1000, 260);
    }
    lblBoldPriority = label("lblBoldPriority", QStringLiteral("Priority < 3"), FrameStatus);
    QFont bold = lblBoldPriority->font();
    bold.setBold(true);
    lblBoldPriority->setFont(bold);
    // Its right edge is the designed one; it may reach left over the free space of its row, so
    // that a longer configured text shows whole.
    place(lblBoldPriority, 1560, 240, 1668, 260);
    // Right-aligned, so that widening the label to the left keeps its right edge where it was
    // designed.
    lblBoldPriority->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNewsAlreadyCopied[0] = label("lblNewsAlreadyCopied0", QStringLiteral("News already copied"), FrameStatus);
    lblNewsAlreadyCopied[1] = label("lblNewsAlreadyCopied1", QStringLiteral("News partially copied"), FrameStatus);
    place(lblNewsAlreadyCopied[0], 1560, 552, 1680, 260);
    place(lblNewsAlreadyCopied[1], 1548, 840, 1680, 260);

    lblLog = label("lblLog", QStringLiteral("Copies Log"));
    rtfLog = box("rtfLog");
    lblLocation = label("lblLocation", QStringLiteral("Location"));
    rtfLocation = box("rtfLocation");
    lblOrganization = label("lblOrganization", QStringLiteral("Organization/Company"));
    rtfOrganization = box("rtfOrganization");
    cmdCopySelection = new QPushButton(QStringLiteral("Copy selected text"), area);
    cmdCopySelection->setObjectName(QStringLiteral("cmdCopySelection"));
    cmdSortSelectedNews = new QPushButton(QStringLiteral("Sort selected news"), area);
    cmdSortSelectedNews->setObjectName(QStringLiteral("cmdSortSelectedNews"));
    cmdCopySelection->setEnabled(false);
    cmdSortSelectedNews->setEnabled(false);
    connect(cmdCopySelection, &QPushButton::clicked, this, &frmNews::cmdCopySelection_Click);
    connect(cmdSortSelectedNews, &QPushButton::clicked, this, &frmNews::cmdSortSelectedNews_Click);
    // Four panels: files read, rows listed, the first unlisted file and one more; Form_Resize
    // gives them equal widths.
    StatusBarNews = new StatusBar(4, area);
    StatusBarNews->setObjectName(QStringLiteral("StatusBarNews"));

    NewsControls designed = DesignedNewsControls();
    // Applies the designed twips places to the thirteen controls bound in Bindings; the search row
    // keeps the places set above.
    WriteLayoutControls(Bindings(designed));
    client_->resize(PxX(kNewsDesignedWidth), PxY(kNewsDesignedHeight));
    // The window is taller than the client by the menu bar, which sits above the client area.
    resize(PxX(kNewsDesignedWidth), PxY(kNewsDesignedHeight) + menuBar()->sizeHint().height());
}

void frmNews::BuildMenus() {
    mnuColumns = menuBar()->addMenu(QStringLiteral("Columns"));
    mnuColumns->setObjectName(QStringLiteral("mnuColumns"));
    connect(mnuColumns, &QMenu::aboutToShow, this, &frmNews::mnuColumns_Click);
    const std::array<const char*, 5> names = {"mnuSlug", "mnuCategory", "mnuPriority", "mnuRevision", "mnuWordCount"};
    const std::array<const char*, 5> captions = {"Slug", "Category", "Priority", "Revision", "Word count"};
    const std::array<QAction**, 5> entries = {&mnuSlug, &mnuCategory, &mnuPriority, &mnuRevision, &mnuWordCount};
    for (std::size_t i = 0; i < names.size(); ++i) {
        QAction* entry = mnuColumns->addAction(QLatin1String(captions[i]));
        entry->setObjectName(QLatin1String(names[i]));
        entry->setCheckable(true);
        entry->setChecked(true);
        // Menu handlers take a column number counting from 1; mnuColumn_Click subtracts 1 again to
        // reach the list's column.
        const int column = kOptionalColumns[i] + 1;
        connect(entry, &QAction::triggered, this, [this, column] { mnuColumn_Click(column); });
        *entries[i] = entry;
    }
    mnuPreferences = menuBar()->addMenu(QStringLiteral("Preferences"));
    mnuPreferences->setObjectName(QStringLiteral("mnuPreferences"));
    mnuDate = mnuPreferences->addMenu(QStringLiteral("Date"));
    mnuDate->setObjectName(QStringLiteral("mnuDate"));
    // The captions are rebuilt each time the menu opens, showing the current date in every format.
    connect(mnuDate, &QMenu::aboutToShow, this, &frmNews::mnuDate_Click);
    const QStringList dateCaptions = {QStringLiteral("DD/MM/YYYY"), QStringLiteral("DD/MM/YY"), QStringLiteral("DD/MM"),
                                      QStringLiteral("MM/DD/YYYY"), QStringLiteral("MM/DD/YY"), QStringLiteral("MM/DD")};
    // The caption list has six entries, so kNewsDateFormatCount may not exceed six.
    for (int index = 0; index < kNewsDateFormatCount; ++index) {
        mnuDateFormat[index] = mnuDate->addAction(dateCaptions[index]);
        mnuDateFormat[index]->setObjectName(QStringLiteral("mnuDateFormat%1").arg(index));
        mnuDateFormat[index]->setCheckable(true);
        connect(mnuDateFormat[index], &QAction::triggered, this, [this, index] { mnuDateFormat_Click(index); });
    }
    mnuTime = mnuPreferences->addMenu(QStringLiteral("Time"));
    mnuTime->setObjectName(QStringLiteral("mnuTime"));
    connect(mnuTime, &QMenu::aboutToShow, this, &frmNews::mnuTime_Click);
    const QStringList timeCaptions = {QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM")};
    for (int index = 0; index < kNewsTimeFormatCount; ++index) {
        mnuTimeFormat[index] = mnuTime->addAction(timeCaptions[index]);
        mnuTimeFormat[index]->setObjectName(QStringLiteral("mnuTimeFormat%1").arg(index));
        mnuTimeFormat[index]->setCheckable(true);
        connect(mnuTimeFormat[index], &QAction::triggered, this, [this, index] { mnuTimeFormat_Click(index); });
    }
    mnuCopyHeadlines = mnuPreferences->addAction(QStringLiteral("Copy news headlines"));
    mnuCopyHeadlines->setObjectName(QStringLiteral("mnuCopyHeadlines"));
    mnuCopyHeadlines->setCheckable(true);
    connect(mnuCopyHeadlines, &QAction::triggered, this, &frmNews::mnuCopyHeadlines_Click);
    mnuPreferences->addSeparator();
    // The two entries are kept exclusive by mnuSelect_Click, not by an action group.
    const std::array<QString, 2> selectCaptions = {QStringLiteral("On click"), QStringLiteral("Mouse pointer hovers over item")};
    for (int index = 0; index < 2; ++index) {
        mnuSelect[index] = mnuPreferences->addAction(selectCaptions[index]);
        mnuSelect[index]->setObjectName(QStringLiteral("mnuSelect%1").arg(index));
        mnuSelect[index]->setCheckable(true);
        connect(mnuSelect[index], &QAction::triggered, this, [this, index] { mnuSelect_Click(index); });
    }
}

// Pairs each field of a NewsControls with its widget, so that ReadLayoutControls and
// WriteLayoutControls copy geometry between them; c must outlive the bindings returned.
LayoutBindings frmNews::Bindings(NewsControls& c) {
    return {{&c.lvNewsML, lvNewsML},
            {&c.SizeBarV, SizeBarV},
            {&c.rtfNewsML, rtfNewsML},
            {&c.FrameStatus, FrameStatus},
            {&c.lblLog, lblLog},
            {&c.rtfLog, rtfLog},
            {&c.lblLocation, lblLocation},
            {&c.rtfLocation, rtfLocation},
            {&c.lblOrganization, lblOrganization},
            {&c.rtfOrganization, rtfOrganization},
            {&c.cmdCopySelection, cmdCopySelection},
            {&c.cmdSortSelectedNews, cmdSortSelectedNews},
            {&c.StatusBarNews, StatusBarNews}};
}

// ---- Load and unload -----------------------------------------------------------------------------

void frmNews::Form_Load() {
    // 1. The columns.
    const QStringList headers = {gTxtNewsDateTime, gTxtNewsHeadLine, gTxtNewsSlugLine, gTxtNewsCategory,
                                 gTxtNewsPriority, gTxtNewsRevision, gTxtNewsWordCount, QString()};
    // The column count includes the hidden raw-date column, whose header caption is empty.
    lvNewsML->setColumnCount(kNewsColumnCount);
    lvNewsML->setHeaderLabels(headers);
    // Created widths in twips; the raw-date column gets 0.
    const std::array<int, kNewsColumnCount> created = {1800, 1400, 1400, 800, 400, 400, 600, 0};
    for (int column = 0; column < kNewsColumnCount; ++column) {
        lvNewsML->setColumnWidth(column, PxX(created[column]));
        // Category and every column after it have centred captions, matching the centred cells
        // AddRows sets.
        if (column >= kNewsColCategory)
            lvNewsML->headerItem()->setTextAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // The raw date stays in the rows as the sort key behind the formatted date column.
    lvNewsML->setColumnHidden(kNewsColRawDate, true);
    SetCaption(mnuSlug, gTxtNewsSlugLine);
    SetCaption(mnuCategory, gTxtNewsCategory);
    SetCaption(mnuPriority, gTxtNewsPriority);
    SetCaption(mnuRevision, gTxtNewsRevision);
    SetCaption(mnuWordCount, gTxtNewsWordCount);
    // 2. The item pane.
    SetBackColor(rtfNewsML, ColorFromValue(gBackgroundColor));

    // 3 to 9. What the last news window closed left.
    const NewsWindowSettings stored = ReadNewsWindowSettings();
    // Closed minimised (a copy minimises it), it opens normal at its designed place and size; the
    // splitter stored with it was placed in the size it had, and in the designed one would leave
    // the item pane a sliver: it opens as without a stored place.
    const bool closedMinimised = stored.placement.windowState == 1;
    // The stored splitter is dropped together with the placement when the window was closed
    // minimised.
    const std::optional<int> storedSplitter = closedMinimised ? std::nullopt : stored.sizeBarV;
    if (!closedMinimised)
        ApplyWindowPlacement(*this, stored.placement);
    if (storedSplitter)
        SizeBarV->move(PxX(*storedSplitter), SizeBarV->y());
    const std::array<QAction*, 5> columnEntries = {mnuSlug, mnuCategory, mnuPriority, mnuRevision, mnuWordCount};
    for (std::size_t i = 0; i < kOptionalColumns.size(); ++i) {
        const int width = stored.columnWidths[i];
        // A stored width of 0 hides the column and unchecks its menu entry.
        lvNewsML->setColumnWidth(kOptionalColumns[i], width > 0 ? PxX(width) : 0);
        columnEntries[i]->setChecked(width != 0);
    }
    mDateFormat = stored.dateFormat;
    mTimeFormat = stored.timeFormat;
    for (int index = 0; index < kNewsDateFormatCount; ++index)
        mnuDateFormat[index]->setChecked(index == mDateFormat);
    for (int index = 0; index < kNewsTimeFormatCount; ++index)
        mnuTimeFormat[index]->setChecked(index == mTimeFormat);
    mnuCopyHeadlines->setChecked(stored.copyHeadlines);
    mnuSelect[0]->setChecked(!stored.selectOnHover);
    mnuSelect[1]->setChecked(stored.selectOnHover);
    // Turns mouse tracking on or off to match the stored select mode.
    ApplyHoverSelection();
    lstTxtSearch->addItems(stored.searchTerms);
    lstTxtSearch->setCurrentIndex(-1);
    // The history fills the drop-down list, but the search box opens empty with no entry chosen.
    lstTxtSearch->setEditText(QString());

    // 10. Configured captions.
    SetCaptionWhenNotEmpty(optRepository[0], gTxtNewsCurrent);
    SetCaptionWhenNotEmpty(optRepository[1], gTxtNewsArchives);
    SetCaptionWhenNotEmpty(lbllblContents, gTxtSearchStoriesContents);
    SetCaptionWhenNotEmpty(chkMatchCase, gTxtSearchTextMatchCase);
    SetCaptionWhenNotEmpty(cmdSearch, gTxtNewsSearchList);
    SetCaptionWhenNotEmpty(lblStatus[0], gTxtNewsEmbargoed);
    SetCaptionWhenNotEmpty(lblStatus[1], gTxtNewsWithheld);
    SetCaptionWhenNotEmpty(lblStatus[2], gTxtNewsCanceled);
    SetCaptionWhenNotEmpty(mnuColumns, gTxtNewsColumns);
    SetCaptionWhenNotEmpty(mnuDate, gTxtPreferencesBookmarksDate);
    SetCaptionWhenNotEmpty(mnuTime, gTxtPreferencesBookmarksTime);
    SetCaptionWhenNotEmpty(mnuCopyHeadlines, gTxtNewsCopyHeadlines);
    SetCaptionWhenNotEmpty(mnuSelect[0], gTxtNewsSelectOnClick);
    SetCaptionWhenNotEmpty(mnuSelect[1], gTxtNewsSelectHover);
    SetCaptionWhenNotEmpty(lblBoldPriority, gTxtNewsBoldPriority);
    SetCaptionWhenNotEmpty(lblNewsAlreadyCopied[0], gTxtNewsAlreadyCopied);
    SetCaptionWhenNotEmpty(lblNewsAlreadyCopied[1], gTxtNewsPartiallyCopied);
    SetCaptionWhenNotEmpty(lblLog, gTxtNewsLog);
    SetCaptionWhenNotEmpty(lblLocation, gTxtNewsLocation);
    SetCaptionWhenNotEmpty(lblOrganization, gTxtNewsOrganization);
    SetCaptionWhenNotEmpty(cmdSortSelectedNews, gTxtNewsSort);
    SetCaptionWhenNotEmpty(cmdCopySelection, gTxtNewsCopySelection);
    SetCaptionWhenNotEmpty(lblNewsCategories, gNewsCategoriesName);
    // The popup menus say what the window's own commands say.
    SetCaptionWhenNotEmpty(mnuSortSelectedNews, gTxtNewsSort);
    SetCaptionWhenNotEmpty(mnuCopySelection, gTxtNewsCopySelection);
    for (QAction* copyAll : {mnuCopyAll, mnuCopyAllListView})
        SetCaptionWhenNotEmpty(copyAll, gTxtNewsCopyAll);
    // A configured caption longer than its designed place still shows whole on hovering.
    for (QWidget* control : std::initializer_list<QWidget*>{optRepository[0], optRepository[1], chkMatchCase, cmdSearch,
                                                            lblStatus[0], lblStatus[1], lblStatus[2]})
        control->setToolTip(Caption(control));
    // The main window's menus may not be registered; the window's menus then keep their own
    // captions.
    if (ControlRegistry<MenuControls>::Has()) {
        if (const QAction* preferences = MenusUi().mnuToolsPreferences)
            mnuPreferences->setTitle(preferences->text());
        if (const QAction* print = MenusUi().mnuFilePrint) {
            for (QAction* entry : {mnuPrint, mnuPrintListView})
                entry->setText(print->text());
        }
    }

    // 11, 12. The categories, all of them first.
    lstNewsCategories[0]->addItem(gNewsAllCategories.isEmpty() ? QStringLiteral("All") : gNewsAllCategories);
    lstNewsCategories[1]->addItem(QString());
    // The qualified name reaches the namespace-level name and code lists, not the member combo
    // boxes. Only as many rows as both lists have are used, so names and codes stay aligned.
    const qsizetype rows = std::min(qb::lstNewsCategories[0].size(), qb::lstNewsCategories[1].size());
    for (qsizetype row = 0; row < rows; ++row) {
        lstNewsCategories[0]->addItem(qb::lstNewsCategories[0].at(row));
        lstNewsCategories[1]->addItem(qb::lstNewsCategories[1].at(row));
    }
    lstNewsCategories[0]->setCurrentIndex(0);
    lstNewsCategories[1]->setCurrentIndex(0);
    // Empty codes mean no category filter, matching the "All" row chosen above.
    mCategoryCode1.clear();
    mCategoryCode2.clear();

    // 13. Newest first.
    mSortKey = kNewsColRawDate;
    mSortOrder = Qt::DescendingOrder;
    lvNewsML->headerItem()->setIcon(kNewsColDate, ImageListHeaders.Image(2));

    // 14. The copied colours of the legend.
    gColorNewsAlreadyCopied = ValueFromColor(QColor(0, 0, 255));
    gColorNewsPartiallyCopied = ValueFromColor(QColor(128, 128, 128));
    SetForeColor(lblNewsAlreadyCopied[0], ColorFromValue(gColorNewsAlreadyCopied));
    SetForeColor(lblNewsAlreadyCopied[1], ColorFromValue(gColorNewsPartiallyCopied));
    FitCaptions();
    // The list is widened for titles only when there was no stored splitter place, which would
    // otherwise be overridden.
    if (!storedSplitter)
        OpenWithTitlesReadable();
    KeepWindowOnScreen(*this);
}

// The designed list is too narrow for its columns' captions and a headline beside them: without
// a splitter place of the user's, the list opens wide enough to read titles, and the window
// widens so that the item pane keeps its designed width (as far as the screen allows).
void frmNews::OpenWithTitlesReadable() {
    // Captions are widened first, so the widths read next include what the captions need.
    WidenColumnsToCaptions(*lvNewsML->header());
    NewsColumnWidths widths{};
    for (int column = 0; column < kNewsColumnCount; ++column)
        widths[column] = TwX(lvNewsML->columnWidth(column));
    NewsControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    // The bindings hold pointers into controls, so assigning the new places here is what
    // WriteLayoutControls then writes.
    controls = OpenNewsSplitter(controls, NewsListWidthForTitles(widths, mnuSlug->isChecked()));
    WriteLayoutControls(bindings);
    // The client area runs the window's whole width (the menu bar is above it). A maximised
    // window keeps the screen's width.
    if (windowState() == Qt::WindowNoState)
        resize(std::max(width(), PxX(NewsClientWidthBeside(controls))), height());
}

// The designed places were drawn for shorter captions in a smaller font: the search row, the
// legend and the commands take the room their captions need, and the window opens wide enough
// for the search row.
void frmNews::FitCaptions() {
    FitLabelToText(*lblFolder);
    WidenToCaption(*chkMatchCase);
    TwipsRect search = TwipsGeometry(*cmdSearch);
    // Keeps the search button at least 60 twips right of the match-case box's right edge.
    search.Left = std::max(search.Left, TwipsGeometry(*chkMatchCase).Left + TwipsGeometry(*chkMatchCase).Width + 60);
    SetTwipsGeometry(*cmdSearch, search);
    WidenToCaption(*cmdSearch);

    // The legend's captions stand right of its signs: the frame grows by what they lack.
    int lacking = 0;
    for (QLabel* caption : {lblBoldPriority, lblNewsAlreadyCopied[0], lblNewsAlreadyCopied[1]})
        lacking = std::max(lacking, PixelsToTwips(caption->sizeHint().width(), Qt::Horizontal) - TwipsGeometry(*caption).Width);
    if (lacking > 0) {
        // The frame and all three captions widen by the same shortfall, so their right edges stay
        // lined up.
        for (QWidget* grown : std::initializer_list<QWidget*>{FrameStatus, lblBoldPriority, lblNewsAlreadyCopied[0],
                                                               lblNewsAlreadyCopied[1]}) {
            TwipsRect place = TwipsGeometry(*grown);
            place.Width += lacking;
            SetTwipsGeometry(*grown, place);
        }
    }
    for (QLabel* caption : {lblLog, lblLocation, lblOrganization})
        FitLabelToText(*caption);
    // The two commands stand one above the other, of one width.
    const int commands = PixelsToTwips(std::max(CaptionWidth(*cmdCopySelection), CaptionWidth(*cmdSortSelectedNews)),
                                       Qt::Horizontal);
    for (QPushButton* command : {cmdCopySelection, cmdSortSelectedNews}) {
        TwipsRect place = TwipsGeometry(*command);
        place.Width = std::max(place.Width, commands);
        SetTwipsGeometry(*command, place);
    }

    const TwipsRect last = TwipsGeometry(*cmdSearch);
    // The window must reach the search button's right edge plus a margin of 120 twips.
    const int least = PxX(last.Left + last.Width + 120);
    client_->setMinimumWidth(least);
    if (client_->width() < least)
        resize(width() + least - client_->width(), height());
}

void frmNews::SetUp(const NewsWindowSetup& setup) {
    lblRepository->setText(setup.repository);
    // With archives off, the archives folder is empty and its option is disabled.
    lblArchivesRepository->setText(setup.archivesEnabled ? setup.archivesRepository : QString());
    optRepository[1]->setEnabled(setup.archivesEnabled);
    // lblFolder's tooltip holds the folder in use; CurrentFolder reads it, and optRepository_Click
    // switches it.
    lblFolder->setToolTip(lblRepository->text());
    setWindowTitle(setup.caption);
    // The window's number is kept as text in Tag.
    Tag = QString::number(setup.index);
}

QString frmNews::CurrentFolder() const {
    return lblFolder->toolTip();
}

QString frmNews::ListingFolder() const {
    // An empty folder stays empty, and cmdSearch_Click refuses it.
    const QString folder = WalkFolderPath(CurrentFolder());
    // A folder named without its place is taken beside the program, where the configuration is.
    if (!folder.isEmpty() && QFileInfo(folder).isRelative())
        return ProgramFile(folder);
    return folder;
}

QString frmNews::ItemPath(const QString& fileName) const {
    // Qualified so that the free function, not the static member of the same name, takes the file
    // name of the path.
    return ListingFolder() + QLatin1Char('/') + qb::FileNameOf(fileName);
}

QString frmNews::FileNameOf(const QTreeWidgetItem* row) {
    // The file name is stored in column 0 of the row under kFileNameRole; a null row gives an
    // empty name.
    return row != nullptr ? row->data(0, kFileNameRole).toString() : QString();
}

void frmNews::Form_Unload() {
    // The flag keeps the settings from being written twice if the window is closed again.
    if (unloaded_)
        return;
    unloaded_ = true;
    walk_.Cancel();
    NewsWindowSettings settings;
    settings.placement = CurrentWindowPlacement(*this);
    // The splitter is saved by its left edge as read from the layout.
    settings.sizeBarV = ReadLayoutControl(*SizeBarV).Left;
    for (int index = 0; index < lstTxtSearch->count(); ++index)
        settings.searchTerms << lstTxtSearch->itemText(index);
    WriteNewsWindowPlacement(settings);
    // The slot empties itself: gNewsWindows holds guarded pointers, cleared as the window goes.
}

void frmNews::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frmNews::keyPressEvent(QKeyEvent* event) {
    // While a listing runs, Escape cancels it and is consumed; otherwise the key gets the window's
    // default handling.
    if (event->key() == Qt::Key_Escape && walk_.IsRunning()) {
        walk_.Cancel();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmNews::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    if (watched == lvNewsML && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Resyncs the column entries with the widths whenever the list gains or loses focus.
        CheckColumns();
        return false;
    }
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == SizeBarV && (release || event->type() == QEvent::MouseMove)) {
        const VbMouseArguments mouse = VbMouseArgumentsOf(*static_cast<QMouseEvent*>(event));
        if (release)
            SizeBarV_MouseUp();
        else
            SizeBarV_MouseMove(mouse.button, mouse.x);
        // Moves and releases on the splitter are consumed; presses pass on.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Layout --------------------------------------------------------------------------------------

void frmNews::Form_Resize() {
    NewsControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    // The new places are worked out in twips for the client's size, then written back through the
    // bindings.
    controls = LayOutNews(controls, TwX(client_->width()), TwY(client_->height()));
    WriteLayoutControls(bindings);
    // A client area of no width leaves the status bar's panel widths as they were.
    if (client_->width() > 0) {
        for (int panel = 1; panel <= 4; ++panel)
            StatusBarNews->SetPanelWidth(panel, controls.panelWidth);
    }
    SetSizeColumns();
}

void frmNews::SizeBarV_MouseMove(int button, float x) {
    DragSizeBar(*SizeBarV, button, x, Qt::Horizontal);
}

void frmNews::SizeBarV_MouseUp() {
    // The splitter takes back the window's palette once the drag ends.
    SizeBarV->setPalette(palette());
    NewsControls controls;
    const LayoutBindings bindings = Bindings(controls);
    ReadLayoutControls(bindings);
    // The panes are moved to follow the splitter's new place within the client's width.
    controls = FollowNewsSplitter(controls, TwX(client_->width()));
    WriteLayoutControls(bindings);
    SetSizeColumns();
}

// ---- Columns -------------------------------------------------------------------------------------

void frmNews::SetSizeColumns() {
    FitColumns();
}

NewsColumnWidths frmNews::FitColumns() {
    // Captions are widened before and after the fit, so fitting the headline and slug columns
    // never cuts a caption.
    WidenColumnsToCaptions(*lvNewsML->header());
    WidenShortColumnsToRows();
    NewsColumnWidths widths{};
    for (int column = 0; column < kNewsColumnCount; ++column)
        widths[column] = TwX(lvNewsML->columnWidth(column));
    // Only the headline and slug widths are taken from the fit; the other columns keep the widths
    // they have.
    widths = SizeNewsColumns(widths, TwX(lvNewsML->width()), mnuSlug->isChecked());
    lvNewsML->setColumnWidth(kNewsColHeadline, PxX(widths[kNewsColHeadline]));
    lvNewsML->setColumnWidth(kNewsColSlug, PxX(widths[kNewsColSlug]));
    WidenColumnsToCaptions(*lvNewsML->header());
    return widths;
}

// The date and the counts take what their rows need: the designed widths were drawn for a smaller
// font, and a count cut to "0…" says nothing. A hidden column (width 0) stays hidden.
void frmNews::WidenShortColumnsToRows() {
    for (int column : {kNewsColDate, kNewsColCategory, kNewsColPriority, kNewsColRevision, kNewsColWordCount}) {
        if (lvNewsML->columnWidth(column) > 0)
            WidenColumnToRows(*lvNewsML, column);
    }
}

void frmNews::CheckColumns() {
    const std::array<QAction*, 5> entries = {mnuSlug, mnuCategory, mnuPriority, mnuRevision, mnuWordCount};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(lvNewsML->columnWidth(kOptionalColumns[i]) != 0);
}

void frmNews::mnuColumns_Click() {
    CheckColumns();
}

void frmNews::mnuColumn_Click(int column) {
    const std::array<QAction*, 5> entries = {mnuSlug, mnuCategory, mnuPriority, mnuRevision, mnuWordCount};
    // Example: the slug entry passes kNewsColSlug + 1, which gives index 0; entries.at throws for
    // a column outside the five.
    const int index = column - 1 - kNewsColSlug;
    QAction* entry = entries.at(index);
    // A triggered checkable entry has already turned its check over, as the command would.
    const int onWidth = entry->isChecked() ? NewsColumnOnWidth(column) : 0;
    if (column != kNewsColSlug + 1)
        lvNewsML->setColumnWidth(column - 1, PxX(onWidth));
    // For slug the stored width is the one the fit gave; for the others it is the width in twips
    // chosen above.
    const NewsColumnWidths fitted = FitColumns();
    // The width the command meant, in twips, not the one read back from the pixels.
    WriteNewsColumnWidth(index, column == kNewsColSlug + 1 ? fitted[kNewsColSlug] : onWidth);
}

void frmNews::lvNewsML_ColumnClick(int column) {
    QTreeWidgetItem* header = lvNewsML->headerItem();
    for (int i = 0; i < kNewsColumnCount; ++i)
        header->setIcon(i, QIcon());
    // A click on the date column sorts by the hidden raw date.
    mSortKey = column == kNewsColDate ? kNewsColRawDate : column;
    // The order flips from the last sort whatever column is clicked, e.g. sorted newest first by
    // date, a click on the headline sorts it ascending.
    if (mSortOrder == Qt::AscendingOrder) {
        mSortOrder = Qt::DescendingOrder;
        header->setIcon(column, ImageListHeaders.Image(2));
    } else {
        mSortOrder = Qt::AscendingOrder;
        header->setIcon(column, ImageListHeaders.Image(1));
    }
    SortList();
}

void frmNews::SortList() {
    // Rows compare through NewsListRow::operator<, so priority and revision sort as numbers.
    lvNewsML->sortItems(mSortKey, mSortOrder);
}

// ---- Formats and choices -----------------------------------------------------------------------

void frmNews::mnuDate_Click() {
    const QStringList captions = NewsDateFormatCaptions(QDate::currentDate());
    for (int index = 0; index < kNewsDateFormatCount; ++index)
        mnuDateFormat[index]->setText(captions[index]);
}

void frmNews::mnuTime_Click() {
    const QStringList captions = NewsTimeFormatCaptions(QTime::currentTime());
    for (int index = 0; index < kNewsTimeFormatCount; ++index)
        mnuTimeFormat[index]->setText(captions[index]);
}

void frmNews::mnuDateFormat_Click(int index) {
    mDateFormat = index;
    // The format is written to the settings at once and the dates already listed are reformatted.
    WriteIniNumber(kSectionNewsWindow, QStringLiteral("DateFormat"), mDateFormat);
    for (int i = 0; i < kNewsDateFormatCount; ++i)
        mnuDateFormat[i]->setChecked(i == mDateFormat);
    ReformatDates();
}

void frmNews::mnuTimeFormat_Click(int index) {
    mTimeFormat = index;
    WriteIniNumber(kSectionNewsWindow, QStringLiteral("TimeFormat"), mTimeFormat);
    for (int i = 0; i < kNewsTimeFormatCount; ++i)
        mnuTimeFormat[i]->setChecked(i == mTimeFormat);
    ReformatDates();
}

void frmNews::ReformatDates() {
    for (int i = 0; i < lvNewsML->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvNewsML->topLevelItem(i);
        // Dates are formatted again from the raw date column, not from the text already shown.
        row->setText(kNewsColDate, NewsDateTimeText(row->text(kNewsColRawDate), mDateFormat, mTimeFormat, false));
    }
    SetSizeColumns();
}

void frmNews::mnuCopyHeadlines_Click() {
    WriteIniBool(kSectionNewsWindow, QStringLiteral("CopyHeadlines"), mnuCopyHeadlines->isChecked());
}

void frmNews::mnuSelect_Click(int index) {
    // Either entry swaps both marks, the one chosen included (it has turned its own already).
    const bool onClickWas = index == 0 ? !mnuSelect[0]->isChecked() : mnuSelect[0]->isChecked();
    mnuSelect[0]->setChecked(!onClickWas);
    mnuSelect[1]->setChecked(onClickWas);
    ApplyHoverSelection();
    // "0" is stored for select-on-click and "1" for select-on-hover.
    WriteIniKey(kSectionNewsWindow, QStringLiteral("Select"),
                mnuSelect[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

void frmNews::ApplyHoverSelection() {
    // Tracking is needed for itemEntered, which selects rows under the pointer in hover mode.
    lvNewsML->setMouseTracking(!mnuSelect[0]->isChecked());
}

// ---- The listing ---------------------------------------------------------------------------------

void frmNews::lstTxtSearch_KeyPress(int keyAscii) {
    if (keyAscii == 13)
        cmdSearch_Click();
}

void frmNews::lstNewsCategories_Click(int) {
    const int chosen = lstNewsCategories[0]->currentIndex();
    // The hidden code list follows the chosen row, so the codes read next belong to the chosen
    // name.
    lstNewsCategories[1]->setCurrentIndex(chosen);
    const NewsCategoryCodes codes =
        chosen < 0 ? NewsCategoryCodes{} : SplitCategoryCodes(lstNewsCategories[1]->itemText(chosen));
    mCategoryCode1 = codes.code1;
    mCategoryCode2 = codes.code2;
    // The new filter reruns the listing only when a folder is set; cmdSearch_Click also ignores it
    // while a listing runs.
    if (!CurrentFolder().isEmpty())
        cmdSearch_Click();
}

void frmNews::optRepository_Click(int index) {
    lblFolder->setToolTip(index == 0 ? lblRepository->text() : lblArchivesRepository->text());
    // Cancels the listing under way before the list is emptied for the other folder.
    walk_.Cancel();
    ++listing_;  // a listing under way belongs to the other folder
    lvNewsML->clear();
    ForgetShownItem();
}

void frmNews::cmdSearch_Click() {
    // A second request while a walk runs does nothing, without restarting.
    if (walk_.IsRunning())
        return;  // the listing under way is the one asked for
    ForgetShownItem();
    const QString folder = ListingFolder();
    // A missing folder, or a path that is no folder, is reported with the folder as configured.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppPrompts().Message(gMsgInvalidDirectory + kCrLf + CurrentFolder(), MessageIcon::Exclamation,
                             MessageButtons::OK, DefaultButton::First, windowTitle());
        return;
    }
    setCursor(Qt::BusyCursor);
    mCheckedCount = 0;
    for (int panel = 1; panel <= 4; ++panel)
        StatusBarNews->SetPanelText(panel, QString());
    StatusBarNews->SetPanelPicture(3, QPixmap());
    StatusBarNews->SetPanelToolTip(3, QString());

    const QString text = lstTxtSearch->currentText().trimmed();
    // Only a non-empty search text goes into the history that UpdateNewsSearchHistory returns.
    if (!text.isEmpty()) {
        QStringList history;
        for (int index = 0; index < lstTxtSearch->count(); ++index)
            history << lstTxtSearch->itemText(index);
        history = UpdateNewsSearchHistory(history, text);
        const QSignalBlocker quiet(lstTxtSearch);  // rebuilding the history is no choice of the user
        lstTxtSearch->clear();
        lstTxtSearch->addItems(history);
    }
    // Clearing the list also cleared the edit text, so the trimmed text is put back.
    lstTxtSearch->setEditText(text);
    const NewsListingCriteria criteria{NewsCategoryCodes{mCategoryCode1, mCategoryCode2},
                                       MakeNewsSearch(text, chkMatchCase->isChecked())};
    mSearchText = criteria.search.text;

    lvNewsML->clear();
    mCurrentItem = nullptr;
    failed_.clear();
    listed_ = 0;
    filesRead_ = 0;
    cmdSearch->setEnabled(false);
    // What a listing given up (by a switch of folder) still delivers is dropped.
    const int listing = ++listing_;
    walk_.OnRows([this, listing](const QList<NewsRow>& rows) {
        if (listing == listing_)
            AddRows(rows);
    });
    walk_.OnProgress([this, listing](int filesRead, int) {
        if (listing == listing_)
            ShowProgress(filesRead);
    });
    // Even a listing given up ends here, so the cursor and the search button come back.
    walk_.OnFinished([this, listing](bool) { ListingEnded(listing == listing_); });
    FolderWalkOptions options;
    // Only the folder itself is read, and only names IsNewsFileName accepts.
    options.subfolders = false;
    options.acceptName = IsNewsFileName;
    // The criteria are captured by value, so the reader does not depend on the window's fields.
    walk_.Start({folder}, [criteria](const FolderWalkFile& file, XmlDocument& document) {
        return ReadNewsRow(file, document, criteria);
    }, options);
}

void frmNews::AddRows(const QList<NewsRow>& rows) {
    QList<QTreeWidgetItem*> added;
    for (const NewsRow& found : rows) {
        // Files that cannot be listed are kept for the status bar at the end of the listing.
        if (found.Unlisted()) {
            failed_.append(found);
            continue;
        }
        const NewsItem& item = found.item;
        auto* row = new NewsListRow;
        row->setText(kNewsColDate, NewsDateTimeText(item.rawDate, mDateFormat, mTimeFormat, true));
        row->setText(kNewsColRawDate, item.rawDate);
        row->setText(kNewsColHeadline, item.headline);
        row->setText(kNewsColSlug, item.slugLine);
        row->setText(kNewsColCategory, item.category);
        // Priority and revision are written as plain numbers, which NewsListRow sorts numerically.
        row->setText(kNewsColPriority, QString::number(item.priority));
        row->setText(kNewsColRevision, QString::number(item.revision));
        row->setText(kNewsColWordCount, NewsWordCountText(item.wordCount));
        for (int column = kNewsColCategory; column < kNewsColumnCount; ++column)
            row->setTextAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
        const NewsStatus status = NewsStatusOf(item.status);
        // The status value serves directly as the image index, matching the order of
        // ImageListStatus.
        if (status != NewsStatus::None)
            row->setIcon(kNewsColHeadline, ImageListStatus.Image(int(status)));
        row->setData(kNewsColHeadline, kNewsStatusRole, int(status));
        row->setData(0, kFileNameRole, found.name);
        row->setCheckState(0, Qt::Unchecked);
        row->setData(0, kNewsAcceptedCheckRole, false);
        // Priorities below 3 show in bold, as the legend label says.
        if (item.priority < 3) {
            QFont bold = row->font(kNewsColHeadline);
            bold.setBold(true);
            row->setFont(kNewsColHeadline, bold);
        }
        if (found.copied != NewsCopyState::None) {
            row->setForeground(kNewsColHeadline, NewsCopyColor(found.copied));
            // The "!!" prefix is also the row's sort text; '!' comes before letters and digits, so
            // copied rows come first when the headline column is sorted ascending.
            row->setText(kNewsColHeadline, QStringLiteral("!!") + item.headline);
        }
        added.append(row);
        ++listed_;
    }
    const QSignalBlocker quiet(lvNewsML);  // rows added unchecked are no check event
    lvNewsML->addTopLevelItems(added);
    // The rows take their place as they come while the list is short; a long list is sorted once,
    // at the end, since sorting it again at each batch would cost more than reading the files.
    // Their columns are measured the same way.
    if (lvNewsML->topLevelItemCount() <= kSortEachBatchRows) {
        SortList();
        SetSizeColumns();
    }
}

void frmNews::ShowProgress(int filesRead) {
    filesRead_ = filesRead;
    // Panel 1 shows the files read and panel 2 the rows listed so far.
    StatusBarNews->SetPanelText(1, QString::number(filesRead_));
    StatusBarNews->SetPanelText(2, QString::number(listed_));
}

void frmNews::ListingEnded(bool current) {
    unsetCursor();
    cmdSearch->setEnabled(true);
    // A listing given up only restores the cursor and button, and its results are not reported.
    if (!current)
        return;
    SortList();
    SetSizeColumns();
    StatusBarNews->SetPanelText(1, gTxtNewsTotal + QString::number(filesRead_));
    StatusBarNews->SetPanelText(2, gTxtNewsSelected + QString::number(listed_));
    if (!failed_.isEmpty()) {
        // The panel shows the first unlisted file, and its tooltip lists all of them, one per
        // line.
        StatusBarNews->SetPanelText(3, UnlistedFileText(failed_.first()));
        StatusBarNews->SetPanelPicture(3, style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(PxY(200)));
        QStringList all;
        for (const NewsRow& row : failed_)
            all << UnlistedFileText(row);
        StatusBarNews->SetPanelToolTip(3, all.join(QLatin1Char('\n')));
    }
}

// ---- Opening -------------------------------------------------------------------------------------

void frmNews::StepAsideAfterCopy() {
    // An owned tool window is hidden, while a window of its own is minimised.
    if (parentWidget() != nullptr)
        hide();
    else
        showMinimized();
}

QWidget* OpenNewsWindow(const NewsWindowSetup& setup) {
    // The story window owns the news window only when that is asked for and the story controls are
    // registered.
    QWidget* owner = setup.ownedByMainWindow && ControlRegistry<StoryControls>::Has() ? StoryWindow() : nullptr;
    auto* window = new frmNews(owner);
    window->SetUp(setup);
    window->show();
    // The window deletes itself on close, so the caller must not keep the pointer past that.
    return window;
}

}  // namespace qb
