#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace qb {

// The find-and-replace window: modeless, owned by the main window. It searches the seven story
// parts in index order from gSearchTextBox and gSearchPosition; its texts and options are kept
// in the INI section SearchReplace.
class frmSearch : public QDialog {
public:
    explicit frmSearch(QWidget* parent);

    QFrame* FrameSearch = nullptr;
    QTabBar* TabStripSearchReplace = nullptr;  // tab 0 Search, tab 1 Replace
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLabel* lblReplace = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholeWord = nullptr;
    QPushButton* cmdFollowing = nullptr;
    QPushButton* cmdSearchAll = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblSearchAll = nullptr;

    void Form_Load();
    void TabStripSearchReplace_Click();
    void txtSearch_Change();
    void cmdFollowing_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdSearchAll_Click();

    int SearchOptions() const;  // 4 match case, 2 whole word

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    bool ClearHighlightFirst();
    bool RefuseEmptyStory();

    bool unloaded_ = false;
};

// The open window, or nullptr.
frmSearch* SearchWindow();

// A story begun or read afresh holds nothing found yet: no part is highlighted or marked, the
// count of the last Search all is gone and the next search starts at the first part. The search
// texts and options stay.
void ForgetStorySearch();

}  // namespace qb
