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

    int mCheckedCount = 0;
    int mDateFormat = 0;
    int mTimeFormat = 0;
    QString mSearchText;
    QString mCategoryCode1;
    QString mCategoryCode2;

    // What the News Services menu gives a new window before showing it.
    void SetUp(const NewsWindowSetup& setup);
    QString CurrentFolder() const;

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

    QWidget* client_ = nullptr;
    FolderWalk<NewsRow> walk_;
    QList<NewsRow> failed_;
    int listing_ = 0;  // the number of the listing whose rows are taken
    int listed_ = 0;
    int filesRead_ = 0;
    int mSortKey = kNewsColRawDate;
    Qt::SortOrder mSortOrder = Qt::DescendingOrder;
    bool unloaded_ = false;
};

// The headline cell's colour for a copy state; invalid (the list's own) for none.
QColor NewsCopyColor(NewsCopyState state);

}  // namespace qb
