/*
 * Shows a widget's tooltips with their characters as written. One named filter, owned by the
 * widget, is installed on it and on each widget inside it at that moment; on a tooltip event it
 * escapes any tooltip that Qt would read as rich text.
 */
#include "texts/plain_tooltips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace qb {

namespace {

class PlainToolTipFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        const QString text = widget->toolTip();
        if (!Qt::mightBeRichText(text)) return false;
        // As rich text whose only content is the escaped text, kept on its lines.
        const QString shown = QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, widget);
        // Returning true keeps Qt from also showing the raw tooltip.
        return true;
    }
};

constexpr char kFilterName[] = "PlainToolTipFilter";

}  // namespace

void ShowToolTipsAsPlainText(QWidget* widget) {
    // The named direct child marks an earlier install, so a second call stops here.
    if (widget == nullptr || widget->findChild<QObject*>(QString::fromLatin1(kFilterName), Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new PlainToolTipFilter(widget);
    filter->setObjectName(QString::fromLatin1(kFilterName));
    widget->installEventFilter(filter);
    // Only the widgets inside it now are watched; widgets added later are not.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

}  // namespace qb
