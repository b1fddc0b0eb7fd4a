/*
 * Turns a part's row of gTextBoxLength into a state and three texts, then shows them beside the
 * part and, while gTooMuchNotEnough holds, in the status bar's length panel. ComputeLengthStatus
 * reads only its arguments. The state it returns decides everything UpdateLengthStatus does:
 * whether the limits label shows, which warning picture shows, what the panel holds and whether
 * the caption turns red. UpdateEveryLengthStatus runs that update for each part whose box is not
 * tagged kInvisibleMark. HideLengthStatus hides the limits label and both pictures but leaves the
 * count and caption colour alone.
 */
#include "editor/length_status.h"

#include <QLabel>

#include <cmath>

#include "core/config_marks.h"
#include "core/globals.h"
#include "core/window_display.h"
#include "editor/story_controls.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/text_fit.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;
// The system colour index the caption returns to inside the limits.
constexpr int kButtonText = 18;

// count / bound × 100, a half rounded away from zero. A bound of 0 has no percentage: the
// count stands alone.
QString CountWithPercentage(int count, int bound) {
    // A bound of 0 can come from the photos' space: with maximum 300 and photo space 300, hi is 0,
    // so a count of 5 shows as "5" rather than dividing by zero.
    if (bound == 0)
        return QString::number(count);
    // Example: 500 characters against a bound of 450 gives 111.1, so the text is "500  [111%]"; 1
    // against 200 gives 0.5, which std::round takes to 1.
    const double percentage = static_cast<double>(count) / bound * 100.0;
    return QStringLiteral("%1  [%2%]").arg(count).arg(static_cast<qint64>(std::round(percentage)));
}

QString Limits(int minimum, int maximum) {
    return QStringLiteral("[%1,%2]").arg(minimum).arg(maximum);
}

void ClearLengthPanel(StatusBar& bar) {
    if (!gTooMuchNotEnough)
        return;
    // Only a picture that is present is replaced by an empty one, so a keystroke leaves an already
    // empty panel alone.
    if (!bar.PanelPicture(kPanelLength).isNull())
        bar.SetPanelPicture(kPanelLength, QPixmap());
    bar.SetPanelText(kPanelLength, QString());
}

void ShowLengthPanel(StatusBar& bar, const QLabel& warning, const QString& text) {
    if (!gTooMuchNotEnough)
        return;
    const QPixmap picture = warning.pixmap();
    // Pixmaps are compared by cache key, so the panel picture is set only when the other warning
    // picture takes over.
    if (bar.PanelPicture(kPanelLength).cacheKey() != picture.cacheKey())
        bar.SetPanelPicture(kPanelLength, picture);
    bar.SetPanelText(kPanelLength, text);
}

// The limits share the caption's row, left of it. Lowered by a photo they show both pairs; where
// the row has no room for both, they show the pair in force, and hovering them tells the photo's
// share (lblMinMaxTextBox_MouseMove).
void ShowLimits(QLabel& limits, const QLabel& caption, const QString& text) {
    const QString arrow = QStringLiteral(" -> ");
    limits.setText(text);
    FitLabelToText(limits);
    // The caption overlaps when the label's right edge reaches its left edge. section(arrow, -1)
    // keeps what follows the last arrow, which is the lowered pair "[lo,hi]".
    if (text.contains(arrow) && limits.geometry().right() >= caption.geometry().left()) {
        limits.setText(text.section(arrow, -1));
        FitLabelToText(limits);
    }
}

}  // namespace

LengthStatus ComputeLengthStatus(int part, int minimum, int count, int maximum, int photoTextSpace,
                                 const QString& caption, const QString& tooMuchText,
                                 const QString& notEnoughText) {
    LengthStatus status;
    status.countText = QString::number(count);
    // A minimum of 0 means no limits, whatever the maximum: the state stays NoLimit, limitsText
    // stays empty and the count is shown bare.
    if (minimum == 0)
        return status;

    int lo = minimum;
    int hi = maximum;
    status.limitsText = Limits(minimum, maximum);
    if (part == kMainText && photoTextSpace != 0) {
        // Example: limits 400 and 600 with a photo space of 150 give "[400,600] -> [250,450]". A
        // count of 500 is then TooMany, "###" becomes 50 and the count reads "500  [111%]".
        lo = minimum - photoTextSpace;
        hi = maximum - photoTextSpace;
        status.limitsText += QStringLiteral(" -> ") + Limits(lo, hi);
    }

    // A count equal to hi or to lo counts as within the limits.
    if (count > hi) {
        status.state = LengthState::TooMany;
        status.countText = CountWithPercentage(count, hi);
        status.statusText = caption + QStringLiteral(": ") +
                            QString(tooMuchText).replace(QStringLiteral("###"), QString::number(count - hi));
    } else if (count < lo) {
        status.state = LengthState::TooFew;
        status.countText = CountWithPercentage(count, lo);
        status.statusText = caption + QStringLiteral(": ") +
                            QString(notEnoughText).replace(QStringLiteral("###"), QString::number(lo - count));
    } else {
        status.state = LengthState::Within;
    }
    return status;
}

void UpdateLengthStatus(int& part) {
    QLabel& caption = *StoryUi().lblTextBox[part];
    // ImageWarningMore is the picture shown for too few characters, and ImageWarningLess the one
    // for too many.
    QLabel& tooFew = *StoryUi().ImageWarningMore[part];
    QLabel& tooMany = *StoryUi().ImageWarningLess[part];
    StatusBar& bar = *DisplayUi().StatusBarQuillbox;
    const auto& row = gTextBoxLength[part];
    const LengthStatus status =
        ComputeLengthStatus(part, row[kLengthMinimum], row[kLengthCurrent], row[kLengthMaximum], gImagesCopyfitSize,
                            caption.text(), gTxtTooMuchChars, gTxtNotEnoughChars);

    // The status bar has a single length panel, which every part writes to, so a part without
    // limits or within them clears it.
    if (status.state == LengthState::NoLimit) {
        ClearLengthPanel(bar);
        StoryUi().lblMinMaxTextBox[part]->hide();
    } else {
        StoryUi().lblMinMaxTextBox[part]->show();
        ShowLimits(*StoryUi().lblMinMaxTextBox[part], caption, status.limitsText);
    }

    switch (status.state) {
    case LengthState::NoLimit:
        tooFew.hide();
        tooMany.hide();
        break;
    case LengthState::Within:
        ClearLengthPanel(bar);
        tooFew.hide();
        tooMany.hide();
        break;
    case LengthState::TooMany:
        tooFew.hide();
        tooMany.show();
        ShowLengthPanel(bar, tooMany, status.statusText);
        break;
    case LengthState::TooFew:
        tooFew.show();
        ShowLengthPanel(bar, tooFew, status.statusText);
        tooMany.hide();
        break;
    }

    StoryUi().lblNbTextBox[part]->setText(status.countText);
    FitLabelToText(*StoryUi().lblNbTextBox[part]);
    const bool outside = status.state == LengthState::TooMany || status.state == LengthState::TooFew;
    const QColor colour = outside ? QColor(255, 0, 0) : SystemColor(kButtonText);
    if (ForeColor(&caption) != colour)  // at every key: repaint only what changes
        SetForeColor(&caption, colour);
}

void UpdateEveryLengthStatus() {
    for (int part = 0; part < kStoryPartCount; ++part) {
        // A copy is passed because UpdateLengthStatus takes the part by reference.
        if (Tag(StoryUi().TextBox[part]) != kInvisibleMark) {
            int index = part;
            UpdateLengthStatus(index);
        }
    }
}

void HideLengthStatus(int part) {
    StoryUi().lblMinMaxTextBox[part]->hide();
    StoryUi().ImageWarningMore[part]->hide();
    StoryUi().ImageWarningLess[part]->hide();
}

}  // namespace qb
