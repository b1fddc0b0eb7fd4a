/*
 * Builds a text summary of the filled-in metadata and shows it as the tooltip of
 * cmdMetadataTooltip. BuildMetadataSummary reads the panel's controls and a few globals in a fixed
 * order and writes "label: value" lines through the Summary helper, with a blank line between
 * groups, then trims stray CR LF from both ends. UpdateMetadataSummary shows the attachment
 * counts, replaces the tooltip and sets cmdMetadata's visibility from the fields of the current
 * classification family. It then recomputes the images' copyfit size and the main text's length
 * status. Building the summary also rewrites gKeywordCount whenever the keywords are visible.
 */
#include "metadata/metadata_summary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

#include "core/config_keywords.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_hooks.h"
#include "metadata/metadata_services.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/c_tooltip.h"
#include "texts/interface_texts.h"
#include "core/config_forms.h"

namespace qb {

// QPointer turns null if the tooltip is destroyed with its window, so the delete in
// ShowSummaryTooltip then deletes nothing.
QPointer<cTooltip> gMetadataTooltip;

namespace {

const QString kBreak = QStringLiteral("\r\n");
constexpr int kTipWidth = 350;        // pixels
constexpr int kTipDuration = 32760;   // milliseconds

class Summary {
public:
    // The break goes before the line, so a summary that begins this way starts with CR LF;
    // BuildMetadataSummary strips it at the end.
    void Append(const QString& line) { text_ += kBreak + line; }
    // Two breaks leave an empty line that opens a new group, such as publication or taxonomy.
    void AppendAfterBlankLine(const QString& line) { text_ += kBreak + kBreak + line; }
    // An empty value adds nothing, so labels of unfilled fields never appear.
    void Field(const QLabel* label, const QString& value) {
        if (!value.isEmpty())
            Append(label->text() + QStringLiteral(": ") + value);
    }
    void DropOneFinalBreak() {
        if (text_.endsWith(kBreak))
            text_.chop(kBreak.size());
    }
    // Mutable so the caller can set the first line without a leading break, and trim the finished
    // text in place.
    QString& Text() { return text_; }

private:
    QString text_;
};

// A heading from the root's text, then each chosen topic in lstTaxonomy indented by three spaces;
// nothing when the list is empty or the tree has no root.
void Taxonomy(Summary& summary, const MetadataControls& w) {
    const QTreeWidgetItem* root = w.treeTaxonomy->topLevelItem(0);
    if (w.lstTaxonomy->count() > 0 && root != nullptr) {
        summary.AppendAfterBlankLine(root->text(0) + QLatin1Char(':'));
        for (int i = 0; i < w.lstTaxonomy->count(); ++i)
            summary.Append(QStringLiteral("   ") + w.lstTaxonomy->item(i)->text());
    }
    summary.DropOneFinalBreak();
}

// Keywords are the second level below the root: the categories hold them.
void Keywords(Summary& summary, const MetadataControls& w) {
    // Reset before counting so an earlier build's total never carries over; it stays 0 when the
    // tree has no root. Example: two categories holding 3 and 2 keywords give 5, then a heading
    // and five indented lines in category order.
    gKeywordCount = 0;
    const QTreeWidgetItem* root = w.treeKeywords->topLevelItem(0);
    if (root != nullptr) {
        for (int c = 0; c < root->childCount(); ++c)
            gKeywordCount += root->child(c)->childCount();
        if (gKeywordCount > 0) {
            summary.AppendAfterBlankLine(root->text(0) + QLatin1Char(':'));
            for (int c = 0; c < root->childCount(); ++c)
                for (int k = 0; k < root->child(c)->childCount(); ++k)
                    summary.Append(QStringLiteral("   ") + root->child(c)->child(k)->text(0));
        }
    }
    summary.DropOneFinalBreak();
}

// The field's own Enabled setting, whatever the frame around it.
bool OwnEnabled(const QWidget* field) {
    // Qt sets WA_ForceDisabled only on a widget disabled by its own setEnabled(false), not on one
    // greyed because a parent is disabled.
    return !field->testAttribute(Qt::WA_ForceDisabled);
}

// False for an empty list; true as soon as one field is enabled by its own setting.
bool AnyEnabled(std::initializer_list<const QWidget*> fields) {
    return std::any_of(fields.begin(), fields.end(), OwnEnabled);
}

void ShowSummaryTooltip(MetadataControls& w, const QString& summary) {
    QWidget* window = w.cmdMetadataTooltip->window();
    // The old tooltip goes first, so only one summary tooltip is attached to the button at a time.
    delete gMetadataTooltip.data();
    gMetadataTooltip = new cTooltip;
    // Parented to the button's window, so it is destroyed with that window.
    gMetadataTooltip->setParent(window);
    gMetadataTooltip->Create(window);
    gMetadataTooltip->SetMaxTipWidth(kTipWidth);
    gMetadataTooltip->SetDelayTime(cTooltip::kDelayAutoPop, kTipDuration);
    gMetadataTooltip->AddTool(w.cmdMetadataTooltip);
    gMetadataTooltip->SetToolText(w.cmdMetadataTooltip, summary);
}

}  // namespace

QString BuildMetadataSummary() {
    const MetadataControls& w = MetadataUi();
    Summary summary;
    const QString created = w.lblTxtCreationDate[0]->text();
    // The creation date is assigned as the first line, so the text does not begin with a break.
    if (!created.isEmpty())
        summary.Text() = w.lblCreationDate->text() + QStringLiteral(": ") + created;
    summary.Field(w.lblLastSaveDate, w.lblTxtLastSaveDate[0]->text());
    if (!w.txtPublication->text().isEmpty())
        summary.AppendAfterBlankLine(w.lblPublication->text() + QStringLiteral(": ") + w.txtPublication->text());
    summary.Field(w.lblClassification, w.txtClassification->text());
    summary.Field(w.lblSectionGeneral, w.txtSectionGeneral->text());
    summary.Field(w.lblSubSectionGeneral, w.txtSubSectionGeneral->text());
    summary.Field(w.lblSectionLocal, w.txtSectionLocal->text());
    summary.Field(w.lblSubSectionLocal, w.txtSubSectionLocal->text());
    summary.Field(w.lblCodeLocal1, w.txtCodeLocal1->text());
    summary.Field(w.lblCodeLocal2, w.txtCodeLocal2->text());
    // The story type line is left out while the list's tag contains "invisible".
    if (!Tag(w.lstStoryTypes).contains(QStringLiteral("invisible")))
        summary.AppendAfterBlankLine(w.lblStoryTypes->text() + QStringLiteral(": ") + w.lstStoryTypes->currentText());
    // Status and genre appear only when an entry is selected and that list is in use.
    if (w.lstStatus->currentIndex() != -1 && gStatusVisible)
        summary.Append(w.lblStatus->text() + QStringLiteral(": ") + w.lstStatus->currentText());
    if (w.lstGenre->currentIndex() != -1 && gGenreVisible)
        summary.Append(w.lblGenre->text() + QStringLiteral(": ") + w.lstGenre->currentText());
    summary.Field(w.lblPublicationDate, w.txtPublicationDate->text());
    summary.Field(w.lblPublicationNumber, w.txtPublicationNumber->text());
    if (w.chkColdStory->isChecked())
        summary.Append(w.chkColdStory->text());
    summary.Field(w.lblEventDate, w.txtEventDate->text());
    if (gTaxonomyVisible)
        Taxonomy(summary, w);
    if (gKeywordsVisible)
        Keywords(summary, w);
    if (gImageCount != 0)
        summary.AppendAfterBlankLine(gTxtDisplayImages + QStringLiteral(": ") + QString::number(gImageCount));
    if (gOtherFilesVisible && gOtherFileCount != 0)
        summary.Append(gTxtOtherFiles + QStringLiteral(": ") + QString::number(gOtherFileCount));
    // Strips every break at either end. Example: with no dates filled, the publication group
    // starts with two breaks, and both are removed.
    QString& text = summary.Text();
    while (text.startsWith(kBreak))
        text.remove(0, kBreak.size());
    while (text.endsWith(kBreak))
        text.chop(kBreak.size());
    return text;
}

void UpdateMetadataSummary() {
    MetadataControls& w = MetadataUi();
    // Shown before the summary is built, since the summary reports gImageCount and
    // gOtherFileCount.
    ShowAttachmentCounts();
    ShowSummaryTooltip(w, BuildMetadataSummary());
    // Publication and classification count in both families; the sections and codes count only for
    // the family in use. The button hides when none of these is enabled by its own setting.
    if (gClassificationIsGeneral)
        w.cmdMetadata->setVisible(
            AnyEnabled({w.txtPublication, w.txtClassification, w.txtSectionGeneral, w.txtSubSectionGeneral}));
    else
        w.cmdMetadata->setVisible(AnyEnabled({w.txtPublication, w.txtClassification, w.txtSectionLocal,
                                              w.txtSubSectionLocal, w.txtCodeLocal1, w.txtCodeLocal2}));
    gImagesCopyfitSize = SumImageSizesForStoryType(w.lstStoryTypes->currentText(), gImageCount);
    // The main text is the last story part, so with five parts its index is 4.
    int mainText = kStoryPartCount - 1;
    UpdateLengthStatus(mainText);
}

}  // namespace qb
