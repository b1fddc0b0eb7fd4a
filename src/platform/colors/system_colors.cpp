#include "platform/colors/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace qb {
namespace {

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system colour index → the palette entry that plays the same part on this desktop.
// Index 25 is unused by Windows and stays empty.
constexpr std::array<std::optional<PaletteEntry>, 31> kSystemColorRoles{{
    PaletteEntry{QPalette::Active, QPalette::Button},            // 0 scroll bar
    PaletteEntry{QPalette::Active, QPalette::Dark},              // 1 desktop
    PaletteEntry{QPalette::Active, QPalette::Highlight},         // 2 active caption
    PaletteEntry{QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    PaletteEntry{QPalette::Active, QPalette::Window},            // 4 menu
    PaletteEntry{QPalette::Active, QPalette::Base},              // 5 window
    PaletteEntry{QPalette::Active, QPalette::Shadow},            // 6 window frame
    PaletteEntry{QPalette::Active, QPalette::WindowText},        // 7 menu text
    PaletteEntry{QPalette::Active, QPalette::Text},              // 8 window text
    PaletteEntry{QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    PaletteEntry{QPalette::Active, QPalette::Button},            // 10 active border
    PaletteEntry{QPalette::Inactive, QPalette::Button},          // 11 inactive border
    PaletteEntry{QPalette::Active, QPalette::Dark},              // 12 application workspace
    PaletteEntry{QPalette::Active, QPalette::Highlight},         // 13 highlight
    PaletteEntry{QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    PaletteEntry{QPalette::Active, QPalette::Button},            // 15 button face
    PaletteEntry{QPalette::Active, QPalette::Dark},              // 16 button shadow
    PaletteEntry{QPalette::Disabled, QPalette::Text},            // 17 grey text
    PaletteEntry{QPalette::Active, QPalette::ButtonText},        // 18 button text
    PaletteEntry{QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    PaletteEntry{QPalette::Active, QPalette::Light},             // 20 button highlight
    PaletteEntry{QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    PaletteEntry{QPalette::Active, QPalette::Midlight},          // 22 3D light
    PaletteEntry{QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    PaletteEntry{QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    std::nullopt,                                                // 25
    PaletteEntry{QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    PaletteEntry{QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    PaletteEntry{QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    PaletteEntry{QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    PaletteEntry{QPalette::Active, QPalette::Window},            // 30 menu bar
}};

}  // namespace

QColor SystemColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColorRoles.size()) || !kSystemColorRoles[index])
        return QColor(0, 0, 0);
    const PaletteEntry& entry = *kSystemColorRoles[index];
    return QGuiApplication::palette().color(entry.group, entry.role);
}

QColor ColorFromValue(qint32 value) {
    if (IsSystemColorValue(value))
        return SystemColor(static_cast<int>(static_cast<quint32>(value) & 0x00FFFFFFu));
    const auto bits = static_cast<quint32>(value);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

qint32 ValueFromColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

}  // namespace qb
