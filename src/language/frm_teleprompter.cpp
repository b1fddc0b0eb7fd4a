/*
 * Shows the story as a full-screen, frameless teleprompter. ShowTeleprompterWindow builds a modal
 * frmTeleprompter on the stack and runs it. The constructor copies rtfDraft in Form_Load, restyles
 * every character, indents the paragraphs and doubles their breaks, then sizes the window to its
 * owner's screen. Activation and resizes make the text fill the window and keep the close bar at
 * the top right. The bar, Escape and the hidden button all close the window, and the copy goes
 * with it.
 */
#include "language/frm_teleprompter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/story_controls.h"
#include "language/language_services.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr qint32 kWhite = RGB(255, 255, 255);

int HorizontalPixels(int twips) {
    return TwipsToPixels(twips, Qt::Horizontal);
}

// The indents of every paragraph, set on the document: the box has no paragraph-indent member.
void IndentEveryParagraph(RichTextBox& box, int twips) {
    // A cursor over the whole document reaches every block.
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat indents;
    indents.setLeftMargin(HorizontalPixels(twips));
    indents.setRightMargin(HorizontalPixels(twips));
    // Merging changes only the two margins and keeps each paragraph's other block formatting.
    cursor.mergeBlockFormat(indents);
}

}  // namespace

int TeleprompterCloseBarLeft(int innerWidth, int currentLeft) {
    // With an inner width of 9000 twips the left edge is 9000 - 732 - 280 = 7988. A width of 1000
    // gives -12, which is not positive, so the bar stays at currentLeft.
    const int left = innerWidth - kTeleprompterBarWidth - kTeleprompterBarMargin;
    return left > 0 ? left : currentLeft;
}

// From the last paragraph back, so that the paragraphs still to do keep their numbers. Each new
// paragraph takes the format of the one it follows: its indents and type.
void DoubleParagraphBreaks(RichTextBox& box) {
    QTextDocument& document = *box.document();
    QTextCursor cursor(&document);
    // One edit block makes every inserted break a single undo step.
    cursor.beginEditBlock();
    // Starting at blockCount - 2 skips the last paragraph: three paragraphs get breaks after
    // numbers 1 and 0 and end as five blocks.
    for (int number = document.blockCount() - 2; number >= 0; --number) {
        const QTextBlock block = document.findBlockByNumber(number);
        // One before the block's end is the end of its text, so insertBlock adds an empty
        // paragraph right after it.
        cursor.setPosition(block.position() + block.length() - 1);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
}

frmTeleprompter::frmTeleprompter(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmTeleprompter"));
    setModal(true);
    rtfTeleprompter = new RichTextBox(this);
    rtfTeleprompter->setObjectName(QStringLiteral("rtfTeleprompter"));
    rtfTeleprompter->setFrameShape(QFrame::NoFrame);
    // Read aloud, not edited: the caret still moves and the text can be selected.
    rtfTeleprompter->SetLocked(true);
    cmdCancel = new QLabel(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAlignment(Qt::AlignCenter);
    cmdCancel->setFrameShape(QFrame::Box);
    // Auto-fill lets the background colour set in Form_Load paint the label.
    cmdCancel->setAutoFillBackground(true);
    cmdCancel->setCursor(Qt::PointingHandCursor);
    cmdCancel->setGeometry(0, 0, HorizontalPixels(kTeleprompterBarWidth),
                           TwipsToPixels(kTeleprompterBarHeight, Qt::Vertical));
    // A QLabel has no click signal, so eventFilter turns a mouse release on the bar into close.
    cmdCancel->installEventFilter(this);
    cmdCancel2 = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel2->setObjectName(QStringLiteral("cmdCancel2"));
    cmdCancel2->setAutoDefault(false);
    cmdCancel2->lower();  // behind the text: Escape reaches it, the eye does not
    connect(cmdCancel2, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
    // The whole of the main window's screen, or of the first screen without one.
    const QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    // The available geometry leaves out the parts of the screen kept for the system, such as a
    // taskbar.
    if (screen != nullptr)
        setGeometry(screen->availableGeometry());
    else
        resize(1024, 768);
}

void frmTeleprompter::Form_Load() {
    if (!gTxtCancel.isEmpty())
        cmdCancel->setText(gTxtCancel);
    const QColor background = ColorFromValue(gBackgroundColorTeleprompter);
    SetBackColor(this, background);
    SetBackColor(rtfTeleprompter, background);
    SetBackColor(cmdCancel, background);
    RichTextBox& text = *rtfTeleprompter;
    // Edits, colours and breaks all go to this copy, never to rtfDraft.
    text.SetTextRTF(StoryUi().rtfDraft->TextRTF());
    text.SetSelStart(0);
    // With the whole text selected, the colour, font and size below apply to every character and
    // override the story's own.
    text.SetSelLength(text.TextLength());
    text.SetSelColor(kWhite);
    text.SetSelFontName(gFontName[kTeleprompterFontSlot]);
    text.SetSelFontSize(gFontSize[kTeleprompterFontSlot]);
    IndentEveryParagraph(text, kTeleprompterIndent);
    SetForeColor(cmdCancel, ColorFromValue(kWhite));
    // The doubling comes after the indenting, so each new paragraph inherits its predecessor's
    // indents.
    DoubleParagraphBreaks(text);
    // The caret ends at the start with nothing selected, so no selection highlight shows.
    text.SetSelStart(0);
    text.SetSelLength(0);
}

void frmTeleprompter::Form_Activate() {
    rtfTeleprompter->setGeometry(rect());
    QRect bar = cmdCancel->geometry();
    bar.moveTop(0);
    // The bar's place is computed in twips and converted back to pixels. The bar keeps its width
    // and height and only moves.
    const int left = TeleprompterCloseBarLeft(PixelsToTwips(width(), Qt::Horizontal),
                                              PixelsToTwips(bar.left(), Qt::Horizontal));
    bar.moveLeft(HorizontalPixels(left));
    cmdCancel->setGeometry(bar);
    // Raised over the text box, which covers the whole window.
    cmdCancel->raise();
}

void frmTeleprompter::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only gaining activation re-lays out the window; losing it does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// The text fills whatever inner area the window gets.
void frmTeleprompter::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    rtfTeleprompter->setGeometry(rect());
}

void frmTeleprompter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through the hidden button's click and closes the window just as that button
        // does.
        cmdCancel2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmTeleprompter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdCancel && event->type() == QEvent::MouseButtonRelease) {
        // Returning true keeps the release from reaching the label itself.
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowTeleprompterWindow() {
    // On the stack: exec blocks, and the window and its copy of the story are destroyed on return.
    frmTeleprompter window(StoryWindow());
    window.exec();
}

}  // namespace qb
