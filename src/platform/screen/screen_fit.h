#pragma once

#include <QList>
#include <QRect>

namespace qb {

// A stored rectangle that no longer meets any screen (a screen unplugged since) is moved to the
// top-left corner of the first screen and made no larger than it; one that meets a screen stays,
// no larger than all the screens together. A negative size counts as 0. With no screen at all
// the rectangle is kept (its size at least 0).
QRect KeepOnScreen(const QRect& rect, const QList<QRect>& screens);

// The available area of every screen, in the order the system lists them.
QList<QRect> AvailableScreens();

}  // namespace qb
