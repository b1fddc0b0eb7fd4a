#include "library/story_list.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>

#include <algorithm>

#include "library/story_summary.h"
#include "metadata/metadata_controls.h"
#include "platform/widgets/text_fit.h"
#include "platform/screen/twips.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kDefaultColumnTwips = 1440;  // the list view's own default width
const QColor kLightRed(255, 0, 0);

QString LabelText(const QLabel* label) {
    return label != nullptr ? label->text() : QString();
}

// A row as it was found: its texts, its path, its look. The item asks for them when the list
// shows the row, rather than storing each as display data when the row is made: a search adds
// thousands of rows, most never shown, and places each with a dozen comparisons of its texts.
// Anything set on the row later (setText, setForeground, ...) takes precedence, as on any item.
class StoryListRow : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    StoryListRow(const StorySummary& summary, const QString& path)
        : QTreeWidgetItem(kType), summary_(summary), path_(path), story_(summary[kSummaryExtension] == u"xml") {}

    QVariant data(int column, int role) const override {
        QVariant set = QTreeWidgetItem::data(column, role);
        if (set.isValid() || column < 0 || column >= kSummaryColumnCount)
            return set;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return summary_[column];
        case Qt::TextAlignmentRole:  // the counts and dates centred
            return column >= kSummaryImageCount ? QVariant(int(Qt::AlignCenter)) : set;
        case Qt::ForegroundRole:  // anything but a story in light red, but for the hidden column
            return !story_ && column < StoryList::kSortDateColumn ? QVariant(QBrush(kLightRed)) : set;
        case kPathRole:
            return column == 0 ? QVariant(path_) : set;
        default:
            return set;
        }
    }

    // The text of the row as made; the list's rows are never edited.
    static int Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b, int column) {
        if (a->type() == kType && b->type() == kType)
            return QString::compare(static_cast<const StoryListRow*>(a)->summary_[column],
                                    static_cast<const StoryListRow*>(b)->summary_[column]);
        return QString::compare(a->text(column), b->text(column));
    }

private:
    StorySummary summary_;
    QString path_;
    bool story_;
};

// The ordering the rows are kept in: the texts of the sort column, compared as texts.
bool RowBefore(const QTreeWidgetItem* a, const QTreeWidgetItem* b, int column, Qt::SortOrder order) {
    const int compared = StoryListRow::Compare(a, b, column);
    return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
}

}  // namespace

StoryList::StoryList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);  // the list orders its rows itself, by the rules of its headers
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClick(column); });
}

void StoryList::AddStoryColumns() {
    const MetadataControls& fields = MetadataUi();
    const QStringList headers = {
        gMsgStoryLabel,
        gMsgExtensionLabel,
        LabelText(fields.lblPublication) + QLatin1Char('/') + LabelText(fields.lblClassification),
        LabelText(fields.lblPublicationDate),
        LabelText(fields.lblStoryTypes),
        gMsgImagesLabel,
        gTxtTotalChars,
        QString(),
    };
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    for (int column = 5; column < headers.size(); ++column)
        headerItem()->setTextAlignment(column, Qt::AlignCenter);
    for (int column = 0; column < kSortDateColumn; ++column)
        SetColumnWidthTwips(column + 1, kDefaultColumnTwips);
    setColumnHidden(kSortDateColumn, true);
    WidenColumnsToCaptions(*header());
    headerIcons_ = QList<int>(static_cast<int>(headers.size()), 0);
    Reset();
}

void StoryList::Reset() {
    clear();
    sortColumn_ = 0;
    sortOrder_ = Qt::AscendingOrder;
    for (int column = 0; column < columnCount(); ++column)
        MarkHeader(column, 0);
    MarkHeader(0, 1);
}

void StoryList::ColumnClick(int column) {
    for (int other = 0; other < columnCount(); ++other)
        MarkHeader(other, 0);
    sortColumn_ = column == kShownDateColumn ? kSortDateColumn : column;
    if (sortOrder_ == Qt::DescendingOrder) {
        sortOrder_ = Qt::AscendingOrder;
        MarkHeader(column, 1);
    } else {
        sortOrder_ = Qt::DescendingOrder;
        MarkHeader(column, 2);
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(topLevelItemCount());
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(topLevelItemCount() - 1));
    const int sortColumn = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    std::stable_sort(rows.begin(), rows.end(), [sortColumn, order](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return RowBefore(a, b, sortColumn, order);
    });
    addTopLevelItems(rows);
}

int StoryList::HeaderIcon(int column) const {
    return column >= 0 && column < headerIcons_.size() ? headerIcons_[column] : 0;
}

void StoryList::MarkHeader(int column, int picture) {
    if (column < 0 || column >= headerIcons_.size())
        return;
    headerIcons_[column] = picture;
    QIcon icon;
    if (picture == 1)
        icon = style()->standardIcon(QStyle::SP_ArrowUp);
    else if (picture == 2)
        icon = style()->standardIcon(QStyle::SP_ArrowDown);
    headerItem()->setIcon(column, icon);
}

void StoryList::AddStoryRows(const QList<std::pair<StorySummary, QString>>& rows) {
    const int sortColumn = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    for (const auto& [summary, path] : rows) {
        auto* row = new StoryListRow(summary, path);
        // Binary search for the row's place: after every row it does not sort before.
        int low = 0;
        int high = topLevelItemCount();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (RowBefore(row, topLevelItem(middle), sortColumn, order))
                high = middle;
            else
                low = middle + 1;
        }
        insertTopLevelItem(low, row);
    }
}

QString StoryList::RowPath(const QTreeWidgetItem* row) {
    return row != nullptr ? row->data(0, kPathRole).toString() : QString();
}

QTreeWidgetItem* StoryList::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int StoryList::ColumnWidthTwips(int column) const {
    const int pixels = columnWidth(column - 1);
    if (column >= 1 && column <= widths_.size() && widths_[column - 1].pixels == pixels)
        return widths_[column - 1].twips;
    return PixelsToTwips(pixels, Qt::Horizontal);
}

void StoryList::SetColumnWidthTwips(int column, int twips) {
    if (twips <= 0 || column < 1)
        return;
    const int pixels = TwipsToPixels(twips, Qt::Horizontal);
    setColumnWidth(column - 1, pixels);
    if (widths_.size() < column)
        widths_.resize(column);
    widths_[column - 1] = {twips, pixels};
}

}  // namespace qb
