#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb {

// The eight publication fields in a window of their own. A field the main window does not let
// the user edit is locked here too; OK writes every box back into the main window.
class frmMetadata : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFieldCount = 8;

    explicit frmMetadata(QWidget* parent = nullptr);

    // Publication, classification, general section and sub-section, local section and
    // sub-section, local codes 1 and 2: lblPublication/txtPublication … lblCodeLocal2/txtCodeLocal2.
    std::array<QLabel*, kFieldCount> labels{};
    std::array<QLineEdit*, kFieldCount> boxes{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
};

// Shows frmMetadata, modal.
void ShowMetadataWindow();

}  // namespace qb
