#pragma once

#include <QMainWindow>
#include <QTreeWidget>

#include <array>

#include "news/news_formats.h"
#include "news/news_layout.h"
#include "news/news_listing.h"
#include "news/news_services.h"
#include "platform/files/folder_walk.h"
#include "platform/widgets/image_list.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace qb {

class RichTextBox;
class StatusBar;

// What a row of the news list keeps beside its cells.
inline constexpr int kFileNameRole = Qt::UserRole;            // column 0: the item's file name
inline constexpr int kNewsAcceptedCheckRole = Qt::UserRole + 1;  // column 0: the check mark the rules let stand
inline constexpr int kNewsStatusRole = Qt::UserRole + 2;       // headline column: the status icon, 0 to 3

// Columns of the news list, from 0: the date text, headline, slug line, category code, priority,
// revision, word count, and the raw date that sorts the first.
enum NewsColumn {
    kNewsColDate = 0,
    kNewsColHeadline,
    kNewsColSlug,
    kNewsColCategory,
    kNewsColPriority,
    kNewsColRevision,
    kNewsColWordCount,
    kNewsColRawDate,
};

// The window of one news service: the items of its repository or archives folder in a checkable
// list, filtered by category and search text, sortable by any column; the item pane beside it;
// the legend, the copy log, location and organisation panes and the two copy buttons below. Its
// place, splitter, columns, formats and searches are kept in the NewsWindow section, shared by
// every news window. A listing runs off the user-interface thread: the status panels count as it
// goes, Escape stops it, and a listing under way is never started again.
class frmNews : public QMainWindow {
    Q_OBJECT

public:
    explicit frmNews(QWidget* owner = nullptr);
    ~frmNews() override;

    QString Tag;  // the slot of gNewsWindows, as decimal text

    QLabel* lblFolder = nullptr;  // its tooltip is the current folder
    std::array<QRadioButton*, 2> optRepository{};
    QLabel* lblNewsCategories = nullptr;
    std::array<QComboBox*, 2> lstNewsCategories{};  // names, and the codes row for row (hidden)
    QLabel* lbllblContents = nullptr;
    QComboBox* lstTxtSearch = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblRepository = nullptr;
    QLabel* lblArchivesRepository = nullptr;
    QTreeWidget* lvNewsML = nullptr;
    QFrame* SizeBarV = nullptr;
    RichTextBox* rtfNewsML = nullptr;
    QGroupBox* FrameStatus = nullptr;
    std::array<QLabel*, 3> picStatus{};
    std::array<QLabel*, 3> lblStatus{};
    QLabel* lblBoldPriority = nullptr;
    std::array<QLabel*, 2> lblNewsAlreadyCopied{};
    QLabel* lblLog = nullptr;
    RichTextBox* rtfLog = nullptr;
    QLabel* lblLocation = nullptr;
    RichTextBox* rtfLocation = nullptr;
    QLabel* lblOrganization = nullptr;
    RichTextBox* rtfOrganization = nullptr;
    QPushButton* cmdCopySelection = nullptr;
    QPushButton* cmdSortSelectedNews = nullptr;
    StatusBar* StatusBarNews = nullptr;
    ImageList ImageListHeaders;
    ImageList ImageListStatus;

    // The popup menus of the item pane and of the list.
    QMenu* mnuPopupCopy = nullptr;
    QAction* mnuCopySelection = nullptr;
    QAction* mnuCopyAll = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuPopupCopyListView = nullptr;
    QAction* mnuCopyAllListView = nullptr;
    QAction* mnuSortSelectedNews = nullptr;
    QAction* mnuPrintListView = nullptr;

    QMenu* mnuColumns = nullptr;
    QAction* mnuSlug = nullptr;
    QAction* mnuCategory = nullptr;
    QAction* mnuPriority = nullptr;
    QAction* mnuRevision = nullptr;
    QAction* mnuWordCount = nullptr;
    QMenu* mnuPreferences = nullptr;
    QMenu* mnuDate = nullptr;
    std::array<QAction*, kNewsDateFormatCount> mnuDateFormat{};
    QMenu* mnuTime = nullptr;
    std::array<QAction*, kNewsTimeFormatCount> mnuTimeFormat{};
    QAction* mnuCopyHeadlines = nullptr;
    std::array<QAction*, 2> mnuSelect{};

    // The copied ranges of the item shown, row for row: start, end (exclusive), description.
    QStringList lstCopiedStart;
    QStringList lstCopiedEnd;
    QStringList lstCopiedText;

    QTreeWidgetItem* mCurrentItem = nullptr;  // the row under the last popup menu
    int mCheckedCount = 0;
    int mDateFormat = 0;
    int mTimeFormat = 0;
    QString mSearchText;
    QString mCategoryCode1;
    QString mCategoryCode2;

    // What the News Services menu gives a new window before showing it.
    void SetUp(const NewsWindowSetup& setup);
    QString CurrentFolder() const;
    QString ListingFolder() const;  // the current folder as a path of this system

    // After a copy the window leaves the story in sight. A window of its own is minimised; an owned
    // one is hidden, since window managers minimise an owned window together with its owner, or
    // not at all; the News menu brings it back.
    void StepAsideAfterCopy();

    // Public operations of the window.
    void CheckColumns();
    void SetSizeColumns();

    void cmdSearch_Click();
    void lstTxtSearch_KeyPress(int keyAscii);
    void lstNewsCategories_Click(int index);
    void optRepository_Click(int index);
    void lvNewsML_ColumnClick(int column);
    void mnuColumns_Click();
    void mnuColumn_Click(int column);  // columns 3 to 7 (1-based), the Columns menu's entries
    void mnuDate_Click();
    void mnuTime_Click();
    void mnuDateFormat_Click(int index);
    void mnuTimeFormat_Click(int index);
    void mnuCopyHeadlines_Click();
    void mnuSelect_Click(int index);
    void SizeBarV_MouseMove(int button, float x);
    void SizeBarV_MouseUp();
    void Form_Resize();
    void FitCaptions();
    void OpenWithTitlesReadable();

    // The item view. Shows the row's item in the pane and the side panes; the commands then act
    // on that row, whatever row the list selects later (hovering moves the selection). False, with
    // the parse error in panel 1 and nothing shown, when the file cannot be read.
    bool ShowNewsItem(QTreeWidgetItem* item);
    QTreeWidgetItem* ShownItem() const { return shown_; }
    QString ItemPath(const QString& fileName) const;  // the item's file in the current folder
    static QString FileNameOf(const QTreeWidgetItem* row);

    // Selection and commands.
    void lvNewsML_ItemCheck(QTreeWidgetItem* item);
    void lvNewsML_ItemClick(QTreeWidgetItem* item);
    void lvNewsML_MouseDown(int button);
    void rtfNewsML_Click();
    void rtfNewsML_GotFocus();
    void rtfNewsML_MouseDown(int button);
    void rtfNewsML_SelChange();
    void cmdCopySelection_Click();
    void cmdSortSelectedNews_Click();
    void CopySelection();
    void CopyAll();
    void PrintCurrentStory();
    // The checked rows' count, panel 4 and the ordered-copy button, from the list itself.
    void ShowCheckedCount();
    // Unchecks a row from code: no question, the count follows.
    void UncheckRow(QTreeWidgetItem* row);
    // Copies the shown item whole at the end of the text recipient (the ordered copy's step):
    // the log's whole line, the row's colour and mark; with the headline first when asked.
    void AppendShownItemToStory(bool withHeadline);

    // A listing under way, and its end.
    bool Listing() const { return walk_.IsRunning(); }
    void WaitForListing() { walk_.WaitForEnd(); }
    void CancelListing() { walk_.Cancel(); }
    // The client area, where the controls are laid out.
    QWidget* Client() const { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildPopupMenus();
    void ClearPane();        // the pane empty, its copied ranges and tooltip gone, no item shown
    void ForgetShownItem();  // the pane cleared and the popup menus' row forgotten (another listing)
    // The checks before a copy: status, earlier copies, a story part already holding text. False
    // when the copy must not go on.
    bool CopyChecksPass(QTreeWidgetItem* row);
    bool RowChecksPass(QTreeWidgetItem* row);  // the status and earlier-copy questions of a check or a copy
    bool Confirmed(const QString& text);        // the text and the confirmation, Yes or No
    QString LogWholeCopy(QTreeWidgetItem* row);  // whole line, row marked copied whole; the headline without mark
    bool AppendLogLine(QTreeWidgetItem* row, const QString& line);
    void MarkRowCopied(QTreeWidgetItem* row, NewsCopyState state);
    void Form_Load();
    void Form_Unload();
    LayoutBindings Bindings(NewsControls& controls);
    void AddRows(const QList<NewsRow>& rows);
    void ShowProgress(int filesRead);
    void ListingEnded(bool current);
    void ReformatDates();
    void SortList();
    void ApplyHoverSelection();
    NewsColumnWidths FitColumns();
    void WidenShortColumnsToRows();

    QWidget* client_ = nullptr;
    FolderWalk<NewsRow> walk_;
    QList<NewsRow> failed_;
    int listing_ = 0;  // the number of the listing whose rows are taken
    int listed_ = 0;
    int filesRead_ = 0;
    int mSortKey = kNewsColRawDate;
    Qt::SortOrder mSortOrder = Qt::DescendingOrder;
    bool unloaded_ = false;
    QTreeWidgetItem* shown_ = nullptr;  // the row whose item the pane shows
};

// What the list row says of its item: its status icon, and whether its headline has a copied colour.
NewsStatus RowStatus(const QTreeWidgetItem* row);
bool IsRowCopied(const QTreeWidgetItem* row);
// The headline's "!!" of an item copied before, once.
void AddCopiedMark(QTreeWidgetItem* row);

// A story part by its configured index; none for an index outside the seven parts or before the
// main window exists.
RichTextBox* StoryPart(int index);

// French typography over the story after a copy, when the news preference asks for it.
void RunTypographyWhenAsked();

// A copy's note at the end of the text recipient, naming the files copied, when notes and the
// news-note preference are on.
void AddNewsNote(const QStringList& fileNames);

// Shows the row's item in the news window of the slot (gNewsWindows), as a click in its list does.
bool ShowNewsItem(QTreeWidgetItem* item, int slot);

// The headline cell's colour for a copy state; invalid (the list's own) for none.
QColor NewsCopyColor(NewsCopyState state);

}  // namespace qb
