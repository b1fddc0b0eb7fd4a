#include "platform/prompts/file_dialog_fit.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <numeric>

#include "platform/screen/window_on_screen.h"

namespace qb {

namespace {

// The parts of Qt's dialog that are measured: the list of files and, beside it in a splitter, the
// places (the computer, the home folder).
struct FileDialogParts {
    QPointer<QTreeView> list;
    QPointer<QListView> sidebar;
    QPointer<QSplitter> splitter;
};

// The widest the name column and the places grow: a long name may be cut there rather than push
// the other columns out of sight.
int NameLimit(const QWidget& dialog) {
    const QList<QRect> areas = AvailableScreenAreas();
    const int screenWidth = areas.isEmpty() ? 1024 : areas.first().width();
    return std::max(dialog.fontMetrics().averageCharWidth() * 24, screenWidth / 3);
}

int WidthForRows(const QAbstractItemView& view, int column) {
    return view.sizeHintForColumn(column);
}

// Widens each shown column to its header and rows; true when one of them widened.
bool WidenColumns(QTreeView& list, int nameLimit) {
    QHeaderView& header = *list.header();
    bool widened = false;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        int needed = std::max(header.sectionSizeHint(section), WidthForRows(list, section));
        if (header.logicalIndex(0) == section)
            needed = std::min(needed, nameLimit);
        if (header.sectionSize(section) < needed) {
            header.resizeSection(section, needed);
            widened = true;
        }
    }
    return widened;
}

// The width the places need to show their names whole.
int SidebarWidth(const QListView& sidebar, int limit) {
    const QScrollBar* bar = sidebar.verticalScrollBar();
    const int barWidth = bar != nullptr && bar->isVisible() ? bar->width() : 0;
    return std::min(WidthForRows(sidebar, 0) + 2 * sidebar.frameWidth() + barWidth, limit);
}

// The places take the width they need from the splitter's other side.
void GiveSidebar(QSplitter& splitter, const QListView& sidebar, int width) {
    QList<int> sizes = splitter.sizes();
    const int own = splitter.indexOf(const_cast<QListView*>(&sidebar));
    if (own < 0 || sizes.size() < 2)
        return;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    const int other = own == 0 ? 1 : 0;
    sizes[other] += sizes[own] - width;
    sizes[own] = width;
    if (std::accumulate(sizes.begin(), sizes.end(), 0) == total && sizes[other] > 0)
        splitter.setSizes(sizes);
}

// One fit: the columns and the places widen to their texts and the dialog by what they then
// lack, within the screen. `regrow` lets the dialog grow for what it lacked before.
void Fit(QFileDialog& dialog, const FileDialogParts& parts, int limit, bool regrow) {
    const bool widened = WidenColumns(*parts.list, limit);
    const int sidebarWidth = parts.sidebar ? SidebarWidth(*parts.sidebar, limit) : 0;
    const int sidebarLack = parts.sidebar ? std::max(0, sidebarWidth - parts.sidebar->width()) : 0;
    if (!widened && sidebarLack == 0 && !regrow)
        return;
    const int listLack = std::max(0, parts.list->header()->length() - parts.list->viewport()->width());
    if (listLack + sidebarLack > 0) {
        dialog.resize(dialog.width() + listLack + sidebarLack, dialog.height());
        // Shown, the dialog has its place, which it leaves only as far as it must to stay on the
        // screen (as never placed, it would only be made small enough).
        dialog.setAttribute(Qt::WA_Moved);
        KeepWindowOnScreen(dialog);
    }
    if (sidebarLack > 0 && parts.splitter)
        GiveSidebar(*parts.splitter, *parts.sidebar, sidebarWidth);
}

}  // namespace

void FitFileDialogColumns(QFileDialog& dialog) {
    FileDialogParts parts{dialog.findChild<QTreeView*>(QStringLiteral("treeView")),
                          dialog.findChild<QListView*>(QStringLiteral("sidebar")),
                          dialog.findChild<QSplitter*>(QStringLiteral("splitter"))};
    if (!parts.list || parts.list->model() == nullptr)
        return;
    // Rows and their details arrive in bursts from the dialog's file system thread: one fit after
    // each burst.
    auto* fit = new QTimer(&dialog);
    fit->setSingleShot(true);
    fit->setInterval(0);
    // The width the dialog was left at by the last fit: a dialog the user has resized since grows
    // again only for a text that had to widen.
    auto placed = std::make_shared<int>(-1);
    QObject::connect(fit, &QTimer::timeout, &dialog, [&dialog, parts, placed, limit = NameLimit(dialog)] {
        if (!parts.list || !dialog.isVisible())
            return;
        Fit(dialog, parts, limit, *placed < 0 || dialog.width() == *placed);
        *placed = dialog.width();
    });
    const auto again = [fit] { fit->start(); };
    QAbstractItemModel* model = parts.list->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, fit, again);
    QObject::connect(model, &QAbstractItemModel::dataChanged, fit, again);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, fit, again);
    QObject::connect(model, &QAbstractItemModel::modelReset, fit, again);
    QObject::connect(parts.list->header(), &QHeaderView::sectionCountChanged, fit, again);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, fit, again);
    fit->start();  // once the dialog shows, for rows read before
}

}  // namespace qb
