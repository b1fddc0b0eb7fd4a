#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qb {

// The choice of another configuration set, modal: the stored configurations and the stored tips
// files beside the program in two sorted lists, chosen separately. OK copies the chosen tips file
// and then the chosen configuration over the active ones; a new configuration is loaded, a new
// story begun under it and the main window laid out again at once. The story on screen is closed
// first, as File > New closes it; when it stays (its save question cancelled, its save not done)
// nothing is installed. A copy that cannot be made is reported and changes nothing.
class frmSelectConfiguration : public QDialog {
public:
    explicit frmSelectConfiguration(QWidget* parent = nullptr);

    QLabel* lblQuillbox = nullptr;
    QListWidget* lstQuillbox = nullptr;
    QLabel* lblTipOfTheDay = nullptr;
    QListWidget* lstQuillboxTipOfTheDay = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

private:
    void BuildControls();
    void Form_Load();
    void List_Click(const QListWidget* list);
};

// Opens the window modally over the main window.
void ShowSelectConfigurationWindow();

}  // namespace qb
