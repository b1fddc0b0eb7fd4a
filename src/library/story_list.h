#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

namespace qb {

struct StorySummary;

// A list of story files in report view, as the library and the story search show them: the eight
// columns of a story row, the last one hidden (the sort key of the shown date). Rows are kept in
// the order of the sort column's texts; every click on a header reverses the order and marks the
// header with an arrow. A row remembers the full path of its file.
class StoryList : public QTreeWidget {
public:
    static constexpr int kShownDateColumn = 3;
    static constexpr int kSortDateColumn = 7;

    explicit StoryList(QWidget* parent = nullptr);

    // The eight column headers, from the texts and the main window's field labels as they stand.
    void AddStoryColumns();

    // Empties the list and sorts it on the first column, ascending.
    void Reset();
    // A click on header `column` (0 for the first): sorts on it (on the sort date for the shown
    // date) in the order opposite to the list's current one.
    void ColumnClick(int column);

    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }
    // The header marked: 1 ascending, 2 descending, 0 none (pictures of the header image list).
    int HeaderIcon(int column) const;

    // Adds rows unselected, each at its place in the current order. A row whose extension is not
    // "xml" is drawn in light red, but for its hidden column.
    void AddStoryRows(const QList<std::pair<StorySummary, QString>>& rows);

    // The full path of a row's file; "" for no row.
    static QString RowPath(const QTreeWidgetItem* row);
    // The selected row, or nullptr.
    QTreeWidgetItem* SelectedRow() const;

    // Widths of columns 1 to 6 in twips, and their setting (a width of 0 or less is not applied).
    int ColumnWidthTwips(int column) const;
    void SetColumnWidthTwips(int column, int twips);

private:
    void MarkHeader(int column, int picture);

    // The width last set in twips, with its pixels: read back exactly while the column keeps them.
    struct SetWidth {
        int twips = 0;
        int pixels = -1;
    };
    QList<SetWidth> widths_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QList<int> headerIcons_;
};

}  // namespace qb
