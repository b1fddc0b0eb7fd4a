/*
 * The story search window's behaviour: the constructor builds the controls at their designed twip
 * places, relabels them from the configured texts and restores the stored options, search history
 * and placement. A Search click clears the lists and preview, builds a query from the box, scope,
 * operator and case, and starts the folder walk; the walk's RowsFound, Progress and Finished
 * signals feed AddFoundRows, the live count and SearchEnded. Form_Unload, reached from done,
 * closeEvent or the destructor, cancels the walk and writes the settings once, guarded by
 * unloaded_. Every layout pass reads the controls' places into layout_ through bindings_,
 * computes, then writes them back.
 */
#include "library/frm_search_stories.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "core/window_menus.h"
#include "library/file_commands.h"
#include "library/frm_folder.h"
#include "library/library_services.h"
#include "library/story_folder_rule.h"
#include "library/story_folder_walk.h"
#include "library/story_list.h"
#include "library/story_search_preview.h"
#include "library/story_summary.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/path_label.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/control_props.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "settings/stored_window_placement.h"
#include "settings/tool_window_settings.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

// The colour of the vertical size bar while it is dragged; releasing it restores the window's
// palette.
const QColor kDraggedBarGrey(128, 128, 128);

// The layout functions work in twips, so window and pixel extents are converted per axis before
// each layout pass.
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

// An empty configured text keeps the designed English caption instead of blanking the control.
void SetWhenNotEmpty(QObject* control, const QString& text) {
    if (!text.isEmpty())
        SetCaption(control, text);
}

// A caption the configuration made longer than its designed place is not cut.
void WidenToText(QWidget* control) {
    // The control only ever grows to its size hint; a caption shorter than its place keeps the
    // designed width.
    const int wanted = control->sizeHint().width();
    if (wanted > control->width())
        control->resize(wanted, control->height());
}

// A widened option does not run into the next one on its line.
void KeepApart(QWidget* left, QWidget* right) {
    // Leaves a 6-pixel gap after the left control: if it starts at x 0 with width 101, its right()
    // is 100, so a right neighbour at 104 moves to 106 while one at 110 stays.
    const int free = left->geometry().right() + 6;
    if (right->x() < free)
        right->move(free, right->y());
}

// "C:/stories" becomes "C:/stories/"; an empty folder stays empty, so the emptiness check in
// cmdSearch_Click still catches it.
QString WithFinalSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The folder to search as the window opens: the stored one, else the personal folder. An empty
// setting stays empty (a search then refuses it) rather than becoming the whole disk; in
// workflow mode a stored folder outside the personal folder gives way to it.
QString StartingFolder(const std::optional<QString>& stored) {
    const QString personal = NativePath(gPersonalTextsDirectory);
    QString folder = stored ? NativePath(*stored) : personal;
    // Only a stored, non-empty folder is checked; the personal folder itself is taken as it is.
    if (stored && !folder.isEmpty() && !StoryFolderAllowed(folder))
        folder = personal;
    return WithFinalSeparator(folder);
}

// A minimised window that holds the program until it closes would leave the user nothing to
// click: a stored state 1 opens the window as it is. With nothing stored the window system
// places it over its owner.
void ApplyStoredPlacement(QWidget& window, const ToolWindowPlacement& stored) {
    if (stored.windowState == 1)
        return;
    // State 0 with a zero left, top, width and height counts as nothing stored, so the window
    // system's own placement is kept.
    if (stored.windowState == 0 && !stored.left && !stored.top && !stored.width && !stored.height)
        return;
    ApplyWindowPlacement(window, stored);
}

// The index of the first checked button, or -1 when none is; callers clamp -1 to 0, so a missing
// choice reads as the first option.
template <std::size_t N>
int CheckedIndex(const std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

// The box's items in list order; the edit text counts only when it is also an item.
QStringList HistoryOf(const QComboBox& box) {
    QStringList history;
    for (int i = 0; i < box.count(); ++i)
        history.append(box.itemText(i));
    return history;
}

}  // namespace

// The font is set before BuildControls so that the size hints WidenToText later reads are measured
// at 8 points; the walk's signals are connected before Form_Load, and Form_Load needs the controls
// built.
frmSearchStories::frmSearchStories(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchStories"));
    setModal(true);
    // The designed places were measured for an 8-point interface font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    BuildControls();
    // Parented to the window, so Qt deletes it with the dialog's children, after the destructor
    // body has already cancelled it.
    walk_ = new StoryFolderWalk(this);
    connect(walk_, &StoryFolderWalk::RowsFound, this, [this](const QList<StoryFolderRow>& rows) { AddFoundRows(rows); });
    connect(walk_, &StoryFolderWalk::Progress, this, [this](int filesMet, int rowsFound) {
        // The walk reports files met and rows found so far; the counter shows found over searched,
        // e.g. "3/120", while lblStoriesFound keeps its caption.
        mFilesSearched = filesMet;
        mStoriesFound = rowsFound;
        lbllblStoriesFound->setText(QString::number(mStoriesFound) + QLatin1Char('/') + QString::number(mFilesSearched));
    });
    connect(walk_, &StoryFolderWalk::Finished, this, [this] { SearchEnded(); });
    Form_Load();
}

// Runs before QObject deletes the children, so the walk and controls still exist for Form_Unload;
// after done or closeEvent it returns at once.
frmSearchStories::~frmSearchStories() {
    Form_Unload();
}

void frmSearchStories::BuildControls() {
    auto label = [this](const QString& text) {
        auto* control = new QLabel(text, this);
        control->setWordWrap(false);
        return control;
    };
    cmdBrowse = new QPushButton(QStringLiteral("Browse"), this);
    lbllblFolder = label(QStringLiteral("In folder"));
    lblFolder = new PathLabel(this);
    lblFolder->setFrameShape(QFrame::Panel);
    lblFolder->setFrameShadow(QFrame::Sunken);
    chkIncludeBackupStories = new QCheckBox(QStringLiteral("include backup stories (*.BML)"), this);
    // List 0 holds the stories only and list 1 holds them with their previous versions; Form_Load
    // and the check box show one of the two.
    for (int index = 0; index < 2; ++index) {
        lvStories[index] = new StoryList(this);
        lvStories[index]->setObjectName(QStringLiteral("lvStories%1").arg(index));
    }
    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    lblStoriesFound = label(QString());
    lbllblStoriesFound = label(QString());
    lblAllStoriesSelected = label(QString());
    // The vertical size bar has no handler of its own: eventFilter drags it and PlaceSizeBar
    // settles it on release.
    SizeBarV = new QFrame(this);
    SizeBarV->setCursor(Qt::SplitHCursor);
    SizeBarV->setAutoFillBackground(true);
    SizeBarV->installEventFilter(this);
    lbllblContents = label(QStringLiteral("Search following content"));
    lstTxtSearch = new QComboBox(this);
    lstTxtSearch->setEditable(true);
    lstTxtSearch->setInsertPolicy(QComboBox::NoInsert);  // the search keeps the history itself
    chkMatchCase = new QCheckBox(QStringLiteral("Match case"), this);
    chkMatchCase->setChecked(true);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setDefault(true);
    FrameOperators = new QGroupBox(this);
    // The button order must match SearchOperator, since ChosenOperator casts the checked index
    // straight to it; places are twips inside the frame.
    const char* operators[] = {"exact expression", "and", "or"};
    const TwipsRect operatorPlaces[] = {{240, 140, 1692, 220}, {2040, 140, 1452, 220}, {3720, 140, 1212, 220}};
    for (int i = 0; i < 3; ++i) {
        optOperator[i] = new QRadioButton(QString::fromLatin1(operators[i]), FrameOperators);
        SetTwipsGeometry(*optOperator[i], operatorPlaces[i]);
    }
    optOperator[0]->setChecked(true);
    FrameSearchIn = new QGroupBox(QStringLiteral("Search in"), this);
    // As with the operators, this order must match SearchScope for the cast in ChosenScope; the
    // places form two rows of two.
    const char* scopes[] = {"All fields", "Informations", "Story", "Images keywords"};
    const TwipsRect scopePlaces[] = {
        {240, 240, 1812, 252}, {2040, 240, 2892, 252}, {240, 600, 1812, 252}, {2040, 600, 2892, 252}};
    for (int i = 0; i < 4; ++i) {
        optSearch[i] = new QRadioButton(QString::fromLatin1(scopes[i]), FrameSearchIn);
        SetTwipsGeometry(*optSearch[i], scopePlaces[i]);
    }
    optSearch[0]->setChecked(true);
    // The preview is built and highlighted in this hidden draft, then copied as RTF into the
    // locked rtfStory that the user sees.
    rtfStoryDraft = new RichTextBox(this);
    rtfStoryDraft->hide();
    rtfStory = new RichTextBox(this);
    rtfStory->SetLocked(true);
    // The selection stays visible after focus leaves, so the right-click Copy menu still has
    // something shown to copy.
    rtfStory->SetHideSelection(false);
    rtfStory->setFont(QFont(QStringLiteral("Times New Roman")));
    rtfStoryDraft->setFont(rtfStory->font());
    lblCount = label(QString());
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mnuPopup = new QMenu(this);
    mnuCopy = mnuPopup->addAction(QStringLiteral("Copy"));

    // The search text comes first in the tab order, so that typing goes there when the window opens.
    setTabOrder(lstTxtSearch, cmdSearch);
    lstTxtSearch->setFocus();

    // bindings_ holds addresses inside layout_, so layout_ is assigned in place here and never
    // replaced by another object.
    BindLayout();
    layout_ = DesignedSearchStoriesControls();
    WriteLayoutControls(bindings_);
    resize(TwipsToPixels(kSearchStoriesDesignedWidth, Qt::Horizontal),
           TwipsToPixels(kSearchStoriesDesignedHeight, Qt::Vertical));

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(chkIncludeBackupStories, &QCheckBox::clicked, this, [this] { chkIncludeBackupStories_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    // reject goes through done, so Cancel saves the settings like any other close.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    for (int index = 0; index < 2; ++index) {
        connect(lvStories[index], &QTreeWidget::itemClicked, this,
                [this, index](QTreeWidgetItem* row) { lvStories_ItemClick(index, row); });
        connect(lvStories[index], &QTreeWidget::itemDoubleClicked, this, [this] { cmdOpen_Click(); });
    }
    // Only the button matters; the shift state and coordinates are ignored.
    connect(rtfStory, &RichTextBox::MouseDown, this, [this](int button, int, float, float) { rtfStory_MouseDown(button); });
    connect(mnuCopy, &QAction::triggered, this, [this] { mnuCopy_Click(); });
}

// ReadLayoutControls and WriteLayoutControls copy along these pairs only; the option buttons are
// not listed and move with their frames, which are their parents.
void frmSearchStories::BindLayout() {
    SearchStoriesControls& c = layout_;
    bindings_ = {
        {&c.cmdBrowse, cmdBrowse}, {&c.lbllblFolder, lbllblFolder}, {&c.lblFolder, lblFolder},
        {&c.chkIncludeBackupStories, chkIncludeBackupStories}, {&c.lvStories0, lvStories[0]},
        {&c.lvStories1, lvStories[1]}, {&c.cmdOpen, cmdOpen}, {&c.lblStoriesFound, lblStoriesFound},
        {&c.lbllblStoriesFound, lbllblStoriesFound}, {&c.lblAllStoriesSelected, lblAllStoriesSelected},
        {&c.SizeBarV, SizeBarV}, {&c.lbllblContents, lbllblContents}, {&c.lstTxtSearch, lstTxtSearch},
        {&c.chkMatchCase, chkMatchCase}, {&c.cmdSearch, cmdSearch}, {&c.FrameOperators, FrameOperators},
        {&c.FrameSearchIn, FrameSearchIn}, {&c.rtfStory, rtfStory}, {&c.lblCount, lblCount},
        {&c.cmdCancel, cmdCancel},
    };
}

void frmSearchStories::Form_Load() {
    const MenuControls& menus = MenusUi();
    setWindowTitle(Caption(menus.mnuSearchStories));
    SetWhenNotEmpty(cmdCancel, gTxtCancel);
    SetWhenNotEmpty(lbllblFolder, gTxtSearchStoriesDirectory);
    // The frame title is set directly because SetWhenNotEmpty goes through SetCaption, not the
    // group box title.
    if (!gTxtSearchStoriesIn.isEmpty())
        FrameSearchIn->setTitle(gTxtSearchStoriesIn);
    // Same order as optSearch, so index i relabels the i-th scope.
    const std::array<const QString*, 4> scopeTexts = {&gTxtSearchStoriesAll, &gTxtSearchStoriesMetadata,
                                                      &gTxtSearchStoriesText, &gTxtSearchStoriesIPTC};
    for (int i = 0; i < 4; ++i)
        SetWhenNotEmpty(optSearch[i], *scopeTexts[i]);
    const std::array<const QString*, 3> operatorTexts = {&gTxtSearchStoriesExactExpression, &gTxtSearchStoriesAnd,
                                                         &gTxtSearchStoriesOr};
    for (int i = 0; i < 3; ++i)
        SetWhenNotEmpty(optOperator[i], *operatorTexts[i]);
    SetWhenNotEmpty(chkIncludeBackupStories, gTxtSearchStoriesIncludeBackupStories);
    SetWhenNotEmpty(cmdBrowse, gTxtSearchStoriesBrowse);
    SetWhenNotEmpty(lbllblContents, gTxtSearchStoriesContents);
    SetWhenNotEmpty(chkMatchCase, gTxtSearchTextMatchCase);
    SetWhenNotEmpty(lblAllStoriesSelected, gMsgAllStoriesSelected);
    cmdSearch->setText(Caption(menus.mnuSearch));
    cmdOpen->setText(Caption(menus.mnuFileOpen));
    mnuCopy->setText(Caption(menus.mnuCopy));
    SetBackColor(rtfStory, ColorFromValue(gBackgroundColor));
    // Widening comes before KeepApart and WidenFramesToOperators, since both measure the widened
    // geometries.
    for (QWidget* caption : {static_cast<QWidget*>(lbllblFolder), static_cast<QWidget*>(lbllblContents)})
        WidenToText(caption);
    for (QRadioButton* option : optOperator)
        WidenToText(option);
    for (QRadioButton* option : optSearch)
        WidenToText(option);
    // The operators share one line; the scopes lie on two lines, pairs 0–1 and 2–3.
    KeepApart(optOperator[0], optOperator[1]);
    KeepApart(optOperator[1], optOperator[2]);
    KeepApart(optSearch[0], optSearch[1]);
    KeepApart(optSearch[2], optSearch[3]);
    WidenFramesToOperators();

    const StorySearchSettings options = ReadStorySearchSettings();
    lblFolder->setText(StartingFolder(options.searchStoriesInto));
    // The global is shared with ShownList and the rest of the program, so it is set before the
    // lists' visibility is derived from it.
    gIncludeBackupStories = options.includeBackupStories;
    chkIncludeBackupStories->setChecked(gIncludeBackupStories);
    lvStories[1]->setVisible(gIncludeBackupStories);
    lvStories[0]->setVisible(!gIncludeBackupStories);
    lstTxtSearch->addItems(ReadSearchTerms(kSectionConfiguration));
    // Clears the edit text so that no history item appears chosen as the window opens.
    lstTxtSearch->setEditText(QString());
    // No stored value keeps the designed checked state.
    if (options.matchCase)
        chkMatchCase->setChecked(*options.matchCase);
    optSearch[options.searchOption]->setChecked(true);
    optOperator[options.searchOperator]->setChecked(true);
    for (StoryList* list : lvStories)
        list->AddStoryColumns();

    const SearchStoriesWindowSettings window = ReadSearchStoriesWindowSettings();
    ApplyStoredPlacement(*this, window.placement);
    // Reads the places as widened above, overrides only the bar's left edge from storage, then
    // writes them back.
    ReadLayoutControls(bindings_);
    if (window.sizeBarV)
        layout_.SizeBarV.Left = *window.sizeBarV;
    WriteLayoutControls(bindings_);
    // Stored widths start at column 1 and go to both lists, so switching lists keeps the same
    // widths.
    for (int column = 0; column < kStoredColumnCount; ++column)
        if (const std::optional<int> width = window.columnWidths[column])
            for (StoryList* list : lvStories)
                list->SetColumnWidthTwips(column + 1, *width);
    // Lays everything out for the size the window has after the stored placement.
    Form_Resize();
}

void frmSearchStories::done(int result) {
    // Form_Unload runs before the dialog closes, while the controls still hold the values to
    // store.
    Form_Unload();
    QDialog::done(result);
}

void frmSearchStories::closeEvent(QCloseEvent* event) {
    // Covers closing from the title bar; unloaded_ stops a second write when done has already run.
    Form_Unload();
    QDialog::closeEvent(event);
}

// The walk stops before anything of the window goes; the options, the history and the window's
// place are kept whether or not a search ran.
void frmSearchStories::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    // Cancelled first, so no more rows arrive while the settings are read and written.
    walk_->Cancel();
    StorySearchSettings options;
    options.searchStoriesInto = lblFolder->text();
    options.includeBackupStories = chkIncludeBackupStories->isChecked();
    options.matchCase = chkMatchCase->isChecked();
    options.searchOption = std::max(CheckedIndex(optSearch), 0);
    options.searchOperator = std::max(CheckedIndex(optOperator), 0);
    WriteStorySearchSettings(options);
    WriteSearchTerms(kSectionConfiguration, HistoryOf(*lstTxtSearch));

    SearchStoriesWindowSettings window;
    window.placement = CurrentWindowPlacement(*this);
    // Stored in twips, the unit Form_Load puts back into layout_.SizeBarV.Left.
    window.sizeBarV = TwipsGeometry(*SizeBarV).Left;
    // Column widths come from the list on view only.
    const StoryList& shown = ShownList();
    for (int column = 0; column < kStoredColumnCount; ++column)
        window.columnWidths[column] = shown.ColumnWidthTwips(column + 1);
    WriteSearchStoriesWindowSettings(window);
}

void frmSearchStories::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Longer operators pushed apart may pass the right edge of their frame: it widens by what they
// lack, and the frame of places below it with it, so that the two stay one column.
void frmSearchStories::WidenFramesToOperators() {
    // The lack is the last operator's right edge plus a 6-pixel gap past the frame's contents: a
    // right edge at 300 against contents ending at 290 lacks 16, so both frames widen by 16.
    const int lacking = optOperator[2]->geometry().right() + 6 - FrameOperators->contentsRect().right();
    if (lacking <= 0)
        return;
    for (QGroupBox* frame : {FrameOperators, FrameSearchIn})
        frame->resize(frame->width() + lacking, frame->height());
}

void frmSearchStories::Form_Resize() {
    // Reading first keeps what changed outside the layout, such as a dragged size bar or widened
    // frames, before the window size is applied.
    ReadLayoutControls(bindings_);
    LayOutSearchStories(layout_, TwX(width()), TwY(height()));
    WriteLayoutControls(bindings_);
}

StoryList& frmSearchStories::ShownList() const {
    // Follows the global, which the check box and Form_Load keep in step with which list is
    // visible.
    return *lvStories[gIncludeBackupStories ? 1 : 0];
}

bool frmSearchStories::Searching() const {
    return walk_->IsRunning();
}

void frmSearchStories::WaitForSearch() {
    walk_->WaitForEnd();
}

SearchScope frmSearchStories::ChosenScope() const {
    // The checked scope's index, cast to SearchScope; no check reads as the first scope.
    return static_cast<SearchScope>(std::max(CheckedIndex(optSearch), 0));
}

SearchOperator frmSearchStories::ChosenOperator() const {
    return static_cast<SearchOperator>(std::max(CheckedIndex(optOperator), 0));
}

// ---- Search ------------------------------------------------------------------------------------

void frmSearchStories::cmdSearch_Click() {
    if (walk_->IsRunning())
        return;  // one walk at a time: the button is off meanwhile, Enter is not
    // An empty folder is refused before anything is cleared.
    if (lblFolder->text().isEmpty()) {
        AppPrompts().Message(gMsgInvalidDirectory, MessageIcon::Exclamation, MessageButtons::OK);
        return;
    }
    // The preview, counts and both lists are emptied before the walk refills them.
    rtfStory->SetText(QString());
    rtfStoryDraft->SetText(QString());
    lblCount->clear();
    for (StoryList* list : lvStories)
        list->Reset();
    mStoriesFound = 0;
    mFilesSearched = 0;
    lblStoriesFound->clear();
    lbllblStoriesFound->clear();

    const QString boxText = lstTxtSearch->currentText();
    const StorySearchQuery query =
        MakeStorySearchQuery(boxText, ChosenScope(), ChosenOperator(), chkMatchCase->isChecked());
    // A query that selects all stories shows the notice and leaves the history untouched.
    if (query.SelectsAll()) {
        lblAllStoriesSelected->show();
    } else {
        // The history is rebuilt with the box text, and the box refilled; clear() empties the edit
        // text, so the trimmed search text is put back.
        const QStringList history = SearchHistoryAfter(HistoryOf(*lstTxtSearch), boxText);
        lstTxtSearch->clear();
        lstTxtSearch->addItems(history);
        lstTxtSearch->setEditText(TrimBlanks(boxText));
        lblAllStoriesSelected->hide();
    }
    lblStoriesFound->setText(gMsgStoriesFound + QLatin1Char(':'));

    // The wait cursor and disabled lists and Search last until SearchEnded undoes them.
    setCursor(Qt::WaitCursor);
    for (StoryList* list : lvStories)
        list->setEnabled(false);
    cmdSearch->setEnabled(false);
    // The lambda holds its own copy of the query, so it outlives this call while the walk reads
    // each file with it.
    walk_->Start({lblFolder->text()}, [query](const StoryFolderFile& file, XmlDocument& document) {
        return ReadSearchRow(file, document, query);
    });
}

// Each batch goes to both lists: list 0 gets only rows whose extension is exactly "xml", list 1
// gets all, so a batch of a.xml and a.bml adds one row to list 0 and two to list 1.
void frmSearchStories::AddFoundRows(const QList<StoryFolderRow>& rows) {
    QList<std::pair<StorySummary, QString>> stories;
    QList<std::pair<StorySummary, QString>> all;
    for (const StoryFolderRow& row : rows) {
        all.append({row.summary, row.file.path});
        if (row.summary[kSummaryExtension] == u"xml")
            stories.append(all.last());
    }
    lvStories[0]->AddStoryRows(stories);
    lvStories[1]->AddStoryRows(all);
}

void frmSearchStories::ShowCount(int found) {
    lbllblStoriesFound->setText(QString::number(found) + QLatin1Char('/') + QString::number(mFilesSearched));
}

void frmSearchStories::SearchEnded() {
    // The final count is the rows of the list on view rather than the walk's total, so it matches
    // what the user sees.
    ShowCount(ShownList().topLevelItemCount());
    unsetCursor();
    for (StoryList* list : lvStories)
        list->setEnabled(true);
    cmdSearch->setEnabled(true);
}

void frmSearchStories::chkIncludeBackupStories_Click() {
    // Switches which list is visible; the count is redone only after a search has shown its
    // caption and no walk runs, since during a walk Progress writes it.
    gIncludeBackupStories = chkIncludeBackupStories->isChecked();
    lvStories[1]->setVisible(gIncludeBackupStories);
    lvStories[0]->setVisible(!gIncludeBackupStories);
    if (!lblStoriesFound->text().isEmpty() && !walk_->IsRunning())
        ShowCount(ShownList().topLevelItemCount());
}

void frmSearchStories::cmdBrowse_Click() {
    // No choice leaves the folder as it was.
    if (const std::optional<QString> folder = ChooseSearchFolder(this, lbllblFolder->text(), lblFolder->text()))
        lblFolder->setText(*folder);
}

// ---- Results -----------------------------------------------------------------------------------

void frmSearchStories::lvStories_ItemClick(int, QTreeWidgetItem* row) {
    // The preview is cleared first, so a null row, a file that is not a story, or a parse error
    // all leave it empty.
    const bool matchCase = chkMatchCase->isChecked();
    rtfStory->SetText(QString());
    rtfStoryDraft->SetText(QString());
    lblCount->clear();
    if (row == nullptr)
        return;
    const QString extension = row->text(kSummaryExtension);
    if (extension != u"xml" && extension != u"bml")
        return;
    const QString path = StoryList::RowPath(row);
    XmlDocument document;
    if (!document.load(path)) {
        ShowStoryParseError(path, document.parseError());
        return;
    }
    const StoryBodyText body = FillSearchPreview(*rtfStoryDraft, document);
    lblCount->setText(SearchPreviewCountsCaption(body));
    // Marks the words of the box's current text, which may differ from the text the list was
    // searched with.
    HighlightSearchHits(*rtfStoryDraft, lstTxtSearch->currentText(), ChosenOperator(), matchCase);
    rtfStory->SetTextRTF(rtfStoryDraft->TextRTF());
    // The caret goes to the start with nothing selected.
    rtfStory->SetSelStart(0);
    rtfStory->SetSelLength(0);
}

void frmSearchStories::cmdOpen_Click() {
    // Opens the selected row of the list on view, whichever list was clicked.
    const QTreeWidgetItem* row = ShownList().SelectedRow();
    if (row == nullptr) {
        AppPrompts().Message(gMsgSelectStory, MessageIcon::Exclamation, MessageButtons::OK);
        return;
    }
    // A false answer keeps the current story and leaves the window open.
    if (!LeaveStoryForAnother())
        return;
    // The file the row was found at, whatever folder the window names now; a previous version is
    // restored first, and the window closes only once the story is being read.
    OpenChosenStoryFile(StoryList::RowPath(row), [this] { accept(); });
}

void frmSearchStories::rtfStory_MouseDown(int button) {
    // Button 2 opens the Copy menu at the pointer only when some preview text is selected.
    if (button == 2 && rtfStory->SelLength() > 0)
        mnuPopup->popup(QCursor::pos());
}

void frmSearchStories::mnuCopy_Click() {
    // The clipboard is cleared before only the selected preview text is put on it.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(rtfStory->SelText());
}

// ---- Size bar ----------------------------------------------------------------------------------

bool frmSearchStories::eventFilter(QObject* watched, QEvent* event) {
    // Only the size bar is handled here; every other watched object goes to the dialog.
    if (watched != SizeBarV)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            SetBackColor(SizeBarV, kDraggedBarGrey);
            // The event's x is relative to the bar, so adding it to the bar's x puts its left edge
            // under the pointer.
            SizeBarV->move(SizeBarV->x() + qRound(mouse->position().x()), SizeBarV->y());
        }
        // Moves are consumed whether or not the left button is held.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        SizeBarV->setPalette(palette());
        // After the drag the colour comes back and the bar is fitted to the window.
        PlaceSizeBar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchStories::PlaceSizeBar() {
    // Reads the dragged bar's place into layout_, lets FitSearchStoriesSizeBar settle it for the
    // window width in twips, and writes all places back.
    ReadLayoutControls(bindings_);
    FitSearchStoriesSizeBar(layout_, TwX(width()));
    WriteLayoutControls(bindings_);
}

}  // namespace qb
