#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "platform/widgets/image_list.h"
#include "workflow/take_in.h"

class QAction;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

class PublishBatch;
class RichTextBox;
class StatusBar;

// What the received-stories and intercept windows share: a tree of workflow folders (tag empty)
// and their waiting stories (tag: the story's path), the preview of the selected story, Get (also
// a double-click), Get and open, Cancel, and the waiting count in panel 1 of the status bar. Each
// window lists its own folders and says where a story's photos lie.
class TakeInWindow : public QDialog {
    Q_OBJECT

public:
    ~TakeInWindow() override;

    QTreeWidget* treeReceive = nullptr;
    RichTextBox* txtStory = nullptr;
    QPlainTextEdit* txtLastLog = nullptr;
    QPushButton* cmdGet = nullptr;
    QPushButton* cmdGetAndOpen = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Pictures of the tree: 1 a user's folder, 2 a group's folder, 3 a story; 16 pixels when
    // gClassicButtons is on.
    ImageList ImageList1;

    // The story the last Get took in; empty when it took none.
    QString mReceivedStoryPath;
    // The story nodes the last listing added.
    int WaitingCount() const { return waitingCount_; }
    // What the last Get or Get all took in.
    const WorkflowTakeInCounters& Counters() const { return counters_; }

    void treeReceive_Click();
    void treeReceive_DblClick();
    void cmdGet_Click();
    void cmdGetAndOpen_Click();
    void cmdCancel_Click();

protected:
    TakeInWindow(const QString& name, TakeInVariant variant, QWidget* parent);

    // The status bar (three panels) under its window's name, and the buttons between the preview
    // and Get and open that only one window has.
    StatusBar* BuildControls(const QString& statusBarName, QPushButton* extraButton);
    // The caption of the menu command, the back colour, the panel widths, the pictures, and the
    // configured captions of the three shared buttons.
    void Form_Load(const QObject* menuCommand, const QString& getCaption, const QString& getAndOpenCaption);

    // Lists the folders again: the tree, the count, the buttons.
    virtual void Refresh() = 0;
    // The folder whose files a story of the tree brings; std::nullopt (after telling the user)
    // when the command must stop.
    virtual std::optional<QString> SourceFolderOf(const QTreeWidgetItem& story) = 0;

    // Listing steps: the tree emptied, a folder node, its stories (keyed prefix and 0, 1, ...),
    // then the count in panel 1 and the take buttons disabled when nothing waits.
    void BeginListing();
    QTreeWidgetItem* AddFolderNode(const QString& key, const QString& text, int picture);
    void AddStoryNodes(QTreeWidgetItem* folderNode, const QString& keyPrefix, const std::optional<QString>& folder);
    void EndListing(const QList<QPushButton*>& takeButtons);

    // One take-in of the story node, with the window's caption over its question; its sources
    // go when the batch commits.
    TakeInResult TakeIn(const QTreeWidgetItem& story, const QString& sourceFolder, PublishBatch& batch);
    // The box of the workflow folder of a login or group that does not exist, titled as asked,
    // after a beep.
    static void ReportMissingFolder(const QString& name, const QString& title);

    void ClearPreview();

    WorkflowTakeInCounters counters_;

    void done(int result) override;

private:
    void Form_Unload();

    TakeInVariant variant_;
    StatusBar* statusBar_ = nullptr;
    int waitingCount_ = 0;
    bool unloaded_ = false;
};

}  // namespace qb
