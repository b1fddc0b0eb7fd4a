#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qb {

class RichTextBox;

// The about box: which program, configuration and story encoding are in use, the version history
// and the credits kept in the folder History/ beside the program, and links to the web sites.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    // The documents the option buttons choose.
    static constexpr int kHistory = 0;
    static constexpr int kInspirationAndCredits = 1;

    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblText = nullptr;
    QLabel* lblQuillbox = nullptr;
    QLabel* lblConfiguration = nullptr;
    QLabel* lblStoriesEncoding = nullptr;
    std::array<QRadioButton*, 2> optDocument{};
    RichTextBox* rtfDocument = nullptr;  // read-only
    QLabel* ImageLogo = nullptr;
    QLabel* lblLink = nullptr;
    QPushButton* cmdOK = nullptr;

    // Shows the chosen document, or a line saying it is missing; any other choice changes nothing.
    void optDocument_Click(int index);
    void ImageLogo_Click();
    void lblLink_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
};

// Opens the about box, modal over the main window when there is one.
void ShowAboutBox();

}  // namespace qb
