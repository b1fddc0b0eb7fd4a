/*
 * Checks the main window's fields before a manual save, reading the controls of frmQuillbox.
 * PassSaveChecks joins the checks with &&, so the first failing check reports once and the rest do
 * not run. A control's tag text marks a field as mandatory or out of use. A refusal always puts
 * its text in the status panel, then either beeps or shows a message box, as each check chooses.
 */
#include "story/story_save_checks.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "platform/dates/date_formats.h"
#include "platform/prompts/prompts.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "core/status_messages.h"
#include "story/attachment_slots.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// How a refusal is reported after the status line: a beep alone, or an exclamation box that can
// hold more detail than the status text.
enum class Report { StatusAndBeep, StatusAndBox };

void Refuse(Report report, const QString& status, const QString& box) {
    ShowStatusMessage(status, true);
    if (report == Report::StatusAndBeep)
        AppPrompts().Beep();
    else
        AppPrompts().Message(box, MessageIcon::Exclamation, MessageButtons::OK);
}

void Refuse(Report report, const QString& text) {
    Refuse(report, text, text);
}

// Mandatory only when the tag is exactly "mandatory"; a tag holding other words as well does not
// count here.
bool IsMandatory(const QObject* control) {
    return Tag(control) == QLatin1String("mandatory");
}

// Out of use when "invisible" appears anywhere in the tag, so a tag such as "mandatory invisible"
// also counts.
bool IsOutOfUse(const QObject* label) {
    return Tag(label).contains(QLatin1String("invisible"));
}

QString MandatoryText(const QString& caption) {
    return gMsgMandatoryField + QStringLiteral(": ") + caption;
}

// A field whose caption label is marked mandatory and whose value is empty.
struct MandatoryField {
    const QLabel* label;
    QString value;
    Report report;
};

// The identity values come from display labels and only beep; the publication fields open a box.
// gClassificationIsGeneral picks the general section pair, or the local pair plus the two local
// codes. Fields are tested in list order, so with both author and publication empty only the
// author is reported.
bool CheckMandatoryFields(const frmQuillbox& w) {
    const bool general = gClassificationIsGeneral;
    std::vector<MandatoryField> fields = {
        {w.lblAuthor, w.lblTxtAuthor->text(), Report::StatusAndBeep},
        {w.lblEmail, w.lblTxtEmail->text(), Report::StatusAndBeep},
        {w.lblGroup, w.lblTxtGroup->text(), Report::StatusAndBeep},
        {w.lblInitials, w.lblTxtInitials->text(), Report::StatusAndBeep},
        {w.lblPublication, w.txtPublication->text(), Report::StatusAndBox},
        {w.lblPublicationDate, w.txtPublicationDate->text(), Report::StatusAndBox},
    };
    if (general) {
        fields.push_back({w.lblSectionGeneral, w.txtSectionGeneral->text(), Report::StatusAndBox});
        fields.push_back({w.lblSubSectionGeneral, w.txtSubSectionGeneral->text(), Report::StatusAndBox});
    } else {
        fields.push_back({w.lblSectionLocal, w.txtSectionLocal->text(), Report::StatusAndBox});
        fields.push_back({w.lblSubSectionLocal, w.txtSubSectionLocal->text(), Report::StatusAndBox});
        fields.push_back({w.lblCodeLocal1, w.txtCodeLocal1->text(), Report::StatusAndBeep});
        fields.push_back({w.lblCodeLocal2, w.txtCodeLocal2->text(), Report::StatusAndBeep});
    }
    for (const MandatoryField& field : fields) {
        if (IsMandatory(field.label) && field.value.isEmpty()) {
            Refuse(field.report, MandatoryText(field.label->text()));
            return false;
        }
    }
    return true;
}

// Only children of the image tree's root that hold a path in their tag are images; the rest are
// skipped. Caption and credit are read from the node's slot, and the caption is tested first, so
// an image missing both reports only its caption.
bool CheckImages(const frmQuillbox& w) {
    if (!gImageCaptionMandatory && !gImageCreditMandatory)
        return true;
    const QTreeWidgetItem* root = w.treeImages->topLevelItemCount() > 0 ? w.treeImages->topLevelItem(0) : nullptr;
    if (root == nullptr)
        return true;
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* image = root->child(i);
        if (NodeTag(image).isEmpty())
            continue;
        const int slot = SlotOf(image);
        const QLabel* missing = nullptr;
        if (gImageCaptionMandatory && SlotText(w.txtImageCaption, slot).isEmpty())
            missing = w.lblImageCaption;
        else if (gImageCreditMandatory && SlotText(w.txtImageCredit, slot).isEmpty())
            missing = w.lblImageCredit;
        if (missing != nullptr) {
            const QString name = image->text(0);
            Refuse(Report::StatusAndBox, name + QStringLiteral(" -> ") + MandatoryText(missing->text()),
                   name + kCrLf + MandatoryText(missing->text()));
            return false;
        }
    }
    return true;
}

// A category whose text contains "[*]" needs at least one keyword node under it; the first empty
// one in tree order is reported.
bool CheckKeywordCategories(const frmQuillbox& w) {
    if (!gKeywordsVisible || w.treeKeywords->topLevelItemCount() == 0)
        return true;
    const QTreeWidgetItem* root = w.treeKeywords->topLevelItem(0);
    for (int c = 0; c < root->childCount(); ++c) {
        const QTreeWidgetItem* category = root->child(c);
        if (category->text(0).contains(QLatin1String("[*]")) && category->childCount() == 0) {
            Refuse(Report::StatusAndBeep, MandatoryText(category->text(0)));
            return false;
        }
    }
    return true;
}

// Fails only when the taxonomy is shown, its tree's tag holds "mandatory" and no topic is chosen.
// The message names the tree's first node, or nothing when the tree is empty.
bool CheckTaxonomy(const frmQuillbox& w) {
    if (!gTaxonomyVisible || w.lstTaxonomy->count() > 0 ||
        !Tag(w.treeTaxonomy).contains(QLatin1String("mandatory")))
        return true;
    const QString root = w.treeTaxonomy->topLevelItemCount() > 0 ? w.treeTaxonomy->topLevelItem(0)->text(0) : QString();
    Refuse(Report::StatusAndBeep, gMsgMandatoryTaxonomy + QStringLiteral(": ") + root);
    return false;
}

bool CheckStoryType(const frmQuillbox& w) {
    if (IsMandatory(w.lblStoryTypes) && w.lstStoryTypes->currentText().isEmpty()) {
        Refuse(Report::StatusAndBeep, MandatoryText(w.lblStoryTypes->text()));
        return false;
    }
    return true;
}

bool IsDateText(const QString& text) {
    return ParseShortDate(text).has_value();
}

// Each field is skipped when its caption label is out of use. The publication date must parse when
// given and be given when its box is mandatory. The number must be numeric when given. The event
// date is checked only for form and is never required.
bool CheckDateAndNumberForms(const frmQuillbox& w) {
    if (!IsOutOfUse(w.lblPublicationDate)) {
        const QString date = w.txtPublicationDate->text();
        if ((!date.isEmpty() && !IsDateText(date)) || (date.isEmpty() && IsMandatory(w.txtPublicationDate))) {
            Refuse(Report::StatusAndBox, gMsgInvalidDate, w.lblPublicationDate->text() + kCrLf + gMsgInvalidDate);
            return false;
        }
    }
    if (!IsOutOfUse(w.lblPublicationNumber)) {
        const QString number = w.txtPublicationNumber->text();
        if ((number.isEmpty() && IsMandatory(w.txtPublicationNumber)) || (!number.isEmpty() && !IsNumeric(number))) {
            Refuse(Report::StatusAndBeep, gMsgInvalidNumber);
            return false;
        }
    }
    if (!IsOutOfUse(w.lblEventDate)) {
        const QString date = w.txtEventDate->text();
        if (!date.isEmpty() && !IsDateText(date)) {
            Refuse(Report::StatusAndBeep, gMsgInvalidDate);
            return false;
        }
    }
    return true;
}

}  // namespace

// Each check runs only when all the checks before it have passed, so at most one refusal is shown.
bool PassSaveChecks() {
    const frmQuillbox& w = MainWindow();
    return CheckMandatoryFields(w) && CheckImages(w) && CheckKeywordCategories(w) && CheckTaxonomy(w) &&
           CheckStoryType(w) && CheckDateAndNumberForms(w);
}

}  // namespace qb
