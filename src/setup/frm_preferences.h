#pragma once

#include <QDialog>
#include <QHash>

#include <array>
#include <vector>

#include "setup/preference_pages.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// The preferences window: the page tree at the left, one page at a time at the right, OK and
// Cancel below. It opens on page gPreferencesPage; OK stores and applies every page, Cancel only
// leaves what the immediate buttons and the bar boxes already did.
class frmPreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    // Controls by their names ("chkToolBarVisible", "optButtons_1").
    template <class Control>
    Control* Find(const QString& name) const { return findChild<Control*>(name); }
    QCheckBox* Check(const QString& name) const;
    QRadioButton* Option(const QString& name) const;

    QTreeWidget* treePreferences = nullptr;
    QStackedWidget* FramePreferences = nullptr;  // frame i is page i
    std::array<QGroupBox*, kPreferencePageCount> Frame{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    int ShownFrame() const;
    void cmdOK_Click();
    void treePreferences_NodeClick(QTreeWidgetItem* node);
    void ClearMRU();
    void UpdateBookmarksSample();

private:
    void BuildPages();
    void LoadStates();
    void ApplyRules();
    void ConnectRules();
    void ConnectButtons();
    void AddNodes();
    void SelectOpeningPage();
    void ShowFrame(int frame);
    bool StoreXSLT();
    void PickColor(int which, int index);
    void PickFont(int slot);
};

// Opens the window modally on gPreferencesPage.
void ShowPreferencesWindow();

}  // namespace qb
