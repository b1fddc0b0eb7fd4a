#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QTextCharFormat>
#include <optional>

namespace qb {

// The character properties that RTF carries, at RTF's own resolution (half-points for sizes,
// tens of twips for offsets). The reader turns them into a QTextCharFormat and the writer reads
// them back from one; keeping the mapping here makes the two agree.
enum class RtfUnderline { None, Single, Wave };

struct RtfCharProps {
    bool protect = false;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    RtfUnderline underline = RtfUnderline::None;
    std::optional<QRgb> color;      // never set when empty
    std::optional<QRgb> highlight;  // none when empty
    QString family;
    qreal points = 0;
    int offsetTwips = 0;  // > 0 raised
    bool operator==(const RtfCharProps&) const = default;
};

QTextCharFormat ToCharFormat(const RtfCharProps& props);

// A format's properties; a font or size the format does not set is defaultFont's.
RtfCharProps FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont);

// The font size of a QFont in points, 12 when the font gives none.
qreal PointSizeOf(const QFont& font);

}  // namespace qb
