#pragma once

#include <QColor>
#include <QString>

class QObject;
class QWidget;

namespace qb {

// The common properties of controls as the program sets them, whatever the control: a label, a
// button or check box, a menu or menu item, a toolbar button, a frame, a window. Every function
// does nothing for a null control or for one that lacks the property.

// The text the control shows: a frame's is its title, a window's its title bar. A label shows it
// as plain text, never as markup.
void SetCaption(QObject* control, const QString& caption);
// A configured caption replaces the designed one only when it is not empty.
void SetCaptionWhenNotEmpty(QObject* control, const QString& caption);
QString Caption(const QObject* control);

void SetShown(QObject* control, bool shown);  // a menu is shown or hidden in its parent menu
void SetEnabledState(QObject* control, bool enabled);
void SetToolTipText(QObject* control, const QString& text);

// The colour of the control's text.
void SetForeColor(QWidget* control, const QColor& color);
QColor ForeColor(const QWidget* control);

// The colour behind the control's text (its window and its editing area alike).
void SetBackColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);

// Sizes given in twips (1/1440 inch) or pixels; the other dimension stays. A control whose
// arrangement holds it at one size (its least and greatest sizes equal) is held at the new one;
// otherwise its bounds widen as far as the new size needs.
void SetHeightTwips(QWidget* control, int twips);
void SetWidthTwips(QWidget* control, int twips);
void SetHeightPixels(QWidget* control, int pixels);
void SetWidthPixels(QWidget* control, int pixels);

// A menu caption as a window title: the mnemonic marks go, a doubled one stands for itself.
QString CaptionWithoutMnemonics(QString caption);

}  // namespace qb
