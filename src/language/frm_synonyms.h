#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qb {

// The synonyms window, modeless and owned by the main window: the synonyms of gSynonymsWord with
// their part of speech; a click offers one as the replacement, a double-click looks up its own
// synonyms, Replace puts the replacement in place of the word in the current story part. Each
// activation starts again from gSynonymsWord.
class frmSynonyms : public QDialog {
public:
    explicit frmSynonyms(QWidget* parent);

    QLabel* lblWord = nullptr;
    QLineEdit* txtWord = nullptr;
    QLabel* lblSynonyms = nullptr;
    QListWidget* lstSynonyms = nullptr;
    QLabel* lblReplaceBy = nullptr;
    QLineEdit* txtReplaceBy = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void GetSynonyms();
    void Form_Activate();
    void lstSynonyms_Click();
    void lstSynonyms_DblClick();
    void cmdOK_Click();

protected:
    bool event(QEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCaption();
    void Form_Unload();

    bool unloaded_ = false;
};

// The open synonyms window, or nullptr.
frmSynonyms* SynonymsWindow();

}  // namespace qb
