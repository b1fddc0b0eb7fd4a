/*
 * Converts character properties between RtfCharProps and QTextCharFormat in both directions.
 * ToCharFormat sets only what differs from the defaults, while FromCharFormat reads every property
 * back, taking the family and size from a default font where the format sets none and rounding the
 * size to half points and the offset to tens of twips. Protection and character offset travel as
 * the custom properties from char_props.h.
 */
#include "platform/rtf/rtf_char_props.h"

#include <QColor>
#include <QStringList>

#include "platform/richtext/char_props.h"

namespace qb {

namespace {

// Alpha is dropped, so colours compare on red, green and blue alone.
QRgb Opaque(const QColor& color) { return qRgb(color.red(), color.green(), color.blue()); }

std::optional<QRgb> BrushColor(const QTextCharFormat& format, QTextFormat::Property property) {
    if (!format.hasProperty(property)) return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    // An unset property or a brush with no style reads as no colour, so ToCharFormat leaves it
    // unset again.
    if (brush.style() == Qt::NoBrush) return std::nullopt;
    return Opaque(brush.color());
}

RtfUnderline UnderlineOf(const QTextCharFormat& format) {
    switch (format.underlineStyle()) {
    case QTextCharFormat::WaveUnderline: return RtfUnderline::Wave;
    case QTextCharFormat::SpellCheckUnderline: return RtfUnderline::None;  // a display mark only
    // An unset style also reads as NoUnderline; then the plain underline flag decides.
    case QTextCharFormat::NoUnderline: return format.fontUnderline() ? RtfUnderline::Single : RtfUnderline::None;
    // Any other style, dashed or dotted for one, is written as a single underline.
    default: return RtfUnderline::Single;
    }
}

}  // namespace

qreal PointSizeOf(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : 12; }

QTextCharFormat ToCharFormat(const RtfCharProps& props) {
    QTextCharFormat format;
    format.setFontFamilies({props.family});
    format.setFontPointSize(props.points);
    if (props.bold) format.setFontWeight(QFont::Bold);
    if (props.italic) format.setFontItalic(true);
    if (props.strike) format.setFontStrikeOut(true);
    if (props.underline == RtfUnderline::Single) format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (props.underline == RtfUnderline::Wave) format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    if (props.color) format.setForeground(QColor(*props.color));
    if (props.highlight) format.setBackground(QColor(*props.highlight));
    if (props.protect) format.setProperty(kProtectedProperty, true);
    if (props.offsetTwips != 0) format.setProperty(kCharOffsetProperty, props.offsetTwips);
    return format;
}

RtfCharProps FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont) {
    RtfCharProps props;
    props.protect = format.boolProperty(kProtectedProperty);
    // Weights above Medium count as bold, so DemiBold does too.
    props.bold = format.fontWeight() > QFont::Medium;
    props.italic = format.fontItalic();
    props.strike = format.fontStrikeOut();
    props.underline = UnderlineOf(format);
    props.color = BrushColor(format, QTextFormat::ForegroundBrush);
    props.highlight = BrushColor(format, QTextFormat::BackgroundBrush);
    const QStringList families = format.fontFamilies().toStringList();
    props.family = families.isEmpty() || families.first().isEmpty() ? defaultFont.family() : families.first();
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : PointSizeOf(defaultFont);
    // Rounded to half points, never below one half: 10.3 gives 21 halves, 10.5; 0.2 rounds to 0
    // halves and is raised to 0.5.
    props.points = std::max(1, qRound(points * 2)) / 2.0;
    // Rounded to tens of twips: 64 gives 60, 65 gives 70.
    props.offsetTwips = qRound(format.intProperty(kCharOffsetProperty) / 10.0) * 10;
    return props;
}

}  // namespace qb
