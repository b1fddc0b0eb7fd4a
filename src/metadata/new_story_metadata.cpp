/*
 * Puts the metadata panel in its state for a new story, then resets the signature and shows the
 * author's identity. ResetMetadataForNewStory either keeps the fields, trimming the classification
 * to one family, or empties everything: fields, status and genre, calendar pictures and the marks
 * in the three trees. Either way, it then decides gClassificationIsGeneral from what stayed filled
 * and empties the date labels. The tree resets depend on gTaxonomyVisible and gKeywordsVisible,
 * and the keyword reset always zeroes gKeywordCount.
 */
#include "metadata/new_story_metadata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "metadata/metadata_controls.h"
#include "metadata/story_dates.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"

namespace qb {

namespace {

// The background of a control, from a colour value (system colours resolved).
void SetBackColor(QWidget& control, qint32 colorValue) {
    // All three roles get the colour, so line edits (Base), buttons (Button) and plain widgets
    // (Window) all show it.
    QPalette palette = control.palette();
    const QColor colour = ColorFromValue(colorValue);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    control.setPalette(palette);
}

// Only one of the general and local classification families stays filled; the general wins.
void KeepOneClassificationFamily(MetadataControls& metadata) {
    // The general check runs first and empties the local section, so the second check then finds
    // it empty and the general family wins. With only a local section filled, the general pair is
    // emptied instead.
    if (!metadata.txtSectionGeneral->text().isEmpty()) {
        for (QLineEdit* field :
             {metadata.txtSectionLocal, metadata.txtSubSectionLocal, metadata.txtCodeLocal1, metadata.txtCodeLocal2})
            field->clear();
    }
    if (!metadata.txtSectionLocal->text().isEmpty()) {
        metadata.txtSectionGeneral->clear();
        metadata.txtSubSectionGeneral->clear();
    }
}

// The first item whose formal name is exactly `formalName`; the selection stays when none is.
void SelectFormalItem(QComboBox& list, const QStringList& formalNames, const QString& formalName) {
    // An empty list, or a name missing or beyond the list's rows, keeps the current selection;
    // formalNames positions are taken as list rows.
    if (list.count() == 0)
        return;
    const qsizetype index = formalNames.indexOf(formalName);
    if (index >= 0 && index < list.count())
        list.setCurrentIndex(static_cast<int>(index));
}

void MakePlain(QTreeWidgetItem& node) {
    QFont font = node.font(0);
    font.setBold(false);
    node.setFont(0, font);
    node.setBackground(0, QColor(255, 255, 255));
}

// Every node loses its mark; nodes whose key contains 'P' keep their expansion, and all others
// collapse.
void ResetPublicationsTree(QTreeWidget& tree) {
    for (QTreeWidgetItem* node : AllNodes(tree)) {
        MakePlain(*node);
        if (!NodeKey(node).contains(QLatin1Char('P')))
            node->setExpanded(false);
    }
}

void ResetTaxonomy(MetadataControls& metadata) {
    if (!gTaxonomyVisible)
        return;
    const QList<QTreeWidgetItem*> nodes = AllNodes(*metadata.treeTaxonomy);
    // Starts at 1, so the first node AllNodes returns keeps its check, mark and expansion.
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        QTreeWidgetItem& node = *nodes.at(i);
        // Only nodes that already carry a check state are unchecked, because setCheckState would
        // give the others a checkbox.
        if (node.data(0, Qt::CheckStateRole).isValid())
            node.setCheckState(0, Qt::Unchecked);
        MakePlain(node);
        node.setExpanded(false);
    }
    metadata.lstTaxonomy.clear();
    if (!nodes.isEmpty())
        metadata.treeTaxonomy->scrollToItem(nodes.first());
}

void ResetKeywords(MetadataControls& metadata) {
    // Zeroed even when keywords are hidden, so the summary never reports a stale count.
    gKeywordCount = 0;
    if (!gKeywordsVisible)
        return;
    RemoveUnkeyedNodes(*metadata.treeKeywords);
    if (metadata.treeKeywords->topLevelItemCount() > 0)
        metadata.treeKeywords->scrollToItem(metadata.treeKeywords->topLevelItem(0));
}

void ClearMetadata(MetadataControls& metadata) {
    for (QLineEdit* field : {metadata.txtPublication, metadata.txtClassification, metadata.txtSectionGeneral,
                             metadata.txtSubSectionGeneral, metadata.txtSectionLocal, metadata.txtSubSectionLocal,
                             metadata.txtCodeLocal1, metadata.txtCodeLocal2, metadata.txtPublicationDate})
        field->clear();
    // Disabled, the number's own change handler leaves the date alone.
    metadata.txtPublicationNumber->setEnabled(false);
    metadata.txtPublicationNumber->clear();
    // Enabled again right after, so the user can still type a number.
    metadata.txtPublicationNumber->setEnabled(true);
    metadata.txtEventDate->clear();
    metadata.chkColdStory->setChecked(false);
    metadata.cmdMetadataTooltip->setToolTip(QString());
    SelectFormalItem(*metadata.lstStatus, gStatusFormalNames, kDefaultStatusFormalName);
    SelectFormalItem(*metadata.lstGenre, gGenreFormalNames, kDefaultGenreFormalName);
    // Both calendar buttons show the current month's picture.
    const int month = QDate::currentDate().month();
    SetCalendarButtonPicture(metadata.cmdDate, month);
    SetCalendarButtonPicture(metadata.cmdEventDate, month);
    ResetPublicationsTree(*metadata.treePublications);
    ResetTaxonomy(metadata);
    ResetKeywords(metadata);
}

void ClearDates(MetadataControls& metadata) {
    // Each pair's two labels are emptied, and the second one's tag is emptied too.
    for (auto* labels : {&metadata.lblTxtCreationDate, &metadata.lblTxtLastSaveDate}) {
        (*labels)[0]->clear();
        (*labels)[1]->clear();
        SetTag((*labels)[1], QString());
    }
}

// A local code locks the general section, as when a story holding one is read; with no section
// filled the story starts in the family the configuration shows first.
void FollowClassificationFamily(MetadataControls& metadata) {
    // Either local code makes the general section read-only. The family is general when a general
    // section is filled, local when a local section or code is filled, and otherwise whatever the
    // configuration shows first.
    const bool localCode = !metadata.txtCodeLocal1->text().isEmpty() || !metadata.txtCodeLocal2->text().isEmpty();
    metadata.txtSectionGeneral->setReadOnly(localCode);
    if (!metadata.txtSectionGeneral->text().isEmpty())
        gClassificationIsGeneral = true;
    else if (!metadata.txtSectionLocal->text().isEmpty() || localCode)
        gClassificationIsGeneral = false;
    else
        gClassificationIsGeneral = ConfiguredClassificationIsGeneral();
}

}  // namespace

// The order matters: FollowClassificationFamily must read the fields only after they are kept or
// cleared.
void ResetMetadataForNewStory(bool keep) {
    MetadataControls& metadata = MetadataUi();
    if (keep)
        KeepOneClassificationFamily(metadata);
    else
        ClearMetadata(metadata);
    FollowClassificationFamily(metadata);
    ClearDates(metadata);
}

void ResetSignature() {
    MetadataControls& metadata = MetadataUi();
    for (QPushButton* button : metadata.cmdSignature) {
        button->setChecked(false);
        // The tooltip background is the "off" look that SetSignatureKind uses.
        SetBackColor(*button, SystemColorValue(kSystemTooltipBackground));
    }
    QLineEdit& signature = *metadata.txtSignature;
    signature.clear();
    // Emptied, disabled and not read-only, on the margin colour.
    signature.setEnabled(false);
    signature.setReadOnly(false);
    SetBackColor(signature, gBackgroundColorMargin);
}

void ShowAuthor() {
    MetadataControls& metadata = MetadataUi();
    metadata.lblTxtAuthor->setText(gAuthor);
    metadata.lblTxtEmail->setText(gEmail);
    metadata.lblTxtGroup->setText(gGroup);
    metadata.lblTxtInitials->setText(gInitials);
}
}  // namespace qb
