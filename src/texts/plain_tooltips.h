#pragma once

class QWidget;

namespace qb {

// Tooltips that come from the configuration are shown as plain text: a tooltip that Qt would take
// for rich text ("<b>…") is shown with its characters as written. Watches the tooltips of the
// widget and of every widget inside it; installing twice on the same widget changes nothing.
void ShowToolTipsAsPlainText(QWidget* widget);

}  // namespace qb
