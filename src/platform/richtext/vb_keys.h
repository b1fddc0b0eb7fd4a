#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QKeyEvent;

namespace qb {

// Key codes and typed-character codes as Windows programs receive them in their KeyDown,
// KeyPress and KeyUp events.

// The shift argument: 1 Shift, 2 Ctrl, 4 Alt, and 8 AltGr. Windows reports AltGr as Ctrl and Alt
// held together; here it is a modifier of its own, so that Ctrl+Alt is never taken for it.
inline constexpr int kVbShiftMask = 1;
inline constexpr int kVbCtrlMask = 2;
inline constexpr int kVbAltMask = 4;
inline constexpr int kVbAltGrMask = 8;

inline constexpr int kVbKeyBack = 8;
inline constexpr int kVbKeyTab = 9;
inline constexpr int kVbKeyReturn = 13;
inline constexpr int kVbKeyAlt = 18;
inline constexpr int kVbKeyEscape = 27;
inline constexpr int kVbKeySpace = 32;
inline constexpr int kVbKeyDelete = 46;

// The Windows virtual-key code of the key, never 0: a key the table does not know reports its
// Latin-1 code when it has one (Qt numbers those keys by their upper-case character), else 255.
// AltGr reports as the Alt key (18) with the AltGr modifier held (see VbShift).
int VbKeyCode(const QKeyEvent& event);

// The shift argument of the key or mouse event.
int VbShift(const QKeyEvent& event);
int VbShift(Qt::KeyboardModifiers modifiers);

// The Qt key that a virtual-key code stands for, or 0 when the table has none.
int QtKeyOf(int vbKeyCode);

// The characters a key press types, as KeyPress codes: 8 Backspace, 9 Tab, 13 Enter, 27 Escape,
// 1 to 26 for Ctrl with a letter, and the code of each printable character typed. Empty when
// the key types nothing (arrows, function keys, Ctrl with a digit …).
QList<int> TypedCharacterCodes(const QKeyEvent& event);

// The KeyPress code of a character: its Windows-1252 byte when it has one, else its Unicode
// code point (always above 255, so the two never collide).
int CharacterCode(char32_t character);

// The character a KeyPress code stands for (the inverse of CharacterCode).
QString CharacterOfCode(int code);

}  // namespace qb
