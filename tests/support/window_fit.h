#pragma once

// Whether a window shows every text whole: each visible caption, check box, option, button, tab,
// list column header and row name has the room its text needs in the font it uses, no shown
// column or tab is blank, each up-down
// control has the size of a spin box's arrows, and no two visible controls of one container lie
// on each other unless the design puts one on the other.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace qb::test {

// The room a label, check box, option or button gives its text, and the size its text needs in
// the control's own font; nothing for a control that shows no text.
struct TextRoom {
    QString text;
    QSize room;
    QSize needed;
};
std::optional<TextRoom> RoomOf(const QWidget* w);

// Controls a design lays on each other on purpose, with the reason. A pair is given by the names
// of the two controls (either order); a name ending in '*' covers every element of an array.
struct AllowedOverlap {
    const char* one;
    const char* other;
    const char* reason;
};

// The column headers whose caption is cut (with the room of the sort mark where it shows), and
// the shown columns under a header with neither caption nor picture.
QStringList HeaderFaults(const QHeaderView* header);

// The cells of the list's column whose text (with its check box and picture) is cut, by a
// column too narrow or by the list's sides.
QStringList CellFaults(const QAbstractItemView* list, int column);

// "frame/control" for messages.
QString Describe(const QWidget* w);

// Every text of `root` and the windows' controls below it that does not fit, every up-down control
// larger than a spin box's arrows, and every pair of visible controls of one container that lie on
// each other, one line each.
QStringList FitFaults(QWidget* root, std::span<const AllowedOverlap> allowed = {});

}  // namespace qb::test
