/*
 * Turns a Qt mouse event into the button and shift bit codes and the twip position of
 * VbMouseArguments.
 */
#include "platform/widgets/vb_mouse.h"

#include <QMouseEvent>

#include "platform/screen/twips.h"

namespace qb {

namespace {

int ButtonCode(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

VbMouseArguments VbMouseArgumentsOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    // A move reports every button held, added as bits; a press or release reports only the button
    // that changed. Pressing right while left is held gives 2, not 3.
    const Qt::MouseButtons buttons = event.type() == QEvent::MouseMove ? event.buttons() : event.button();
    return {ButtonCode(buttons), ShiftCode(event.modifiers()),
            static_cast<float>(PixelsToTwips(at.x(), Qt::Horizontal)),
            static_cast<float>(PixelsToTwips(at.y(), Qt::Vertical))};
}

}  // namespace qb
