#include "platform/prompts/file_dialog_fit.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "platform/screen/window_on_screen.h"

namespace qb {

namespace {

// The widest the name column grows: a long file name may be cut there rather than push the
// other columns out of sight.
int NameColumnLimit(const QWidget& dialog) {
    const QList<QRect> areas = AvailableScreenAreas();
    const int screenWidth = areas.isEmpty() ? 1024 : areas.first().width();
    return std::max(dialog.fontMetrics().averageCharWidth() * 24, screenWidth / 3);
}

// Widens each shown column to its header and rows; true when one of them widened.
bool WidenColumns(QTreeView& list, int nameLimit) {
    QHeaderView& header = *list.header();
    bool widened = false;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        int needed = std::max(header.sectionSizeHint(section),
                              static_cast<const QAbstractItemView&>(list).sizeHintForColumn(section));
        if (header.logicalIndex(0) == section)
            needed = std::min(needed, nameLimit);
        if (header.sectionSize(section) < needed) {
            header.resizeSection(section, needed);
            widened = true;
        }
    }
    return widened;
}

// The dialog grows by what the list's columns lack of room, within the screen.
void WidenDialogToList(QFileDialog& dialog, const QTreeView& list) {
    const int lacking = list.header()->length() - list.viewport()->width();
    if (lacking <= 0)
        return;
    dialog.resize(dialog.width() + lacking, dialog.height());
    KeepWindowOnScreen(dialog);
}

}  // namespace

void FitFileDialogColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr || list->model() == nullptr)
        return;
    // Rows and their details arrive in bursts from the dialog's file system thread: one fit after
    // each burst.
    auto* fit = new QTimer(&dialog);
    fit->setSingleShot(true);
    fit->setInterval(0);
    QPointer<QTreeView> view(list);
    // The width the dialog was left at by the last fit: a dialog the user has resized since grows
    // again only for a column that had to widen.
    auto placed = std::make_shared<int>(-1);
    QObject::connect(fit, &QTimer::timeout, &dialog, [&dialog, view, placed, limit = NameColumnLimit(dialog)] {
        if (!view || !dialog.isVisible())
            return;
        if (WidenColumns(*view, limit) || *placed < 0 || dialog.width() == *placed)
            WidenDialogToList(dialog, *view);
        *placed = dialog.width();
    });
    const auto again = [fit] { fit->start(); };
    QAbstractItemModel* model = list->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, fit, again);
    QObject::connect(model, &QAbstractItemModel::dataChanged, fit, again);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, fit, again);
    QObject::connect(model, &QAbstractItemModel::modelReset, fit, again);
    QObject::connect(list->header(), &QHeaderView::sectionCountChanged, fit, again);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, fit, again);
    fit->start();  // once the dialog shows, for rows read before
}

}  // namespace qb
