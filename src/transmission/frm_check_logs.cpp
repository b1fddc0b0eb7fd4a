/*
 * Lays out a window of clickable date links, one per daily log file found in gLogsFolder, and
 * opens the chosen day's log in a frmLogViewer. Each link's position is kept in twips in tops_ and
 * lefts_, with visited_ alongside. Place is the one routine that turns those entries into geometry
 * and colour, so any change of position or visited state must go through it. Form_Load fills the
 * hidden sorted list, creates the links in four columns and opens the last one. Scrolling shifts
 * every stored top by the scrollbar's change and places all links again. Clicks reach Label_Click
 * through the event filter installed on each label.
 */
#include "transmission/frm_check_logs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>

#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "platform/screen/twips.h"
#include "platform/screen/window_on_screen.h"
#include "platform/widgets/control_props.h"
#include "settings/preferences.h"
#include "transmission/frm_log_viewer.h"
#include "transmission/transmission_log.h"

namespace qb {

namespace {

// The window's design, in twips.
constexpr int kInnerWidth = 4215;
constexpr int kInnerHeight = 1560;
constexpr int kFirstTop = 120;
// Link i goes into column i % 4, so the fifth link (i = 4) starts a new row at the first column.
constexpr int kColumnLefts[] = {120, 1080, 2040, 3000};
constexpr int kLinkWidth = 810;
constexpr int kLinkHeight = 195;
// A new row starts every fourth link, this many twips below the row before it.
constexpr int kRowStep = 360;
constexpr int kScrollLeft = 3960;
constexpr int kScrollWidth = 255;
// The scroll range is this extent less the window height, 33600 - 1560 = 32040 twips, whatever the
// number of links.
constexpr int kScrollExtent = 33600;

// Visited links turn purple, the others stay blue, as in a web page.
const QColor kVisited(128, 0, 128);
const QColor kLink(0, 0, 255);

// The date of a log file: the ten characters after "Log Quillbox ".
QString DateOf(const QString& fileName) { return fileName.mid(HTMLLogPrefix().size() + 1, 10); }

// The design drawn a third larger on the screen: its links were sized for older, smaller fonts.
int X(int twips) { return TwipsToPixels(twips * 4 / 3, Qt::Horizontal); }
int Y(int twips) { return TwipsToPixels(twips * 4 / 3, Qt::Vertical); }

}  // namespace

// No separator is added after gLogsFolder, so the folder value is expected to end with one; the
// caption is put back between the prefix, a space and ".htm".
QString frmCheckLogs::LogFileOf(const QString& caption) {
    return gLogsFolder + HTMLLogPrefix() + u' ' + caption + QStringLiteral(".htm");
}

// Stays on top of the editor; WA_ShowWithoutActivating lets it appear without taking the focus
// away from the editor.
frmCheckLogs::frmCheckLogs(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmCheckLogs"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    lstLogFiles = new QListWidget(this);
    lstLogFiles->setObjectName(QStringLiteral("lstLogFiles"));
    lstLogFiles->setSortingEnabled(true);
    lstLogFiles->hide();
    auto* first = new QLabel(this);
    first->setObjectName(QStringLiteral("Label(0)"));
    first->hide();
    // Label[0] exists from the start with its own top, left and visited entries, because Place
    // reads all four lists at the same index.
    Label << first;
    tops_ << kFirstTop;
    lefts_ << kColumnLefts[0];
    visited_ << false;
    Place(0);
    // The three buttons only mark the left edges of columns 2 to 4 on the first row; they are
    // never shown.
    QPushButton** columns[] = {&Label1, &Label2, &Label3};
    for (int i = 0; i < 3; ++i) {
        *columns[i] = new QPushButton(this);
        (*columns[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        (*columns[i])->setGeometry(X(kColumnLefts[i + 1]), Y(kFirstTop), X(kLinkWidth), Y(kLinkHeight));
        (*columns[i])->hide();
    }
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(X(kScrollLeft), 0, X(kScrollWidth), Y(kInnerHeight));
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    setFixedSize(X(kInnerWidth), Y(kInnerHeight));
    Form_Load();
}

void frmCheckLogs::Place(int index) {
    QLabel* link = Label[index];
    link->setGeometry(X(lefts_[index]), Y(tops_[index]), X(kLinkWidth), Y(kLinkHeight));
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, visited_[index] ? kVisited : kLink);
    link->setPalette(palette);
}

void frmCheckLogs::Form_Load() {
    // availableGeometry().right() is the last pixel column, hence the +1 that puts the frame's
    // right edge exactly on the screen's right edge.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().right() - frameGeometry().width() + 1, screen->availableGeometry().top());
    KeepWindowOnScreen(*this);  // its borders, not known before it is shown, stay on the screen too
    setWindowTitle(CheckLogsCaption());
    SetBackColor(this, ColorFromValue(gBackgroundColorLogs));

    // The list sorts as items are added, so the dates come out ascending whatever order
    // DailyLogNames returns.
    for (const QString& name : DailyLogNames(gLogsFolder)) lstLogFiles->addItem(DateOf(name));
    const int count = lstLogFiles->count();
    if (count > 0) {
        QFont underlined = Label[0]->font();
        underlined.setUnderline(true);
        underlined.setPointSizeF(8);
        for (int i = 0; i < count; ++i) {
            // Index 0 reuses the label made in the constructor; every other link gets a new label
            // plus its parallel entries before Place is called.
            if (i > 0) {
                auto* link = new QLabel(this);
                link->setObjectName(QStringLiteral("Label(%1)").arg(i));
                Label << link;
                const bool newRow = i % 4 == 0;
                // Worked example: i = 4 starts a row at 120 + 360 = 480 twips; i = 5 keeps top 480
                // with left 1080.
                tops_ << (newRow ? tops_[i - 1] + kRowStep : tops_[i - 1]);
                lefts_ << kColumnLefts[i % 4];
                visited_ << false;
            }
            QLabel* link = Label[i];
            link->setText(lstLogFiles->item(i)->text());
            link->setTextFormat(Qt::PlainText);
            link->setFont(underlined);
            link->setCursor(Qt::PointingHandCursor);
            link->installEventFilter(this);
            Place(i);
            link->show();
        }
        // The last date in sorted order is opened at once and marked as visited.
        ShowLogOf(count - 1);
    }
    VScroll1->setRange(0, std::max(0, kScrollExtent - kInnerHeight));
    // One step is 10 pixels expressed in twips, used for both arrows and page clicks, since the
    // scrollbar value is in twips.
    const int step = PixelsToTwips(10, Qt::Vertical);
    VScroll1->setSingleStep(step);
    VScroll1->setPageStep(step);
}

// The log is shown by the program: a desktop without a browser would show nothing, and hiding the
// editor to make room for a browser left the journalist with neither.
void frmCheckLogs::ShowLogOf(int index) {
    SetVisited(index);
    if (LogViewer == nullptr) {
        LogViewer = new frmLogViewer(this);
        LogViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    LogViewer->ShowLog(LogFileOf(Label[index]->text()), Label[index]->text());
}

void frmCheckLogs::SetVisited(int index) {
    visited_[index] = true;
    Place(index);
}

void frmCheckLogs::Label_Click(int index) {
    // Rejects an index outside the list and any hidden label.
    if (index < 0 || index >= Label.size() || Label[index]->isHidden()) return;
    ShowLogOf(index);
}

void frmCheckLogs::VScroll1_Change() { ScrollLogLinks(); }

void frmCheckLogs::ScrollLogLinks() {
    // When the value goes from 0 to 100, delta is -100 and each link moves up 100 twips; storing
    // the value afterwards makes the next change move the links only by the difference.
    const int delta = LastScrollValue - VScroll1->value();
    for (int i = 0; i < Label.size(); ++i) {
        tops_[i] += delta;
        Place(i);
    }
    LastScrollValue = VScroll1->value();
}

int frmCheckLogs::LinkTop(int index) const { return tops_.value(index); }
int frmCheckLogs::LinkLeft(int index) const { return lefts_.value(index); }
bool frmCheckLogs::Visited(int index) const { return visited_.value(index); }

bool frmCheckLogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // indexOf gives -1 for anything that is not one of the links, so other watched objects are
        // left alone.
        const int index = Label.indexOf(qobject_cast<QLabel*>(watched));
        if (index >= 0) Label_Click(index);
    }
    // The click is handled without consuming the event, so the label still sees its release.
    return QWidget::eventFilter(watched, event);
}

void ShowCheckLogsWindow() {
    // No parent: the window lives on its own and deletes itself when closed.
    auto* window = new frmCheckLogs;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace qb
