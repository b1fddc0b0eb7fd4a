/*
 * Builds the modal tip-of-the-day dialog and runs it from the shared counter gLastTipOfTheDay. The
 * constructor lays out the controls first. Form_Load then reads the tips file at gTipOfTheDayPath,
 * applies that file's captions and shows the current tip. Next and Previous only step the counter;
 * DisplayTip brings it into range with WrapTipNumber and shows that tip and its number in the
 * window title. Every close passes through done, which runs Form_Unload once to store the check
 * box and the counter, moved past the tip shown, through WriteTipOfTheDay.
 */
#include "settings/frm_tip_of_the_day.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "core/globals.h"
#include "core/status_messages.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "settings/preferences.h"
#include "settings/tips_file.h"

namespace qb {

namespace {

// The information icon's side in pixels, used both to look the icon up and to size its pixmap.
constexpr int kPictureSide = 32;
// Minimum room for the tip text, so the dialog keeps its size from tip to tip, whether a tip is
// short or long.
constexpr int kTextWidth = 380;
constexpr int kTextHeight = 150;

// Plain text format shows a "<" or "&" in a tip or caption literally instead of reading it as rich
// text.
QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// With autoDefault off, Enter doesn't go to whichever button has focus; it reaches only the button
// marked default, which is OK.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmTipOfTheDay::frmTipOfTheDay(const QString& captionText, QWidget* parent)
    : QDialog(parent), captionText_(captionText) {
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setModal(true);
    // Form_Load works on the controls, so they must be built first; before that the member
    // pointers are still null.
    BuildControls();
    Form_Load();
}

void frmTipOfTheDay::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    FrameTipOfTheDay = NewControl<QFrame>(this, QStringLiteral("FrameTipOfTheDay"));
    FrameTipOfTheDay->setFrameShape(QFrame::StyledPanel);
    FrameTipOfTheDay->setBackgroundRole(QPalette::Base);
    FrameTipOfTheDay->setAutoFillBackground(true);
    auto* frame = new QGridLayout(FrameTipOfTheDay);
    ImageTipOfTheDay = NewControl<QLabel>(FrameTipOfTheDay, QStringLiteral("ImageTipOfTheDay"));
    ImageTipOfTheDay->setPixmap(
        BundledIcon(QStringLiteral("informations"), kPictureSide).pixmap(kPictureSide, kPictureSide));
    lblTitle = PlainLabel(FrameTipOfTheDay, QStringLiteral("lblTitle"), QStringLiteral("Did you know..."));
    QFont heading = lblTitle->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    lblTitle->setFont(heading);
    lblText = PlainLabel(FrameTipOfTheDay, QStringLiteral("lblText"), QString());
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setMinimumSize(kTextWidth, kTextHeight);
    // The icon spans both rows of column 0, at the top. Column 1 and row 1 stretch, so any extra
    // space goes to the tip text.
    frame->addWidget(ImageTipOfTheDay, 0, 0, 2, 1, Qt::AlignTop);
    frame->addWidget(lblTitle, 0, 1);
    frame->addWidget(lblText, 1, 1);
    frame->setColumnStretch(1, 1);
    frame->setRowStretch(1, 1);
    outer->addWidget(FrameTipOfTheDay);

    auto* buttons = new QHBoxLayout;
    chkShowTipsAtStartup = NewControl<QCheckBox>(this, QStringLiteral("chkShowTipsAtStartup"));
    chkShowTipsAtStartup->setText(QStringLiteral("Show tips at startup"));
    cmdPreviousTip = Button(this, QStringLiteral("cmdPreviousTip"), QStringLiteral("Previous Tip"));
    cmdNextTip = Button(this, QStringLiteral("cmdNextTip"), QStringLiteral("Next Tip"));
    cmdOK = Button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    buttons->addWidget(chkShowTipsAtStartup);
    buttons->addStretch(1);
    buttons->addWidget(cmdPreviousTip);
    buttons->addWidget(cmdNextTip);
    buttons->addWidget(cmdOK);
    outer->addLayout(buttons);

    connect(cmdNextTip, &QPushButton::clicked, this, [this] { cmdNextTip_Click(); });
    connect(cmdPreviousTip, &QPushButton::clicked, this, [this] { cmdPreviousTip_Click(); });
    // accept ends in done, so OK stores the settings the same way closing the window does.
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
}

void frmTipOfTheDay::Form_Load() {
    ClearStatusMessage();
    setWindowTitle(captionText_);
    chkShowTipsAtStartup->setChecked(gShowTipsAtStartup);

    const TipsFile file = ReadTipsFile(gTipOfTheDayPath);
    // A file that fails to load leaves the text empty and the buttons off. Closing still advances
    // the counter through Form_Unload.
    if (!file.loaded) {
        cmdNextTip->setEnabled(false);
        cmdPreviousTip->setEnabled(false);
        AppPrompts().Message(TipsParseErrorText(gTipOfTheDayPath, file.error), MessageIcon::Critical);
        return;
    }
    // Each entry points at a string of the local file, which lives until the function returns. The
    // file's text replaces the built-in English caption only through SetCaptionWhenNotEmpty.
    const std::array<std::pair<QObject*, const QString*>, 4> captions{{
        {lblTitle, &file.title},
        {chkShowTipsAtStartup, &file.showTipsAtStartup},
        {cmdNextTip, &file.nextTip},
        {cmdPreviousTip, &file.previousTip},
    }};
    for (const auto& [control, caption] : captions)
        SetCaptionWhenNotEmpty(control, *caption);

    // The list is copied because file is local, and Next and Previous need the tips later.
    tips_ = file.tips;
    if (!tips_.isEmpty()) {
        DisplayTip();
        return;
    }
    // Nothing to move through: the buttons would only ask for a tip that is not there.
    lblText->setText(NoTipsText());
    cmdNextTip->setEnabled(false);
    cmdPreviousTip->setEnabled(false);
}

void frmTipOfTheDay::DisplayTip() {
    const int count = int(tips_.size());
    // DisplayTip is public and may be called with no tips, so it leaves the counter and title
    // untouched then.
    if (count == 0)
        return;
    // The counter is stored back already in range. That way Form_Unload's later increment starts
    // from the tip actually on screen.
    gLastTipOfTheDay = WrapTipNumber(gLastTipOfTheDay, count);
    setWindowTitle(TipCaption(captionText_, gLastTipOfTheDay, count));
    lblText->setText(tips_.at(gLastTipOfTheDay));
}

void frmTipOfTheDay::cmdNextTip_Click() {
    // The raw step may leave the range; DisplayTip corrects it before use.
    ++gLastTipOfTheDay;
    DisplayTip();
}

void frmTipOfTheDay::cmdPreviousTip_Click() {
    --gLastTipOfTheDay;
    DisplayTip();
}

void frmTipOfTheDay::done(int result) {
    // Form_Unload runs before QDialog::done, while the check box still holds the choice the user
    // made.
    Form_Unload();
    QDialog::done(result);
}

void frmTipOfTheDay::Form_Unload() {
    // done can be reached more than once; without this guard the counter would advance and be
    // written twice.
    if (unloaded_)
        return;
    unloaded_ = true;
    gShowTipsAtStartup = chkShowTipsAtStartup->isChecked();
    // Moves past the tip shown, so the next opening starts on the following one. Example: closing
    // on tip 3 stores 4, which DisplayTip brings into range when the dialog opens next.
    ++gLastTipOfTheDay;
    WriteTipOfTheDay();
}

}  // namespace qb
