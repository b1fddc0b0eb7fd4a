#pragma once

#include <functional>

class QString;
class QWidget;

namespace qb {

// The leave checks of the metadata panel (the date fields, the keywords tree and its label
// editor) refuse a wrong value by taking the focus back. Two rules keep them from fighting
// over the focus:
// - while a control takes the focus of its own accord (a refusal taking it back, a label editor
//   opening), the controls it leaves check nothing;
// - a value is refused once: the user has seen the message, and leaving again with the same
//   value goes where the user clicked.

// Runs `take`, which gives the focus to a control; the controls left on the way check nothing.
void TakeFocus(const std::function<void()>& take);
// Puts the focus back into a control whose leave check refused its value.
void HoldFocus(QWidget* control);
bool HoldingFocus();

// Asked by a leave check that finds `value` wrong in `control`: true the first time, when the
// check reports it and holds the focus; false when this value was refused already.
bool FirstRefusal(QWidget* control, const QString& value);
// The control's value was accepted or dropped: a wrong value is reported again from now on.
void ForgetRefusal(QWidget* control);

}  // namespace qb
