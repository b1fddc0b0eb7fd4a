#pragma once

#include "workflow/take_in_window.h"

namespace qb {

class StatusBar;

// The intercept window: the stories waiting in the folders the configuration lists as
// intercepted (entry k a folder node keyed "G" or "U" and k, its stories keyed with "/" and 0,
// 1, ...), previewed and taken in one at a time with an "I" entry in their history.
class frmIntercept : public TakeInWindow {
    Q_OBJECT

public:
    explicit frmIntercept(QWidget* parent = nullptr);

    StatusBar* StatusBarIntercept = nullptr;

    // Lists the configured folders again, naming each one that does not exist in a box.
    void UpdateIntercept();

protected:
    void Refresh() override { UpdateIntercept(); }
    std::optional<QString> SourceFolderOf(const QTreeWidgetItem& story) override;
};

// Opens the window modally, without an owner.
void ShowInterceptWindow();

}  // namespace qb
