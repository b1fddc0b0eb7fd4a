#pragma once

#include <QMainWindow>
#include <QStringList>

#include <array>

#include "platform/files/folder_walk.h"
#include "platform/widgets/image_list.h"
#include "tracking/tracking_choices.h"
#include "tracking/tracking_layout.h"
#include "tracking/tracking_scan.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

class RichTextBox;

// The tracking window: every story copy of the shared tracking folder as one tree, the details
// of the node clicked on the right, a legend under the tree and a bar between the two sides. One
// window at most, modeless and without an owner; its place, bar, search history and choices are
// kept in section TrackingWindow.
//
// A scan runs off the user-interface thread: the tree stays hidden behind lblTreeTracking, which
// counts the stories read; Escape stops the scan, and a scan asked for while one runs replaces it
// once it has stopped.
class frmTracking : public QMainWindow {
    Q_OBJECT

public:
    frmTracking();
    ~frmTracking() override;

    // ---- Controls, under their design names -----------------------------------------------------
    QTreeWidget* treeTracking = nullptr;
    QLabel* lblTreeTracking = nullptr;
    QGroupBox* FrameLegend = nullptr;
    std::array<QLabel*, 4> lblStatus{};
    std::array<QLabel*, 2> picStatus{};
    QFrame* SizeBarV = nullptr;
    QLabel* lbllblContents = nullptr;
    QComboBox* lstTxtSearch = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QGroupBox* FrameInformations = nullptr;
    QLabel* lblCreation = nullptr;
    QLabel* lblTxtCreation = nullptr;
    QLabel* lblLastSave = nullptr;
    QLabel* lblTxtLastSave = nullptr;
    QLabel* lblTxtLastAuthor = nullptr;
    RichTextBox* txtStory = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* FrameLogs = nullptr;
    QTabBar* TabStripLogs = nullptr;
    QTreeWidget* lvLogs = nullptr;
    // Working stores of the details and the deletion, never shown.
    QStringList lstLogs;
    QStringList lstLogsTypes;
    std::array<QStringList, 2> lstToDelete;
    RichTextBox* txtStoryDraft = nullptr;

    ImageList ImageListSmall{16};    // the tree's pictures, TrackingImage order
    ImageList ImageListHeaders{16};  // the two history tabs
    ImageList ImageList1_16x16{16};  // the history list's pictures with classic buttons
    ImageList ImageList1_20x20{20};  // ... and without
    const ImageList* lvLogsImages = nullptr;  // the one of the two the history list uses

    QMenu* mnuPreferences = nullptr;
    QAction* mnuDispatchByPublicationDate = nullptr;
    QAction* mnuDispatchByAuthor = nullptr;
    QAction* mnuDispatchByLastSaveAuthor = nullptr;
    QAction* mnuDisplayAllStories = nullptr;
    QAction* mnuDisplayEditorial = nullptr;
    QAction* mnuDisplayLayout = nullptr;
    QAction* mnuClassifyByForm = nullptr;
    QAction* mnuAutomaticUpdate = nullptr;
    QMenu* mnuPopup = nullptr;  // the tree's popup menu, never in the menu bar
    QAction* mnuPopupSendMessage = nullptr;
    QAction* mnuPopupDeleteAllStories = nullptr;
    QAction* mnuPopupDeleteStories = nullptr;

    // ---- The window's own choices -----------------------------------------------------------------
    bool mDispatchByAuthor = false;
    bool mDispatchByLastSaveAuthor = false;
    bool mClassifyByForm = false;

    // ---- Handlers ------------------------------------------------------------------------------------
    void Form_Activate();
    void Form_Resize();
    void SizeBarV_MouseMove(int button, float x);
    void SizeBarV_MouseUp();
    void cmdUpdate_Click();
    void lstTxtSearch_KeyPress(int keyAscii);
    void mnuDispatchByPublicationDate_Click();
    void mnuDispatchByAuthor_Click();
    void mnuDispatchByLastSaveAuthor_Click();
    void mnuDisplayAllStories_Click();
    void mnuDisplayEditorial_Click();
    void mnuDisplayLayout_Click();
    void mnuClassifyByForm_Click();
    void mnuAutomaticUpdate_Click();
    void treeTracking_MouseDown(int button, int shift, float x, float y);
    void mnuPopupSendMessage_Click();

    // ---- Details and deletion (tracking_details / tracking_delete) ----------------------------------
    void treeTracking_Click();
    void TabStripLogs_Click();
    void mnuPopupDeleteAllStories_Click();
    void mnuPopupDeleteStories_Click();

    // ---- The scan under way ---------------------------------------------------------------------------
    bool ScanRunning() const { return walk_.IsRunning(); }
    void WaitForScan();  // until the scan under way and any scan asked for meanwhile have ended
    void CancelScan();
    // The model the tree shows: that of the last scan that ended.
    const TrackingTreeModel& ShownModel() const { return shown_; }
    QWidget* Client() const { return client_; }
    // The dispatch and the two filters as the window holds them now.
    TrackingChoices Choices() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Form_Load();
    void Form_Unload();
    LayoutBindings Bindings(TrackingControls& controls);
    void WidenForHistoryTabs();
    void ClickEntry(TrackingEntry entry);
    void ShowChoices(const TrackingChoices& choices);
    // Holds the choices (the window's own and the program-wide ones) and checks the entries.
    void TakeChoices(const TrackingChoices& choices);
    void ScanEnded(bool cancelled);
    void ShowModel(const TrackingTreeModel& model);
    void ResetDetails();

    QWidget* client_ = nullptr;
    FolderWalk<TrackedStoryInfo> walk_;
    std::unique_ptr<TrackingTreeBuilder> builder_;
    TrackingTreeModel shown_;
    int read_ = 0;
    bool scanAgain_ = false;
    bool unloaded_ = false;
};

// The window while it is open; nullptr otherwise.
frmTracking* TrackingWindow();

}  // namespace qb
