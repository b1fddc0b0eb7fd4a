#pragma once

#include <QColor>
#include <QtGlobal>

namespace qb {

// Colours are stored as the 32-bit values Windows programs keep in their files: 0x00BBGGRR for
// a plain colour, or the high bit set with a system colour index in the low 24 bits.
constexpr qint32 RGB(int red, int green, int blue) {
    return static_cast<qint32>((static_cast<quint32>(blue & 0xFF) << 16) |
                               (static_cast<quint32>(green & 0xFF) << 8) |
                               static_cast<quint32>(red & 0xFF));
}

constexpr quint32 kSystemColorFlag = 0x80000000u;

constexpr bool IsSystemColorValue(qint32 value) {
    return (static_cast<quint32>(value) & kSystemColorFlag) != 0;
}

// Index of a system colour as Windows numbers them (button face 15, window text 8, …).
constexpr qint32 SystemColorValue(int index) {
    return static_cast<qint32>(kSystemColorFlag | (static_cast<quint32>(index) & 0x00FFFFFFu));
}

// The system colour of tooltips' background, which marks a control at work or in a state of note.
constexpr int kSystemTooltipBackground = 24;

// The current value of a Windows system colour, taken from the application palette. An index
// that names no system colour gives black, as the system does.
QColor SystemColor(int index);

// A stored colour value as a colour, system colours resolved against the current palette.
QColor ColorFromValue(qint32 value);

// The stored value of a colour: always a plain RGB value.
qint32 ValueFromColor(const QColor& color);

}  // namespace qb
