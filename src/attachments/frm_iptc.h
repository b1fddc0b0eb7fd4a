#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qb {

class RichTextBox;

// The IPTC viewer: every IPTC dataset of the image gImageFile, one line each under its label,
// and the copy of the IPTC caption and credit (or by-line) into the image's slot. The file is
// read when the window loads; the Macintosh-accents box shows the same values again with the
// Mac Roman letters mapped.
class frmIPTCImage : public QDialog {
    Q_OBJECT

public:
    explicit frmIPTCImage(QWidget* parent = nullptr);

    RichTextBox* rtfIPTC = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cmdIPTCCaption = nullptr;
    QCheckBox* chkMacintoshAccents = nullptr;
    QPushButton* cmdCancel = nullptr;

    void DisplayIPTC();
    void chkMacintoshAccents_Click();
    void cmdIPTCCaption_Click();
    void cmdCancel_Click();

private:
    void BuildControls();
    void Form_Load();
};

}  // namespace qb
