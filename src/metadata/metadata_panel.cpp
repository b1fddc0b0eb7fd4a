/*
 * Wires the metadata panel's own controls to their handlers. The cold-story box greys and empties
 * the publication date and number. The keep-metadata box is stored as a preference. The two
 * signature buttons form a pair where at most one is on, and a further button opens the metadata
 * window. ConnectMetadataPanel first hands the lists, date fields and trees to their own connect
 * functions, then links the controls handled here. Handlers that change what the story holds set
 * gStoryModified.
 */
#include "metadata/metadata_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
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
#include "platform/widgets/keyed_toolbar.h"
#include "core/window_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"

namespace qb {

namespace {

// Enabled date fields take the first of these colours, disabled ones the second.
constexpr int kWindowBackground = 5;
constexpr int kButtonFace = 15;
const QColor kWhite(255, 255, 255);

void EnableDateControls(MetadataControls& w, bool enabled) {
    // A label carrying the invisible mark leaves its whole group untouched, so that group is
    // neither enabled nor cleared here.
    if (!HasInvisibleMark(w.lblPublicationDate)) {
        for (QWidget* control : std::initializer_list<QWidget*>{w.lblPublicationDate, w.txtPublicationDate,
                                                                static_cast<QWidget*>(w.udDate), w.cmdDate,
                                                                w.MonthViewPublicationDate})
            control->setEnabled(enabled);
        // Disabling empties the field; enabling again does not bring the old text back.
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
        if (!HasWindowControls()) return false;  // the window is being taken down
        // Only the button release acts, and returning false lets the line edit handle every event
        // as usual.
        if (event->type() == QEvent::MouseButtonRelease) txtSignature_Click();
        return false;
    }
};

}  // namespace

void chkColdStory_Click() {
    MetadataControls& w = MetadataUi();
    // A checked box means a cold story, so its date and number fields are disabled and cleared.
    EnableDateControls(w, !w.chkColdStory->isChecked());
    gStoryModified = true;
    UpdateMetadataSummary();
}

void chkKeepMetadata_Click() {
    // The choice is stored as a preference; unlike the other handlers, this one does not mark the
    // story as modified.
    gKeepMetadata = MetadataUi().chkKeepMetadata->isChecked();
    WriteKeepMetadata();
}

bool SignatureKindOn(int index) {
    return MetadataUi().cmdSignature[index]->isChecked();
}

void SetSignatureKind(int index, bool on) {
    QPushButton* button = MetadataUi().cmdSignature[index];
    button->setChecked(on);
    // White shows the button is on; the tooltip background shows it is off.
    SetBackColor(button, on ? kWhite : SystemColor(kSystemTooltipBackground));
}

void cmdSignature_Click(int index) {
    MetadataControls& w = MetadataUi();
    // A read-only signature ignores the buttons and leaves the status message as it was.
    if (w.txtSignature->isReadOnly()) return;
    ClearStatusMessage();
    // The clicked button toggles and the other always goes off, so at most one is on. For example,
    // clicking 0 while 0 is on leaves both buttons off.
    const bool on = !SignatureKindOn(index);
    SetSignatureKind(index, on);
    SetSignatureKind(1 - index, false);

    QLineEdit* box = w.txtSignature;
    if (SignatureKindOn(0) || SignatureKindOn(1)) {
        // Button 0 fills in the author and button 1 the initials. setText raises textChanged,
        // which marks the story as modified.
        box->setText(SignatureKindOn(0) ? gAuthor : gInitials);
        box->setEnabled(true);
        SetBackColor(box, ColorFromValue(gBackgroundColor));
        box->setFocus();
    } else {
        box->clear();
        box->setEnabled(false);
        SetBackColor(box, ColorFromValue(gBackgroundColorMargin));
        // Focus goes to the window so it does not stay on the disabled box.
        w.txtSignature->window()->setFocus();
    }
}

void txtSignature_Change() {
    gStoryModified = true;
}

void txtSignature_Click() {
    ClearStatusMessage();
}

void cmdMetadata_Click() {
    ToolbarControls& toolbars = ToolbarsUi();
    MetadataControls& metadata = MetadataUi();
    MenuControls& menus = MenusUi();
    const QAction* informations = toolbars.ToolbarTools->Button(QStringLiteral("Informations"));
    QFrame* frame = metadata.FrameMetadata;
    // The panel counts as shown if the toolbar's Informations button is checked or the frame is
    // visible within its window.
    const bool onScreen = (informations && informations->isChecked()) || frame->isVisibleTo(frame->window());
    if (!onScreen || !menus.mnuDisplayMetadata->isVisible()) return;
    QList<QLineEdit*> concerned{metadata.txtPublication, metadata.txtClassification};
    // The fields that count depend on whether the classification is general or local.
    if (gClassificationIsGeneral) {
        concerned << metadata.txtSectionGeneral << metadata.txtSubSectionGeneral;
    } else {
        concerned << metadata.txtSectionLocal << metadata.txtSubSectionLocal << metadata.txtCodeLocal1
                  << metadata.txtCodeLocal2;
    }
    // The window opens only if at least one of these fields is enabled.
    const bool editable = std::any_of(concerned.begin(), concerned.end(), [](QLineEdit* f) { return f->isEnabled(); });
    if (!editable || metadata.cmdMetadata->isHidden()) return;
    ShowMetadataWindow();
}

void cmdMetadataTooltip_Click() {
    cmdMetadata_Click();
}

void ConnectMetadataPanel(MetadataControls& w) {
    ConnectStoryTypeLists(w);
    ConnectDateFields(w);
    ConnectKeywordsTree(w);
    ConnectPublicationsTree(w);
    ConnectTaxonomyTree(w);

    // clicked fires on user clicks, not on setChecked from code, so the handlers do not run again
    // when the code sets the boxes.
    QObject::connect(w.chkColdStory, &QCheckBox::clicked, [] { chkColdStory_Click(); });
    QObject::connect(w.chkKeepMetadata, &QCheckBox::clicked, [] { chkKeepMetadata_Click(); });
    for (int index = 0; index < 2; ++index) {
        // The buttons hold their on/off state; the handler switches it, not the button itself.
        w.cmdSignature[index]->setCheckable(true);
        QObject::connect(w.cmdSignature[index], &QPushButton::clicked, [index] {
            QPushButton* button = MetadataUi().cmdSignature[index];
            // Qt has already toggled the checkable button; this flips it back so that
            // cmdSignature_Click reads the state from before the click. For example, off is
            // clicked, Qt turns it on, this line turns it off, and the handler sets it on.
            button->setChecked(!button->isChecked());
            cmdSignature_Click(index);
        });
    }
    QObject::connect(w.txtSignature, &QLineEdit::textChanged, [] { txtSignature_Change(); });
    // The filter is parented to the box, so it is deleted along with it.
    w.txtSignature->installEventFilter(new SignatureEvents(w.txtSignature));
    QObject::connect(w.cmdMetadata, &QPushButton::clicked, [] { cmdMetadata_Click(); });
    QObject::connect(w.cmdMetadataTooltip, &QPushButton::clicked, [] { cmdMetadataTooltip_Click(); });
}

}  // namespace qb
