/*
 * Builds a modal dialog that mirrors the main window's eight publication fields, one label and box
 * per row, in the order MainFields lists them. Form_Load copies captions and texts from the main
 * window, locks boxes whose main-window field is disabled, and shows either the general or the
 * local section rows. OK copies the boxes back and closes; Cancel closes without writing anything.
 */
#include "metadata/frm_metadata.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/config_publications.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "metadata/metadata_controls.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Colour index handed to SystemColor for the background of locked boxes.
constexpr int kButtonFace = 15;

struct MainField {
    QLabel* label;
    QLineEdit* box;
};

// Pairs each main-window label with its box; index i here is row i of labels and boxes in the
// dialog, so this order must match the row order the header describes.
std::array<MainField, frmMetadata::kFieldCount> MainFields() {
    MetadataControls& w = MetadataUi();
    return {{{w.lblPublication, w.txtPublication},
             {w.lblClassification, w.txtClassification},
             {w.lblSectionGeneral, w.txtSectionGeneral},
             {w.lblSubSectionGeneral, w.txtSubSectionGeneral},
             {w.lblSectionLocal, w.txtSectionLocal},
             {w.lblSubSectionLocal, w.txtSubSectionLocal},
             {w.lblCodeLocal1, w.txtCodeLocal1},
             {w.lblCodeLocal2, w.txtCodeLocal2}}};
}

}  // namespace

frmMetadata::frmMetadata(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMetadata"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto fields = MainFields();
    for (int i = 0; i < kFieldCount; ++i) {
        labels[i] = new QLabel(this);
        // Each dialog control takes the object name of the main-window control it mirrors.
        labels[i]->setObjectName(fields[i].label->objectName());
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(fields[i].box->objectName());
        form->addRow(labels[i], boxes[i]);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmMetadata::Form_Load() {
    setWindowTitle(MetadataUi().lblSectionGeneral->text() + QStringLiteral("..."));
    if (!gTxtCancel.isEmpty()) cmdCancel->setText(gTxtCancel);
    const auto fields = MainFields();
    for (int i = 0; i < kFieldCount; ++i) {
        labels[i]->setText(fields[i].label->text());
        boxes[i]->setText(fields[i].box->text());
        // A disabled main-window field becomes read-only here rather than disabled, so its text
        // can still be selected.
        if (!fields[i].box->isEnabled()) {
            boxes[i]->setReadOnly(true);
            SetBackColor(boxes[i], SystemColor(kButtonFace));
        }
    }
    // Rows 2 and 3 are the general section and sub-section, rows 4 to 7 the local ones.
    for (int i = 2; i < kFieldCount; ++i) {
        // Rows 0 and 1 are always shown; with gClassificationIsGeneral false, for example, rows 2
        // and 3 are hidden and rows 4 to 7 are shown.
        const bool general = i < 4;
        labels[i]->setVisible(general == gClassificationIsGeneral);
        boxes[i]->setVisible(general == gClassificationIsGeneral);
    }
}

void frmMetadata::cmdOK_Click() {
    const auto fields = MainFields();
    for (int i = 0; i < kFieldCount; ++i) {
        // Only boxes whose text differs are written, so unchanged main-window fields are not set
        // again.
        if (fields[i].box->text() != boxes[i]->text()) fields[i].box->setText(boxes[i]->text());
    }
    accept();
}

void frmMetadata::cmdCancel_Click() {
    reject();
}

void ShowMetadataWindow() {
    // The dialog lives on the stack, parented to the window holding FrameMetadata; exec blocks
    // until it closes.
    frmMetadata window(MetadataUi().FrameMetadata->window());
    window.exec();
}

}  // namespace qb
