#pragma once

#include "workflow/take_in_window.h"

namespace qb {

class StatusBar;

// The received-stories window: the stories waiting in the user's own workflow folder (node "U",
// stories "U0", "U1" ...) and in the group's folder ("G", "G0" ...), previewed, taken in one by
// one (Get, Get and open) or all together (Get all). The inbox poll is off while it is open.
class frmReceive : public TakeInWindow {
    Q_OBJECT

public:
    explicit frmReceive(QWidget* parent = nullptr);

    QPushButton* cmdGetAll = nullptr;
    StatusBar* StatusBarReceive = nullptr;

    // Lists both folders again: the tree, the waiting count and the take buttons.
    void UpdateReceive();

    void cmdGetAll_Click();

protected:
    void Refresh() override { UpdateReceive(); }
    std::optional<QString> SourceFolderOf(const QTreeWidgetItem& story) override;
};

// Opens the window modally, without an owner: the Receive command, the tray icon, the first
// activation and ShowView("ReceiveWorkflow") all come here.
void ShowReceiveWindow();

}  // namespace qb
