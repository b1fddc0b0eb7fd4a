#include "support/window_fit.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

#include "platform/widgets/path_label.h"
#include "platform/widgets/up_down.h"

namespace qb::test {

namespace {

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A picture box with no picture, no text and no border draws nothing (the thumbnail of a story
// without photos).
bool DrawsNothing(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->text().isEmpty() && label->pixmap().isNull() && label->frameShape() == QFrame::NoFrame;
}

bool NameMatches(const QString& name, const char* pattern) {
    const QString p = QString::fromLatin1(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
}

bool Allowed(const QWidget* a, const QWidget* b, std::span<const AllowedOverlap> allowed) {
    for (const AllowedOverlap& pair : allowed) {
        if ((NameMatches(a->objectName(), pair.one) && NameMatches(b->objectName(), pair.other)) ||
            (NameMatches(b->objectName(), pair.one) && NameMatches(a->objectName(), pair.other)))
            return true;
    }
    return false;
}

// A control beneath a frame that paints its own background and covers it wholly is not seen: the
// image column of the Informations view lies beneath the story and images frames of the other views.
bool HiddenBeneath(const QWidget* below, const QWidget* above) {
    const QObjectList& stack = below->parentWidget()->children();  // lowest first
    return stack.indexOf(below) < stack.indexOf(above) && qobject_cast<const QFrame*>(above) &&
           above->autoFillBackground() && above->geometry().contains(below->geometry());
}

// The part of the control its containers leave in sight, in its own coordinates: a caption
// pushed past the edge of its frame or window is cut there. What a scroll area holds is cut by
// its viewport on purpose, to be scrolled into sight.
QRect ShownPart(const QWidget* w) {
    QRect shown = w->rect();
    for (const QWidget* inner = w; !inner->isWindow(); inner = inner->parentWidget()) {
        const QWidget* outer = inner->parentWidget();
        if (outer == nullptr || qobject_cast<const QAbstractScrollArea*>(outer->parentWidget()))
            break;
        shown &= QRect(w->mapFrom(outer, QPoint(0, 0)), outer->size());
    }
    return shown;
}

QString TooSmall(const QWidget* w, const TextRoom& room) {
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(Describe(w), room.text)
        .arg(room.needed.width())
        .arg(room.needed.height())
        .arg(room.room.width())
        .arg(room.room.height());
}

// The rows of a list whose name, in its first shown column, is cut: the name says which row is
// which (a story, a file), where the later columns only add to it.
QStringList RowNameFaults(const QTreeView* list) {
    const QHeaderView* header = list->header();
    if (list->model() == nullptr || header->isHidden())
        return {};
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
            return CellFaults(list, logical);
    }
    return {};
}

// The tabs of a tab strip whose caption is cut, that lie beyond its end (to be scrolled to), or
// that show neither caption nor picture. A strip along a side runs its captions down it.
QStringList TabFaults(const QTabBar* tabs) {
    QStringList faults;
    const bool vertical = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast ||
                          tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
    const QRect strip = vertical ? tabs->rect().transposed() : tabs->rect();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect room = vertical ? tabs->tabRect(i).transposed() : tabs->tabRect(i);
        if (tabs->tabText(i).isEmpty() && tabs->tabIcon(i).isNull()) {
            faults << QStringLiteral("%1 tab %2 is blank").arg(Describe(tabs)).arg(i + 1);
            continue;
        }
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.text = tabs->tabText(i);
        option.icon = tabs->tabIcon(i);
        option.iconSize = tabs->iconSize();
        const QSize content(tabs->fontMetrics().horizontalAdvance(option.text) +
                                (option.icon.isNull() ? 0 : option.iconSize.width() + 4),
                            tabs->fontMetrics().height());
        const QSize needed = tabs->style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, tabs);
        if (needed.width() > room.width() || room.right() > strip.right())
            faults << TooSmall(tabs, TextRoom{option.text, room.intersected(strip).size(), needed});
    }
    return faults;
}

// An up-down control is the arrows of the one-line box it steps: a spin box's arrows stand no
// higher than the box, and each is narrower than the box is high.
std::optional<QString> ArrowsFault(const QWidget* upDown) {
    QLineEdit box;
    box.setFont(upDown->font());
    const int boxHeight = box.sizeHint().height();
    if (upDown->height() <= boxHeight && upDown->width() < boxHeight)
        return std::nullopt;
    return QStringLiteral("%1 arrows are %2x%3, beside a box %4 high")
        .arg(Describe(upDown))
        .arg(upDown->width())
        .arg(upDown->height())
        .arg(boxHeight);
}

// Where the overlap of children is the window's to arrange: the inside of the platform's own
// compound controls (trees, text boxes, the tab strip) is theirs.
bool ArrangedByTheWindow(const QWidget* container, const QWidget* root) {
    if (container == root || qobject_cast<const QGroupBox*>(container))
        return true;
    if (qobject_cast<const QAbstractScrollArea*>(container))
        return false;
    return qobject_cast<const QFrame*>(container) || container->objectName() == u"StatusBarQuillbox";
}

}  // namespace

QString Describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (const auto* parent = w->parentWidget(); parent && !parent->objectName().isEmpty())
        name = parent->objectName() + QLatin1Char('/') + name;
    return name;
}

QStringList HeaderFaults(const QHeaderView* header) {
    QStringList faults;
    if (header->orientation() != Qt::Horizontal || header->model() == nullptr)
        return faults;
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0)
            continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty()) {
            // A column shown under a blank header says nothing of what it holds (a sort mark
            // beside no caption neither).
            faults << QStringLiteral("%1 column %2 has a blank header").arg(Describe(header)).arg(i + 1);
            continue;
        }
        int needed = metrics.horizontalAdvance(text) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
            needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        if (needed > header->sectionSize(i))
            faults << TooSmall(header, TextRoom{text, QSize(header->sectionSize(i), header->height()),
                                                QSize(needed, metrics.height())});
    }
    return faults;
}

QStringList CellFaults(const QAbstractItemView* list, int column) {
    QStringList faults;
    const QAbstractItemModel* model = list->model();
    if (model == nullptr)
        return faults;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, column, list->rootIndex());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.widget = list;
        option.font = list->font();
        const int small = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
        option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(small, small);
        const QSize needed = list->itemDelegateForIndex(index)->sizeHint(option, index);
        // What lies past the list's sides is out of sight; rows above or below it scroll in whole.
        QRect room = list->visualRect(index);
        room.setLeft(std::max(room.left(), 0));
        room.setRight(std::min(room.right(), list->viewport()->width() - 1));
        if (needed.width() > room.width())
            faults << TooSmall(list, TextRoom{text, room.size(), QSize(needed.width(), room.height())});
    }
    return faults;
}

std::optional<TextRoom> RoomOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        // A label that shortens a path on purpose (and gives it whole in its tooltip) is measured
        // by what it draws.
        const auto* path = qobject_cast<const PathLabel*>(label);
        const QString text = path ? path->ShownText() : label->text();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect bounds = label->wordWrap() ? QRect(0, 0, room.width(), 100000) : QRect(0, 0, 100000, 100000);
        QSize needed = metrics.boundingRect(bounds, flags, text).size();
        if (path)
            needed.setWidth(metrics.horizontalAdvance(text));  // the measure it shortens by
        return TextRoom{text, (room & ShownPart(label)).size(), needed};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QFontMetrics metrics(button->font());
    QString shown = button->text();
    shown.remove(QLatin1Char('&'));
    QSize needed(metrics.horizontalAdvance(shown), metrics.height());
    QRect room;
    if (qobject_cast<const QCheckBox*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<const QRadioButton*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    } else {
        // A push button draws its caption inside its bevel, with the style's margin on each side.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        room = button->rect().adjusted(margin / 2, 2, -margin / 2, -2);
        if (!button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
    }
    return TextRoom{shown, (room & ShownPart(button)).size(), needed};
}

QStringList FitFaults(QWidget* root, std::span<const AllowedOverlap> allowed) {
    QStringList faults;
    QList<QWidget*> containers{root};
    for (int i = 0; i < containers.size(); ++i) {
        QWidget* container = containers[i];
        QList<QWidget*> shown;
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible() || child->isWindow())
                continue;
            containers << child;
            if (!DrawsNothing(child))
                shown << child;
            if (const auto room = RoomOf(child);
                room && (room->needed.width() > room->room.width() || room->needed.height() > room->room.height()))
                faults << TooSmall(child, *room);
            if (const auto* header = qobject_cast<const QHeaderView*>(child))
                faults << HeaderFaults(header);
            if (const auto* list = qobject_cast<const QTreeView*>(child))
                faults << RowNameFaults(list);
            if (const auto* tabs = qobject_cast<const QTabBar*>(child))
                faults << TabFaults(tabs);
            if (qobject_cast<const UpDown*>(child))
                if (const auto fault = ArrowsFault(child))
                    faults << *fault;
        }
        if (!ArrangedByTheWindow(container, root))
            continue;
        for (int a = 0; a < shown.size(); ++a) {
            for (int b = a + 1; b < shown.size(); ++b) {
                const QRect overlap = shown[a]->geometry() & shown[b]->geometry();
                if (overlap.isEmpty() || Allowed(shown[a], shown[b], allowed) || HiddenBeneath(shown[a], shown[b]) ||
                    HiddenBeneath(shown[b], shown[a]))
                    continue;
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(Describe(shown[a]), Rect(shown[a]->geometry()), Describe(shown[b]),
                                   Rect(shown[b]->geometry()));
            }
        }
    }
    return faults;
}

}  // namespace qb::test
