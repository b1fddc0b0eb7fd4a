#pragma once

#include <QIcon>
#include <QStyle>

namespace qb {

// The style's standard picture, asked of the style only when it is first drawn or measured. The
// style reads every size of such a picture from its files as soon as it is asked, which a window
// pays at start-up for trees and lists that the first view does not show.
QIcon DeferredStyleIcon(QStyle::StandardPixmap picture);

}  // namespace qb
