#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace qb {

// The tip of the day, modal: one tip of the tips file at a time, numbered in the caption, Next and
// Previous moving through them, and whether tips show at start-up. However it closes, it stores
// that choice and the number of the tip after the one shown, so each opening moves on.
//
// The caption's text (the configured interface text of the tip window) is given by the opener:
// the interface texts lie above this folder.
class frmTipOfTheDay : public QDialog {
public:
    frmTipOfTheDay(const QString& captionText, QWidget* parent = nullptr);

    QFrame* FrameTipOfTheDay = nullptr;
    QLabel* ImageTipOfTheDay = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QCheckBox* chkShowTipsAtStartup = nullptr;
    QPushButton* cmdPreviousTip = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdOK = nullptr;

    // Shows tip gLastTipOfTheDay, brought into range first.
    void DisplayTip();
    void cmdNextTip_Click();
    void cmdPreviousTip_Click();

    void done(int result) override;  // every way of closing passes here

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();

    QString captionText_;
    QStringList tips_;
    bool unloaded_ = false;
};

}  // namespace qb
