#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace qb {

// The help documents beside the program, modal: a sorted list, Open for the chosen one (the
// window stays, so several can be opened in turn), Cancel. With exactly one document there is
// nothing to choose: loading opens it and the window unloads itself without being shown.
class frmHelp : public QDialog {
public:
    explicit frmHelp(QWidget* parent = nullptr);

    QListWidget* lstHelp = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCancel = nullptr;

    // True when loading opened the only document: there is no window to show.
    bool UnloadedAtLoad() const { return unloadedAtLoad_; }

    void lstHelp_Click();
    void cmdOpen_Click();

private:
    void BuildControls();
    void Form_Load();

    QString mPath;  // the chosen document, "" until one is chosen
    bool unloadedAtLoad_ = false;
};

// Opens the window modally over the main window, or the only document without it.
void ShowHelpWindow();

}  // namespace qb
