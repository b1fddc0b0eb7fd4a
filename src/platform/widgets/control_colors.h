#pragma once

#include <QtGlobal>

class QWidget;

namespace qb {

// The back and fore colours of a control as stored colour values (platform/colors): a system
// colour keeps its number, so code can tell "the button-face colour" from the same shade given
// as RGB. Setting one also paints the control with it. A control whose colour was never set
// reports the window background (back) and the button text (fore) system colours.
qint32 BackColor(const QWidget& control);
void SetBackColor(QWidget& control, qint32 colorValue);
qint32 ForeColor(const QWidget& control);
void SetForeColor(QWidget& control, qint32 colorValue);

}  // namespace qb
