#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace qb {

class frmNews;

// A list whose rows are put in order by dragging: a row dropped onto another goes just before it.
class SortableNewsList : public QTreeWidget {
    Q_OBJECT

public:
    explicit SortableNewsList(QWidget* parent = nullptr);
    // Called with the dragged row and the row under the pointer at the drop.
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* onto)> onDrop;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* dragged_ = nullptr;
};

// The ordered copy of a news window's checked items (the window of slot gNewsWindowIndex): the
// items listed in the news list's order, numbered so, to be unchecked or dragged into the order in
// which OK copies them into the text recipient, after one note for all of them.
class frmSortSelectedNews : public QDialog {
    Q_OBJECT

public:
    explicit frmSortSelectedNews(QWidget* parent = nullptr);

    QLabel* lblSort = nullptr;
    SortableNewsList* lvNewsSelected = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void lvNewsSelected_ItemCheck();
    // The drop: `dragged` moves to just before `onto`; onto itself or onto nothing, it stays.
    void lvNewsSelected_OLEDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* onto);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    frmNews* window_ = nullptr;  // the news window whose items are copied
};

}  // namespace qb
