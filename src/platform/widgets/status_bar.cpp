/*
 * Each numbered panel is a sunken frame holding a picture label, hidden until given a pixmap, and
 * a plain-text label; a separate full-bar widget with three labels serves the simple style, and
 * SetStyle shows one or the other. Every change that can alter a panel's width, and every resize,
 * ends in PlacePanels, which lays the frames out from the left. A one-second timer runs ShowClock
 * for date and time panels. All child widgets let the mouse through, so the bar itself turns
 * presses into twip-based signals and uses PanelAt to find the panel for double clicks and
 * tooltips.
 */
#include "platform/widgets/status_bar.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTime>
#include <QTimer>
#include <QToolTip>

#include "platform/dates/date_formats.h"
#include "platform/richtext/vb_keys.h"
#include "platform/screen/twips.h"
#include "platform/text/one_line.h"

namespace qb {

namespace {

// ShowClock lays the panels out again only when a shown text changed, so most ticks cost no
// layout.
constexpr int kClockRefreshMs = 1000;
// Used for each panel's side margins, the gap between picture and text, and the room above and
// below the text in the bar's minimum height.
constexpr int kPictureMargin = 2;

// Any button other than these three, such as back or forward, gives 0.
int ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Pixels to twips at the screen's logical resolution: at 96 dots per inch, with 1440 twips to the
// inch, x = 10 pixels gives 150.
float XTwips(const QMouseEvent& event) {
    return static_cast<float>(event.position().x() * kTwipsPerInch / ScreenLogicalDpi(Qt::Horizontal));
}

float YTwips(const QMouseEvent& event) {
    return static_cast<float>(event.position().y() * kTwipsPerInch / ScreenLogicalDpi(Qt::Vertical));
}

QLabel* NewSimpleLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// A count of 0 or below still makes one panel, so At and PlacePanels always have a panel to work
// on.
StatusBar::StatusBar(int panelCount, QWidget* parent) : QWidget(parent) {
    panels_.resize(qMax(1, panelCount));
    for (Panel& panel : panels_) {
        panel.frame = new QFrame(this);
        panel.frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* row = new QHBoxLayout(panel.frame);
        row->setContentsMargins(kPictureMargin, 0, kPictureMargin, 0);
        row->setSpacing(kPictureMargin);
        // Hidden until SetPanelPicture gives a pixmap, so an empty picture takes no room in the
        // row.
        panel.picture = new QLabel(panel.frame);
        panel.picture->hide();
        panel.text = new QLabel(panel.frame);
        panel.text->setTextFormat(Qt::PlainText);
        row->addWidget(panel.picture);
        // The text takes any width the frame has beyond the picture.
        row->addWidget(panel.text, 1);
        // Mouse presses belong to the bar, whichever panel they fall on.
        panel.picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel.text->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel.frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Covers the whole bar (PlacePanels gives it rect()) and stays hidden until SetStyle chooses
    // the simple style.
    simple_ = new QWidget(this);
    simple_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* simpleRow = new QHBoxLayout(simple_);
    simpleRow->setContentsMargins(kPictureMargin, 0, kPictureMargin, 0);
    simpleLeft_ = NewSimpleLabel(simple_, Qt::AlignLeft);
    simpleCenter_ = NewSimpleLabel(simple_, Qt::AlignHCenter);
    simpleRight_ = NewSimpleLabel(simple_, Qt::AlignRight);
    // Equal stretches: each of the three parts gets a third of the bar.
    simpleRow->addWidget(simpleLeft_, 1);
    simpleRow->addWidget(simpleCenter_, 1);
    simpleRow->addWidget(simpleRight_, 1);
    simple_->hide();

    clock_ = new QTimer(this);
    clock_->setInterval(kClockRefreshMs);
    connect(clock_, &QTimer::timeout, this, &StatusBar::ShowClock);
    // The first tick comes a second after start; SetPanelKind calls ShowClock itself, so a new
    // date or time panel is not blank until then.
    clock_->start();

    setMinimumHeight(fontMetrics().height() + 2 * kPictureMargin);
}

int StatusBar::PanelCount() const {
    return static_cast<int>(panels_.size());
}

const StatusBar::Panel& StatusBar::At(int panel) const {
    // The number is clamped: 0 or below gives panel 1 and a number past the end gives the last, so
    // with 3 panels At(5) is panel 3.
    return panels_[qBound(1, panel, PanelCount()) - 1];
}

StatusBar::Panel& StatusBar::At(int panel) {
    return panels_[qBound(1, panel, PanelCount()) - 1];
}

QString StatusBar::PanelText(int panel) const {
    return At(panel).text->text();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
    // A longer or shorter text changes the frame's size hint, which PlacePanels uses for panels
    // after the first.
    At(panel).text->setText(OnOneLine(text));
    PlacePanels();
}

QString StatusBar::PanelToolTip(int panel) const {
    return At(panel).frame->toolTip();
}

void StatusBar::SetPanelToolTip(int panel, const QString& text) {
    At(panel).frame->setToolTip(text);
}

QPixmap StatusBar::PanelPicture(int panel) const {
    return At(panel).picture->pixmap();
}

void StatusBar::SetPanelPicture(int panel, const QPixmap& picture) {
    QLabel* label = At(panel).picture;
    if (picture.isNull()) {
        // Cleared as well as hidden, so PanelPicture then returns a null pixmap.
        label->clear();
        label->hide();
    } else {
        label->setPixmap(picture);
        label->show();
    }
    PlacePanels();
}

int StatusBar::PanelWidth(int panel) const {
    return At(panel).widthTwips;
}

void StatusBar::SetPanelWidth(int panel, int twips) {
    // Not checked here: PlacePanels treats a negative width as 0 pixels.
    At(panel).widthTwips = twips;
    PlacePanels();
}

StatusBar::PanelKind StatusBar::PanelKindOf(int panel) const {
    return At(panel).kind;
}

void StatusBar::SetPanelKind(int panel, PanelKind kind) {
    At(panel).kind = kind;
    // Shows the date or time at once; a panel switched back to Text keeps the last clock text
    // until a text is set.
    ShowClock();
}

QString StatusBar::SimpleText() const {
    return simpleText_;
}

void StatusBar::SetSimpleText(const QString& text) {
    simpleText_ = text;
    ShowSimpleText();
}

StatusBar::BarStyle StatusBar::Style() const {
    return style_;
}

void StatusBar::SetStyle(BarStyle style) {
    style_ = style;
    // Panels keep being placed while hidden, so switching back shows them at the right widths.
    const bool simple = style == BarStyle::Simple;
    simple_->setVisible(simple);
    for (Panel& panel : panels_)
        panel.frame->setVisible(!simple);
    PlacePanels();
}

int StatusBar::PanelAt(const QPoint& point) const {
    // In the simple style no panel is hit, so there is neither a double-click signal nor a panel
    // tooltip.
    if (style_ != BarStyle::Panels)
        return 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const QFrame* frame = panels_[i].frame;
        // Frames lie side by side without overlap, so at most one holds the point; a panel that
        // takes no room is never hit.
        if (frame->width() > 0 && frame->geometry().contains(point))
            return i + 1;
    }
    return 0;
}

// The panels let the pointer through to the bar, and so would never see it rest on them: the bar
// shows the tooltip of the panel under the pointer.
bool StatusBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int panel = PanelAt(help->pos());
    const QString text = panel > 0 ? PanelToolTip(panel) : QString();
    // No panel, or a panel without a tooltip: the bar's own handling applies.
    if (text.isEmpty())
        return QWidget::event(event);
    // The panel's rectangle is given so the tooltip goes when the pointer leaves that panel.
    QToolTip::showText(help->globalPos(), text, this, At(panel).frame->geometry());
    return true;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlacePanels();
}

void StatusBar::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(ButtonCode(event->button()), VbShift(event->modifiers()), XTwips(*event), YTwips(*event));
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ButtonCode(event->button()), VbShift(event->modifiers()), XTwips(*event), YTwips(*event));
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // position() is in the bar's pixels, the same as the frames' geometry that PanelAt compares it
    // with.
    const int panel = PanelAt(event->position().toPoint());
    if (panel > 0)
        emit PanelDblClick(panel);
}

// Panels sit side by side from the left at their widths. A panel after the first is never
// narrower than its picture and text (the width set for it was drawn for a smaller font than the
// desktop's); the first panel, the bar's spring, gives up what they take beyond their widths.
// What does not fit even so is cut off at the bar's right edge.
void StatusBar::PlacePanels() {
    QVector<int> widths;
    int total = 0;
    int grown = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const Panel& panel = panels_[i];
        // A negative width set becomes 0 pixels.
        const int set = qMax(0, TwipsToPixels(panel.widthTwips, Qt::Horizontal));
        // A width of 0 or 1 pixel is kept as set, so a panel meant to take no room is not grown to
        // its contents.
        const int pixels = i > 0 && set > 1 ? qMax(set, panel.frame->sizeHint().width()) : set;
        // grown is the room taken beyond the set widths, the most the first panel may give up.
        grown += pixels - set;
        widths << pixels;
        total += pixels;
    }
    // With a bar of 300 pixels and widths 200, 50, 40 where panel 2 needs 80, total is 320 and
    // grown 30, so panel 1 gives up min(30, 20) = 20 to 180; with a bar of 250 it gives up only
    // 30, and the last 40 pixels are cut off.
    if (total > width() && !widths.isEmpty())
        widths[0] = qMax(0, widths[0] - qMin(grown, total - width()));
    int x = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        // Every frame takes the bar's whole height.
        panels_[i].frame->setGeometry(x, 0, widths[i], height());
        x += widths[i];
    }
    simple_->setGeometry(rect());
}

void StatusBar::ShowClock() {
    bool changed = false;
    for (Panel& panel : panels_) {
        QString text;
        if (panel.kind == PanelKind::Date)
            text = FormatShortDate(QDate::currentDate());
        else if (panel.kind == PanelKind::Time)
            text = FormatTime(QTime::currentTime());
        else
            continue;
        // Compared before the text is set, so only a real change triggers a layout.
        changed = changed || text != panel.text->text();
        panel.text->setText(text);
    }
    if (changed)
        PlacePanels();
}

void StatusBar::ShowSimpleText() {
    // Missing parts read as empty through value(); parts past the second tab are joined with
    // blanks, so "a\tb\tc\td" puts "a" left, "b" centre and "c d" right.
    const QStringList parts = simpleText_.split(QLatin1Char('\t'));
    simpleLeft_->setText(parts.value(0));
    simpleCenter_->setText(parts.value(1));
    simpleRight_->setText(parts.mid(2).join(QLatin1Char(' ')));
}

}  // namespace qb
