#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace qb {

// The note window: one text field, modal. In note mode (gEditingNote True) it edits the text of
// the selected node of treeNotes; in clipboard mode it takes a new multiple-clipboard entry.
// However it is closed, its closing step stores the text, or removes a note left empty.
class frmNote : public QDialog {
public:
    explicit frmNote(QWidget* parent);

    QPlainTextEdit* txtNote = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdCancel = nullptr;  // captioned "OK": closes the window (Esc too)

    void Form_Load();
    void txtNote_Change();
    void cmdRemove_Click();

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_QueryUnload();
    void CloseNote();
    void CloseClipboardEntry();

    bool noteMode_ = true;
    bool unloaded_ = false;
};

}  // namespace qb
