#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qb {

// The special-characters window, modeless and owned by the main window: the configured sets of
// characters, and the insertion of the chosen one into the story part being edited, as often as
// wanted. It also carries the AltGr capitals preference. One window at a time.
class frmInsertCharacters : public QDialog {
public:
    explicit frmInsertCharacters(QWidget* parent);

    QListWidget* lstCharactersName = nullptr;
    QListWidget* lstCharactersSet = nullptr;
    QLabel* lblDecimal = nullptr;
    QCheckBox* chkUseAltGrForCaps = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Inserts the chosen character into the current story part, as one undo step.
    void InsertCharacter();

    void lstCharactersName_Click();
    void lstCharactersSet_Click();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void chkUseAltGrForCaps_Click();

    int selectionShownPart_ = -1;  // the part whose selection stays visible while the window is open
    bool unloaded_ = false;
};

// The open special-characters window, or null.
frmInsertCharacters* InsertCharactersWindow();

// The code a set member shows: its Windows-1252 byte, or its Unicode code point when the code
// page has none.
int CharacterCode(const QString& member);

// The members of a configured set, one per character (a character outside the Basic
// Multilingual Plane is one member, not two halves).
QStringList SetMembers(const QString& set);

}  // namespace qb
