#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <array>

#include "library/my_stories_layout.h"
#include "library/story_folder_walk.h"
#include "platform/widgets/image_list.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace qb {

class RichTextBox;

// One of the two story lists: a report view with check boxes whose rows sort as text, that drags
// a row to the other list only, and passes the Delete key on.
class StoryListView : public QTreeWidget {
    Q_OBJECT

public:
    StoryListView(int index, QWidget* parent);
    int Index() const { return index_; }

signals:
    void DeletePressed(int index);
    // A row of list `fromIndex` was dropped onto this list.
    void RowDropped(int fromIndex, int toIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int index_;
};

// The library window: the personal folder's stories on the left, the archives' on the right,
// each with its sub-folders; a click previews a story, Open reads it into the editor (restoring a
// previous version on the way), XML opens its file, checked stories move between the folders
// (buttons, drag and drop) or go to the trash. The lists are filled by a walk off the user-
// interface thread; while it runs the lists and the include-backups box wait.
class frmMyStories : public QDialog {
    Q_OBJECT

public:
    explicit frmMyStories(QWidget* parent = nullptr);
    ~frmMyStories() override;

    std::array<QLabel*, 2> lblPersonal{};
    std::array<QLabel*, 2> lblArchives{};
    std::array<StoryListView*, 2> lvStories{};
    RichTextBox* rtfStory = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdXML = nullptr;
    std::array<QPushButton*, 2> cmdArchives{};
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkIncludeBackupStories = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblSearchStories = nullptr;
    QFrame* SizeBarH = nullptr;
    ImageList ImageList1;
    ImageList ImageListHeaders;

    // Refills both lists from their folders. The walk runs on; WaitForStories waits for its end.
    void GetStories();
    void WaitForStories();
    bool StoriesWalking() const;

    // The real path of a row's file.
    static QString RowPath(const QTreeWidgetItem* row);

    void cmdOpen_Click();
    void cmdXML_Click();
    void cmdArchives_Click(int index);
    void cmdRemove_Click();
    void cmdCancel_Click();
    void chkIncludeBackupStories_Click();
    void lblSearchStories_Click();
    void lvStories_ItemClick(int index, QTreeWidgetItem* row);
    void lvStories_DblClick(int index);
    void lvStories_ItemCheck(int index);
    void lvStories_ColumnClick(int index, int column);
    void lvStories_DragDrop(int fromIndex, int toIndex);
    void SizeBarH_MouseMove(int button, float y);
    void SizeBarH_MouseUp();

    void Form_Resize();
    void FitCaptions();
    void FitCount();
    void done(int result) override;
    // The search link closed the window: the story search opens next.
    bool SearchRequested() const { return searchRequested_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    LayoutBindings Bindings(MyStoriesControls& controls);
    QString FolderOf(int index) const;
    void ResetList(int index);
    void AddRows(const QList<StoryFolderRow>& rows);
    void StoriesWalked();
    void ShowCheckedCount(int index);
    void SortList(int index);
    // Moves one row's file to the other list's folder; false when it was not attempted (No).
    bool MoveRow(int fromIndex, QTreeWidgetItem* row);

    StoryFolderWalk walk_;
    QList<StoryFolderRow> walkErrors_;
    std::array<int, 2> mCheckedCount{};
    std::array<int, 2> mSortKey{};
    std::array<Qt::SortOrder, 2> mSortOrder{Qt::AscendingOrder, Qt::AscendingOrder};
    int mSelectedList = -1;  // the list whose row enabled Open and XML
    bool unloaded_ = false;
    bool searchRequested_ = false;
};

}  // namespace qb
