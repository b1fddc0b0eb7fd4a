#pragma once

#include <QDialog>

#include "platform/widgets/image_list.h"

class QPushButton;
class QTabBar;
class QTreeWidget;

namespace qb {

// The history of the story in the editor (frmListLogs), modal: one line per entry of the main
// window's lstLogs and lstLogsTypes, in the order of the file (tab 1) or newest first (tab 2).
// Clearing empties the story's history in the editor only; the file loses it when next saved.
class frmListLogs : public QDialog {
public:
    explicit frmListLogs(QWidget* parent = nullptr);

    QTabBar* TabStripLogs = nullptr;
    QTreeWidget* lvLogs = nullptr;
    QPushButton* cmdClearLogs = nullptr;
    QPushButton* cmdCancel = nullptr;

    void TabStripLogs_Click();
    void cmdClearLogs_Click();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();

    ImageList icons_;
    bool unloaded_ = false;
};

}  // namespace qb
