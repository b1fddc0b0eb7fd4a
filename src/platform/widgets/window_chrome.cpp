/*
 * Gives controls border edges and gives windows rounded corners. Edge kinds pile up in a dynamic
 * property on the control. ShowEdges turns the combined bits into either a sunken QFrame's line
 * width or a marked style-sheet rule that selects on that property, replacing the earlier such
 * rule. Rounded corners are a mask cut from a rounded rectangle. A child event filter recomputes
 * that mask on each resize, and its object name lets repeat calls find it instead of adding a
 * second.
 */
#include "platform/widgets/window_chrome.h"

#include <QEvent>
#include <QFrame>
#include <QPainterPath>
#include <QRegion>
#include <QRegularExpression>
#include <QWidget>

namespace qb {

namespace {

// ---- Borders ------------------------------------------------------------------------------------

const char* const kEdgesProperty = "qbBorderEdges";
const QString kRuleBegin = QStringLiteral("/* border edges */");
const QString kRuleEnd = QStringLiteral("/* end of border edges */");

// A static edge is one pixel deep, a client edge two; together they lie one inside the other.
int EdgeWidth(int edges) {
    // With both bits set (edges 3), the width is 1 + 2 = 3 pixels.
    return ((edges & kStaticEdge) ? 1 : 0) + ((edges & kClientEdge) ? 2 : 0);
}

// The control's style sheet with our rule in place of the one given before.
QString StyleSheetWithEdges(const QString& styleSheet, int edges) {
    // The pattern is compiled once. Because the dot matches newlines, a rule spread over lines is
    // removed whole; the greedy .* runs from the first begin marker to the last end marker.
    static const QRegularExpression ourRule(QRegularExpression::escape(kRuleBegin) + QStringLiteral(".*") +
                                                QRegularExpression::escape(kRuleEnd),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString others = styleSheet;
    others.remove(ourRule);
    // Edges 3, for example, give a rule selecting widgets whose qbBorderEdges property is "3",
    // with a 3px inset border, set between the two markers.
    const QString rule = QStringLiteral("%1 *[%2=\"%3\"] { border: %4px inset palette(mid); } %5")
                             .arg(kRuleBegin, QLatin1String(kEdgesProperty))
                             .arg(edges)
                             .arg(EdgeWidth(edges))
                             .arg(kRuleEnd);
    // A blank remaining sheet gives the rule alone; otherwise the rule follows the other rules on
    // a line of its own.
    return others.trimmed().isEmpty() ? rule : others.trimmed() + QLatin1Char('\n') + rule;
}

void ShowEdges(QWidget* control, int edges) {
    if (auto* frame = qobject_cast<QFrame*>(control)) {
        // A frame draws its own border, so it gets a sunken panel as deep as the edge width
        // instead of a style-sheet rule.
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(EdgeWidth(edges));
    } else {
        control->setStyleSheet(StyleSheetWithEdges(control->styleSheet(), edges));
    }
    control->update();
}

// ---- Rounded corners ------------------------------------------------------------------------------

constexpr int kRegionInset = 2;
constexpr qreal kCornerRadius = 10;  // corner ellipses 20 by 20

QRegion RoundedRegion(const QSize& size) {
    const QRectF inside(kRegionInset, kRegionInset, size.width() - 2 * kRegionInset,
                        size.height() - 2 * kRegionInset);
    // A widget 4 pixels or less across leaves no inside rectangle: a width of 4 gives 4 - 2 * 2 =
    // 0. The empty region then takes the mask away.
    if (inside.width() <= 0 || inside.height() <= 0)
        return QRegion();
    QPainterPath path;
    path.addRoundedRect(inside, kCornerRadius, kCornerRadius);
    // The curve is flattened to a polygon and rounded to whole points, since a region is made of
    // pixels.
    return QRegion(path.toFillPolygon().toPolygon());
}

// Keeps the rounded shape on the target when its size changes; it lives as the target's child.
class RoundedShape : public QObject {
public:
    static inline const QString kName = QStringLiteral("qbRoundedShape");

    // Being the target's child, the filter is destroyed with the target.
    explicit RoundedShape(QWidget* target) : QObject(target) {
        setObjectName(kName);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* target = static_cast<QWidget*>(watched);
            target->setMask(RoundedRegion(target->size()));
        }
        // Returning false lets the resize reach the target as usual.
        return false;
    }
};

}  // namespace

void SetFlatBorder(QWidget* control, bool flat) {
    if (!control)
        return;
    // The new kind is ORed with the bits held so far: a flat border after a sunken one gives 2 | 1
    // = 3.
    const int edges = BorderEdges(control) | (flat ? kStaticEdge : kClientEdge);
    // The property is set before ShowEdges, so the style-sheet selector built there matches the
    // control's new value.
    control->setProperty(kEdgesProperty, edges);
    ShowEdges(control, edges);
}

int BorderEdges(const QWidget* control) {
    return control ? control->property(kEdgesProperty).toInt() : 0;
}

void SetRoundedRegion(QWidget* target) {
    if (!target)
        return;
    // The search covers direct children only, by the filter's name, so repeated calls install a
    // single filter.
    if (!target->findChild<QObject*>(RoundedShape::kName, Qt::FindDirectChildrenOnly))
        new RoundedShape(target);
    // The mask is applied now, because the filter only reacts to later resizes.
    target->setMask(RoundedRegion(target->size()));
}

}  // namespace qb
