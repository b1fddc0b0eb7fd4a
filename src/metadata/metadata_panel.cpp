#include "metadata/metadata_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCalendarWidget>
#include <QPushButton>

#include "core/config_marks.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "editor/editor_services.h"
#include "metadata/frm_metadata.h"
#include "metadata/keywords.h"
#include "metadata/metadata_services.h"
#include "metadata/publication_choice.h"
#include "metadata/story_dates.h"
#include "metadata/story_types.h"
#include "metadata/taxonomy.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/up_down.h"
#include "shell/frm_quillbox.h"
#include "platform/widgets/keyed_toolbar.h"
#include "settings/preferences.h"
#include "core/status_messages.h"

namespace qb {

namespace {

constexpr int kWindowBackground = 5;
constexpr int kButtonFace = 15;
constexpr int kTooltipBackground = 24;
const QColor kWhite(255, 255, 255);

void EnableDateControls(frmQuillbox& w, bool enabled) {
    if (!HasInvisibleMark(w.lblPublicationDate)) {
        for (QWidget* control : std::initializer_list<QWidget*>{w.lblPublicationDate, w.txtPublicationDate,
                                                                static_cast<QWidget*>(w.udDate), w.cmdDate,
                                                                w.MonthViewPublicationDate})
            control->setEnabled(enabled);
        if (!enabled) w.txtPublicationDate->clear();
        SetBackColor(w.txtPublicationDate, SystemColor(enabled ? kWindowBackground : kButtonFace));
    }
    if (!HasInvisibleMark(w.lblPublicationNumber)) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{w.lblPublicationNumber, w.txtPublicationNumber,
                                             static_cast<QWidget*>(w.udNumber)})
            control->setEnabled(enabled);
        if (!enabled) w.txtPublicationNumber->clear();
        SetBackColor(w.txtPublicationNumber, SystemColor(enabled ? kWindowBackground : kButtonFace));
    }
}

// A click on the signature box empties the message panel.
class SignatureEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!HasMainWindow()) return false;  // the window is being taken down
        if (event->type() == QEvent::MouseButtonRelease) txtSignature_Click();
        return false;
    }
};

}  // namespace

void chkColdStory_Click() {
    frmQuillbox& w = MainWindow();
    EnableDateControls(w, !w.chkColdStory->isChecked());
    gStoryModified = true;
    UpdateMetadataSummary();
}

void chkKeepMetadata_Click() {
    gKeepMetadata = MainWindow().chkKeepMetadata->isChecked();
    WriteKeepMetadata();
}

bool SignatureKindOn(int index) {
    return MainWindow().cmdSignature[index]->isChecked();
}

void SetSignatureKind(int index, bool on) {
    QPushButton* button = MainWindow().cmdSignature[index];
    button->setChecked(on);
    SetBackColor(button, on ? kWhite : SystemColor(kTooltipBackground));
}

void cmdSignature_Click(int index) {
    frmQuillbox& w = MainWindow();
    if (w.txtSignature->isReadOnly()) return;
    ClearStatusMessage();
    const bool on = !SignatureKindOn(index);
    SetSignatureKind(index, on);
    SetSignatureKind(1 - index, false);

    QLineEdit* box = w.txtSignature;
    if (SignatureKindOn(0) || SignatureKindOn(1)) {
        box->setText(SignatureKindOn(0) ? gAuthor : gInitials);
        box->setEnabled(true);
        SetBackColor(box, ColorFromValue(gBackgroundColor));
        box->setFocus();
    } else {
        box->clear();
        box->setEnabled(false);
        SetBackColor(box, ColorFromValue(gBackgroundColorMargin));
        w.setFocus();
    }
}

void txtSignature_Change() {
    gStoryModified = true;
}

void txtSignature_Click() {
    ClearStatusMessage();
}

void cmdMetadata_Click() {
    frmQuillbox& w = MainWindow();
    const QAction* informations = w.ToolbarTools->Button(QStringLiteral("Informations"));
    const bool onScreen = (informations && informations->isChecked()) || w.FrameMetadata->isVisibleTo(&w);
    if (!onScreen || !w.mnuDisplayMetadata->isVisible()) return;
    QList<QLineEdit*> concerned{w.txtPublication, w.txtClassification};
    if (gClassificationIsGeneral) {
        concerned << w.txtSectionGeneral << w.txtSubSectionGeneral;
    } else {
        concerned << w.txtSectionLocal << w.txtSubSectionLocal << w.txtCodeLocal1 << w.txtCodeLocal2;
    }
    const bool editable = std::any_of(concerned.begin(), concerned.end(), [](QLineEdit* f) { return f->isEnabled(); });
    if (!editable || w.cmdMetadata->isHidden()) return;
    ShowMetadataWindow();
}

void cmdMetadataTooltip_Click() {
    cmdMetadata_Click();
}

void ConnectMetadataPanel(frmQuillbox& w) {
    ConnectStoryTypeLists(w);
    ConnectDateFields(w);
    ConnectKeywordsTree(w);
    ConnectPublicationsTree(w);
    ConnectTaxonomyTree(w);

    QObject::connect(w.chkColdStory, &QCheckBox::clicked, &w, [] { chkColdStory_Click(); });
    QObject::connect(w.chkKeepMetadata, &QCheckBox::clicked, &w, [] { chkKeepMetadata_Click(); });
    for (int index = 0; index < 2; ++index) {
        // The buttons hold their on/off state; the handler switches it, not the button itself.
        w.cmdSignature[index]->setCheckable(true);
        QObject::connect(w.cmdSignature[index], &QPushButton::clicked, &w, [index] {
            QPushButton* button = MainWindow().cmdSignature[index];
            button->setChecked(!button->isChecked());
            cmdSignature_Click(index);
        });
    }
    QObject::connect(w.txtSignature, &QLineEdit::textChanged, &w, [] { txtSignature_Change(); });
    w.txtSignature->installEventFilter(new SignatureEvents(w.txtSignature));
    QObject::connect(w.cmdMetadata, &QPushButton::clicked, &w, [] { cmdMetadata_Click(); });
    QObject::connect(w.cmdMetadataTooltip, &QPushButton::clicked, &w, [] { cmdMetadataTooltip_Click(); });
}

}  // namespace qb
