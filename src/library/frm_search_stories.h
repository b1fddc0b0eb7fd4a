#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "library/search_stories_layout.h"
#include "library/story_search.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace qb {

class RichTextBox;
class StoryFolderWalk;
class StoryList;
struct StoryFolderRow;

// The story search window: finds the stories of a folder and its sub-folders whose fields hold the
// search text, lists them without and with previous versions, previews one with the searched
// words marked, and opens or restores it. Modal.
//
// The search runs on the folder walk's thread while the window stays responsive: Search is
// disabled and the lists with it until the walk ends, the count counts up, and closing the window
// stops the walk. A row keeps the full path of the file it was found at, so choosing another
// folder afterwards changes nothing about the rows already listed.
class frmSearchStories : public QDialog {
public:
    explicit frmSearchStories(QWidget* parent = nullptr);
    ~frmSearchStories() override;

    QPushButton* cmdBrowse = nullptr;
    QLabel* lbllblFolder = nullptr;
    QLabel* lblFolder = nullptr;
    QCheckBox* chkIncludeBackupStories = nullptr;
    std::array<StoryList*, 2> lvStories{};  // 0 stories only, 1 with their previous versions
    QPushButton* cmdOpen = nullptr;
    QLabel* lblStoriesFound = nullptr;
    QLabel* lbllblStoriesFound = nullptr;
    QLabel* lblAllStoriesSelected = nullptr;
    QFrame* SizeBarV = nullptr;
    QLabel* lbllblContents = nullptr;
    QComboBox* lstTxtSearch = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* cmdSearch = nullptr;
    QGroupBox* FrameOperators = nullptr;
    std::array<QRadioButton*, 3> optOperator{};
    QGroupBox* FrameSearchIn = nullptr;
    std::array<QRadioButton*, 4> optSearch{};
    RichTextBox* rtfStoryDraft = nullptr;
    RichTextBox* rtfStory = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuCopy = nullptr;

    void cmdSearch_Click();
    void chkIncludeBackupStories_Click();
    void cmdBrowse_Click();
    void lvStories_ItemClick(int index, QTreeWidgetItem* row);
    void cmdOpen_Click();
    void rtfStory_MouseDown(int button);
    void mnuCopy_Click();

    // The list on view: lvStories(1) while backups are included.
    StoryList& ShownList() const;
    // From a click on Search until the walk has delivered everything.
    bool Searching() const;
    // Runs the event loop until the walk has ended (tests, and the window's closing).
    void WaitForSearch();
    int FilesSearched() const { return mFilesSearched; }

    SearchScope ChosenScope() const;
    SearchOperator ChosenOperator() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void WidenFramesToOperators();
    void AddFoundRows(const QList<StoryFolderRow>& rows);
    void ShowCount(int found);
    void SearchEnded();
    void PlaceSizeBar();
    void BindLayout();

    StoryFolderWalk* walk_ = nullptr;
    SearchStoriesControls layout_;
    LayoutBindings bindings_;
    int mStoriesFound = 0;
    int mFilesSearched = 0;
    bool unloaded_ = false;
};

}  // namespace qb
