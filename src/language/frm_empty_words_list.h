#pragma once

#include <QDialog>

#include "language/empty_words.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qb {

class RichTextBox;

// The empty-words window, modal: the words of the empty-words file in alphabetical order, added,
// replaced and removed one at a time; OK writes the file and reloads the table, Cancel forgets
// the edits.
class frmEmptyWordsList : public QDialog {
public:
    explicit frmEmptyWordsList(QWidget* parent);

    QLabel* lblEmptyWord = nullptr;
    RichTextBox* rtfEmptyWord = nullptr;
    QPushButton* cmdAddEmptyWord = nullptr;
    QPushButton* cmdReplaceEmptyWord = nullptr;
    QPushButton* cmdRemoveEmptyWord = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstEmptyWords = nullptr;
    QLabel* lblNbEmptyWords = nullptr;
    QLabel* lblStatus = nullptr;

    void cmdAddEmptyWord_Click();
    void cmdReplaceEmptyWord_Click();
    void cmdRemoveEmptyWord_Click();
    void lstEmptyWords_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Run(bool (EmptyWordsList::*command)());
    void ShowList();

    EmptyWordsList list_;
};

}  // namespace qb
