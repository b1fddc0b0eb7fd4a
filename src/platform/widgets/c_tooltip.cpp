/*
 * Implements cTooltip, where one QLabel tip window, made by Create and owned by the given parent,
 * serves every registered control. The object installs itself as event filter on each tool and on
 * the window. A ToolTip event on a tool sizes, places and shows the label with that tool's text.
 * Leave, Hide, a press or a wheel turn on the tool, a press on the tip, or the single-shot
 * auto-pop timer hide it again. Tools are held through QPointer, so controls destroyed elsewhere
 * drop out of the list at the next lookup. The property and tool operations check tipWindow_ and
 * do nothing before Create, or once the window has gone with its parent.
 */
#include "platform/widgets/c_tooltip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>

#include "platform/colors/system_colors.h"

namespace qb {

namespace {

constexpr int kPadding = 2;         // between the border and the text, before any margin
constexpr int kBorder = 1;
const QPoint kOffsetFromMouse(2, 16);  // below the pointer, as tips usually show

// Defaults come from the desktop's double-click interval. With 500 ms, reshow is 100 ms, auto-pop
// 5000 ms, and the initial delay (and any other kind) 500 ms.
int DefaultDelay(int kind) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    switch (kind) {
        case cTooltip::kDelayReshow:
            return interval / 5;
        case cTooltip::kDelayAutoPop:
            return interval * 10;
        default:
            return interval;
    }
}

// Only the two low bits choose the kind, so 6 reads as kDelayAutoPop (6 & 3 = 2), and every value
// indexes delays_ within its four entries.
int KindOf(int which) {
    return which & 3;
}

// Line breaks of any platform, as the label understands them.
QString TipLines(const QString& text) {
    QString lines = text;
    // The "\r\n" pairs are replaced before lone "\r", so a pair becomes one break rather than two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

}  // namespace

cTooltip::cTooltip() {
    // Starts at kDelayReshow because slot 0, the automatic kind, is never stored.
    for (int kind = kDelayReshow; kind <= kDelayInitial; ++kind)
        delays_[kind] = DefaultDelay(kind);
    const QPalette palette = QGuiApplication::palette();
    // The starting colours are the application's tooltip palette, kept in the same value form the
    // colour properties read and write.
    backColor_ = ValueFromColor(palette.color(QPalette::ToolTipBase));
    foreColor_ = ValueFromColor(palette.color(QPalette::ToolTipText));
    autoPop_.setSingleShot(true);
    // The auto-pop timer fires once, after the shown tip's delay. HideTip stops it, and each
    // ShowTip starts it again.
    connect(&autoPop_, &QTimer::timeout, this, [this] { HideTip(); });
}

cTooltip::~cTooltip() {
    // Filters are removed from living tools only, since QPointer reads null for a control already
    // destroyed.
    for (const Tool& tool : tools_)
        if (tool.control)
            tool.control->removeEventFilter(this);
    // Uninstalled first: the window's destructor still sends it events, when it is a QLabel no more.
    if (QLabel* window = tipWindow_.data()) {
        window->removeEventFilter(this);
        // When the parent was destroyed first, the QPointer is already null and nothing is deleted
        // twice.
        delete window;
    }
}

bool cTooltip::Create(QWidget* parent) {
    // A second call keeps the first window, even with another parent, and returns true.
    if (!tipWindow_) {
        auto* window = new QLabel(parent, Qt::ToolTip);
        window->setObjectName(QStringLiteral("cTooltipWindow"));
        // Plain text, so any markup in a tool's text shows as typed.
        window->setTextFormat(Qt::PlainText);
        window->setWordWrap(true);
        window->setIndent(0);
        window->setFrameStyle(QFrame::Box | QFrame::Plain);
        window->setLineWidth(kBorder);
        window->setAutoFillBackground(true);
        // The window is watched too, for a press on it that hides the tip.
        window->installEventFilter(this);
        tipWindow_ = window;
        // Colours read in the constructor reach the palette only now, as ApplyColours needs the
        // window.
        ApplyColours();
    }
    return !tipWindow_.isNull();
}

// ---- Tools ----------------------------------------------------------------------------------------

bool cTooltip::AddTool(QWidget* control, const QString& text) {
    if (!tipWindow_ || !control || FindTool(control))
        return false;
    // The default number counts the living tools before this one, plus one: with two tools already
    // added, the new one is "Tool3".
    const QString toolText = text.isEmpty() ? QStringLiteral("Tool%1").arg(ToolCount() + 1) : text;
    tools_.append({control, toolText});
    control->installEventFilter(this);
    return true;
}

bool cTooltip::RemoveTool(QWidget* control) {
    // FindTool returns nullptr for a null control, so a null control gives false.
    if (!tipWindow_ || !FindTool(control))
        return false;
    control->removeEventFilter(this);
    tools_.removeIf([control](const Tool& tool) { return tool.control == control; });
    return true;
}

int cTooltip::ToolCount() const {
    if (!tipWindow_)
        return 0;
    // Counting first prunes destroyed controls, so a deleted tool is not counted.
    const_cast<cTooltip*>(this)->ForgetDestroyedTools();
    return static_cast<int>(tools_.size());
}

QString cTooltip::ToolText(QWidget* control) const {
    const Tool* tool = tipWindow_ ? FindTool(control) : nullptr;
    return tool ? tool->text : QString();
}

void cTooltip::SetToolText(QWidget* control, const QString& text) {
    Tool* tool = tipWindow_ ? FindTool(control) : nullptr;
    if (!tool)
        return;
    tool->text = text;
    // While the window is visible, its text is replaced at once; the window keeps the size ShowTip
    // gave it.
    if (tipWindow_->isVisible())
        tipWindow_->setText(TipLines(text));
}

cTooltip::Tool* cTooltip::FindTool(const QWidget* control) {
    // Every lookup first drops tools whose controls were destroyed. The returned pointer stays
    // valid only until tools_ next changes.
    ForgetDestroyedTools();
    for (Tool& tool : tools_)
        if (control && tool.control == control)
            return &tool;
    return nullptr;
}

const cTooltip::Tool* cTooltip::FindTool(const QWidget* control) const {
    return const_cast<cTooltip*>(this)->FindTool(control);
}

// A control destroyed while it was a tool is a tool no more.
void cTooltip::ForgetDestroyedTools() {
    tools_.removeIf([](const Tool& tool) { return tool.control.isNull(); });
}

// ---- Properties -----------------------------------------------------------------------------------

qint32 cTooltip::BackColor() const {
    return tipWindow_ ? backColor_ : 0;
}

void cTooltip::SetBackColor(qint32 colour) {
    if (!tipWindow_)
        return;
    backColor_ = colour;
    ApplyColours();
}

qint32 cTooltip::ForeColor() const {
    return tipWindow_ ? foreColor_ : 0;
}

void cTooltip::SetForeColor(qint32 colour) {
    if (!tipWindow_)
        return;
    foreColor_ = colour;
    ApplyColours();
}

void cTooltip::ApplyColours() {
    // Window and WindowText are the roles an auto-filled QLabel paints its background and text
    // with. The caller must have a tip window.
    QPalette palette = tipWindow_->palette();
    palette.setColor(QPalette::Window, ColorFromValue(backColor_));
    palette.setColor(QPalette::WindowText, ColorFromValue(foreColor_));
    tipWindow_->setPalette(palette);
}

int cTooltip::DelayTime(int which) const {
    if (!tipWindow_)
        return 0;
    const int kind = KindOf(which);
    // So DelayTime(4) reads kind 0 and returns the initial delay.
    return delays_[kind == kDelayAutomatic ? kDelayInitial : kind];
}

void cTooltip::SetDelayTime(int which, int milliseconds) {
    if (!tipWindow_)
        return;
    const int kind = KindOf(which);
    if (kind != kDelayAutomatic) {
        delays_[kind] = milliseconds < 0 ? DefaultDelay(kind) : milliseconds;
        return;
    }
    // Each recursive call takes the branch above: 400 stores reshow 80, auto-pop 4000 and initial
    // 400, while -1 passes -1 on, so each kind falls back to its own default.
    for (const int each : {kDelayReshow, kDelayAutoPop, kDelayInitial})
        SetDelayTime(each, milliseconds < 0 ? -1
                           : each == kDelayAutoPop ? milliseconds * 10
                           : each == kDelayReshow  ? milliseconds / 5
                                                   : milliseconds);
}

QWidget* cTooltip::hWnd() const {
    return tipWindow_.data();
}

int cTooltip::Margin(int side) const {
    if (!tipWindow_ || side < kMarginLeft || side > kMarginBottom)
        return 0;
    return margins_[side];
}

void cTooltip::SetMargin(int side, int value) {
    if (!tipWindow_ || side < kMarginLeft || side > kMarginBottom)
        return;
    margins_[side] = value;
}

qint16 cTooltip::MaxTipWidth() const {
    return tipWindow_ ? static_cast<qint16>(maxTipWidth_) : 0;
}

void cTooltip::SetMaxTipWidth(int width) {
    if (!tipWindow_)
        return;
    // Any width below 1 is stored as -1, which ShowTip's test for a positive width treats as no
    // limit.
    maxTipWidth_ = width < 1 ? -1 : width;
}

// ---- Showing --------------------------------------------------------------------------------------

bool cTooltip::eventFilter(QObject* watched, QEvent* event) {
    // The tip window is looked at for a press only: a window that its parent is destroying still
    // sends events here (a hide among them), and is then a QLabel no more.
    if (event->type() == QEvent::MouseButtonPress && tipWindow_ && watched == tipWindow_) {
        HideTip();
        return false;
    }
    // qobject_cast gives null for a non-widget, and FindTool then finds nothing, so other objects'
    // events pass through untouched.
    const Tool* tool = FindTool(qobject_cast<QWidget*>(watched));
    if (!tool || !tipWindow_)  // the window may have gone with its parent
        return false;
    switch (event->type()) {
        case QEvent::ToolTip:
            ShowTip(*tool, static_cast<QHelpEvent*>(event)->globalPos());
            return true;  // the control's own tooltip is not shown as well
        case QEvent::Leave:
        // These events hide the tip but are passed on (false), so the control still handles them
        // itself.
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            HideTip();
            break;
        default:
            break;
    }
    return false;
}

void cTooltip::ShowTip(const Tool& tool, const QPoint& globalPosition) {
    const QString text = TipLines(tool.text);
    tipWindow_->setText(text);
    // Padding plus the set margins on each side, inside the label's frame.
    tipWindow_->setContentsMargins(kPadding + margins_[kMarginLeft], kPadding + margins_[kMarginTop],
                                   kPadding + margins_[kMarginRight], kPadding + margins_[kMarginBottom]);

    // Lines longer than the maximum width wrap at it; without a maximum they keep their length.
    const QFontMetrics metrics(tipWindow_->font());
    const int wrapWidth = maxTipWidth_ > 0 ? maxTipWidth_ : QWIDGETSIZE_MAX / 2;
    const QRect textRect =
        metrics.boundingRect(QRect(0, 0, wrapWidth, QWIDGETSIZE_MAX / 2), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // The frame's line width is added on each side. With no extra margins that is 3 pixels per
    // side, so 100 pixels of text give a window 101 + 6 = 107 wide.
    const QMargins chrome = tipWindow_->contentsMargins() + QMargins(kBorder, kBorder, kBorder, kBorder);
    const int textWidth = qMin(textRect.width() + 1, wrapWidth);  // the pixel rounding spare
    tipWindow_->resize(textWidth + chrome.left() + chrome.right(),
                       textRect.height() + chrome.top() + chrome.bottom());

    QPoint position = globalPosition + kOffsetFromMouse;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPosition)) {
        const QRect area = screen->availableGeometry();
        // The whole tip is kept inside the available area of the pointer's screen. When the tip is
        // larger than the area, qBound puts it at the left or top edge. With no screen under the
        // point, the offset position stays as is.
        position.setX(qBound(area.left(), position.x(), area.right() - tipWindow_->width()));
        position.setY(qBound(area.top(), position.y(), area.bottom() - tipWindow_->height()));
    }
    tipWindow_->move(position);
    tipWindow_->show();
    // Each show restarts the auto-pop countdown with the current delay.
    autoPop_.start(delays_[kDelayAutoPop]);
}

void cTooltip::HideTip() {
    // Runs from the timer, from a press on the tip, and from a tool's Leave, Hide, press or wheel.
    autoPop_.stop();
    if (tipWindow_)
        tipWindow_->hide();
}

}  // namespace qb
