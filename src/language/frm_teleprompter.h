#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qb {

class RichTextBox;

// The teleprompter: the story as assembled in rtfDraft, copied into a frameless modal window in
// large white type with doubled line spacing on the teleprompter background. A close bar in the
// top right corner, the hidden Cancel button and Escape close it; nothing goes back to the story.
class frmTeleprompter : public QDialog {
public:
    explicit frmTeleprompter(QWidget* parent);

    RichTextBox* rtfTeleprompter = nullptr;
    QLabel* cmdCancel = nullptr;        // the close bar
    QPushButton* cmdCancel2 = nullptr;  // the cancel button: Escape presses it

    // Places the text and the close bar in the window as it now stands.
    void Form_Activate();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
};

// The close bar's size in twips.
inline constexpr int kTeleprompterBarWidth = 732;
inline constexpr int kTeleprompterBarHeight = 252;
inline constexpr int kTeleprompterBarMargin = 280;  // from the right edge
inline constexpr int kTeleprompterIndent = 500;     // left and right indents of the text

// The close bar's left edge (twips) in an inner area `innerWidth` wide: 280 twips short of the
// right edge when that leaves it a positive left edge, else where it stood.
int TeleprompterCloseBarLeft(int innerWidth, int currentLeft);

// Every paragraph break of the box becomes two: a blank line after every paragraph but the last.
void DoubleParagraphBreaks(RichTextBox& box);

}  // namespace qb
