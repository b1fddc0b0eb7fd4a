#include "metadata/configuration_apply.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/config_forms.h"
#include "core/config_keywords.h"
#include "core/config_publications.h"
#include "core/config_marks.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "core/window_controls.h"
#include "metadata/metadata_controls.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/up_down.h"
#include "platform/colors/system_colors.h"
#include "settings/preferences.h"

#include <QCheckBox>

#include <cstdio>
#include <vector>

namespace qb {

namespace {

// ---- Metadata fields -----------------------------------------------------------------------

using ControlOf = QWidget* (*)(MetadataControls&);
#define CONTROL(member) [](MetadataControls& m) -> QWidget* { return m.member; }

enum class CaptionColour { Kept, General, Local };

// What one field's element does to the panel, in the order of MetadataField.
struct FieldControls {
    std::vector<ControlOf> captions;  // the first is the caption label
    std::vector<ControlOf> hiddenByVisible;
    bool showBranch = false;          // Visible other than "false" shows the field again
    ControlOf hidingMarkOn = nullptr;
    bool joinedMark = false;          // the hiding mark joins what the tag holds
    ControlOf mandatoryOn = nullptr;
    ControlOf enabledOn = nullptr;
    CaptionColour colour = CaptionColour::Kept;
    const QString* identity = nullptr;  // the identity value the value label shows
    ControlOf identityLabel = nullptr;
    bool captionOnlyWhenNamed = false;  // an empty Name keeps the caption
    bool calendarTooltip = false;       // ButtonName is the tooltip of both calendar buttons
};

const std::vector<FieldControls>& FieldControlTable() {
    static const std::vector<FieldControls> table = {
        {.captions = {CONTROL(lblCreationDate)},
         .hiddenByVisible = {CONTROL(lblCreationDate), CONTROL(lblTxtCreationDate[0])}},
        {.captions = {CONTROL(lblLastSaveDate)},
         .hiddenByVisible = {CONTROL(lblLastSaveDate), CONTROL(lblTxtLastSaveDate[0])}},
        {.captions = {CONTROL(lblAuthor)}, .hiddenByVisible = {CONTROL(lblAuthor), CONTROL(lblTxtAuthor)},
         .mandatoryOn = CONTROL(lblAuthor), .identity = &gAuthor, .identityLabel = CONTROL(lblTxtAuthor)},
        {.captions = {CONTROL(lblEmail)}, .hiddenByVisible = {CONTROL(lblEmail), CONTROL(lblTxtEmail)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblTxtEmail), .joinedMark = true,
         .mandatoryOn = CONTROL(lblEmail), .identity = &gEmail, .identityLabel = CONTROL(lblTxtEmail)},
        {.captions = {CONTROL(lblGroup)}, .hiddenByVisible = {CONTROL(lblGroup), CONTROL(lblTxtGroup)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblTxtGroup), .joinedMark = true,
         .mandatoryOn = CONTROL(lblGroup), .identity = &gGroup, .identityLabel = CONTROL(lblTxtGroup)},
        {.captions = {CONTROL(lblInitials), CONTROL(cmdSignature[1])},
         .hiddenByVisible = {CONTROL(lblInitials), CONTROL(lblTxtInitials)}, .mandatoryOn = CONTROL(lblInitials),
         .identity = &gInitials, .identityLabel = CONTROL(lblTxtInitials)},
        {.captions = {CONTROL(lblPublicationDate)},
         .hiddenByVisible = {CONTROL(lblPublicationDate), CONTROL(txtPublicationDate), CONTROL(cmdDate),
                             CONTROL(udDate)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblPublicationDate), .mandatoryOn = CONTROL(txtPublicationDate),
         .calendarTooltip = true},
        {.captions = {CONTROL(lblPublicationNumber)},
         .hiddenByVisible = {CONTROL(lblPublicationNumber), CONTROL(txtPublicationNumber), CONTROL(udNumber)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblPublicationNumber),
         .mandatoryOn = CONTROL(txtPublicationNumber)},
        {.captions = {CONTROL(chkColdStory)}, .hiddenByVisible = {CONTROL(chkColdStory)}, .showBranch = true,
         .hidingMarkOn = CONTROL(chkColdStory), .captionOnlyWhenNamed = true},
        {.captions = {CONTROL(lblEventDate)},
         .hiddenByVisible = {CONTROL(lblEventDate), CONTROL(txtEventDate), CONTROL(cmdEventDate),
                             CONTROL(udEventDate)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblEventDate), .mandatoryOn = CONTROL(txtEventDate)},
        {.captions = {CONTROL(lblPublication)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblPublication),
         .enabledOn = CONTROL(txtPublication)},
        {.captions = {CONTROL(lblClassification)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblClassification),
         .enabledOn = CONTROL(txtClassification)},
        {.captions = {CONTROL(lblSectionGeneral)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblSectionGeneral),
         .enabledOn = CONTROL(txtSectionGeneral), .colour = CaptionColour::General},
        {.captions = {CONTROL(lblSubSectionGeneral)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblSubSectionGeneral),
         .enabledOn = CONTROL(txtSubSectionGeneral), .colour = CaptionColour::General},
        {.captions = {CONTROL(lblSectionLocal)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblSectionLocal),
         .enabledOn = CONTROL(txtSectionLocal), .colour = CaptionColour::Local},
        {.captions = {CONTROL(lblSubSectionLocal)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblSubSectionLocal),
         .enabledOn = CONTROL(txtSubSectionLocal), .colour = CaptionColour::Local},
        {.captions = {CONTROL(lblCodeLocal1)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblCodeLocal1),
         .enabledOn = CONTROL(txtCodeLocal1), .colour = CaptionColour::Local},
        {.captions = {CONTROL(lblCodeLocal2)}, .hiddenByVisible = {}, .mandatoryOn = CONTROL(lblCodeLocal2),
         .enabledOn = CONTROL(txtCodeLocal2), .colour = CaptionColour::Local},
    };
    return table;
}

#undef CONTROL

QWidget* Control(MetadataControls& metadata, ControlOf control) {
    return control != nullptr ? control(metadata) : nullptr;
}

void ApplyFieldCaptions(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    if (field.captionOnlyWhenNamed) {
        if (!entry.name.isEmpty()) SetCaption(Control(metadata, field.captions.front()), entry.name);
    } else {
        for (ControlOf caption : field.captions) SetCaption(Control(metadata, caption), entry.name);
    }
    if (field.identity != nullptr) SetCaption(Control(metadata, field.identityLabel), *field.identity);
}

void ApplyFieldVisibility(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    if (field.hiddenByVisible.empty()) return;
    if (entry.hidden) {
        for (ControlOf control : field.hiddenByVisible) SetShown(Control(metadata, control), false);
        if (QWidget* marked = Control(metadata, field.hidingMarkOn))
            SetTag(marked, field.joinedMark ? JoinInvisibleMark(Tag(marked)) : kInvisibleMark);
    } else if (field.showBranch) {
        for (ControlOf control : field.hiddenByVisible) SetShown(Control(metadata, control), true);
        SetTag(Control(metadata, field.hidingMarkOn), QString());
    }
}

void ApplyField(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    ApplyFieldCaptions(metadata, field, entry);
    ApplyFieldVisibility(metadata, field, entry);
    if (field.mandatoryOn != nullptr && entry.mandatory) SetTag(Control(metadata, field.mandatoryOn), kMandatoryMark);
    if (field.enabledOn != nullptr) SetEnabledState(Control(metadata, field.enabledOn), entry.enabled);
    // The calendar buttons of both dates share the publication date's tooltip.
    if (field.calendarTooltip && !entry.buttonName.isEmpty()) {
        SetToolTipText(metadata.cmdDate, entry.buttonName);
        SetToolTipText(metadata.cmdEventDate, entry.buttonName);
    }
}

// The section and code captions take the colours in which the publications tree shows general
// and local classifications, whether or not their elements are present.
void ColourCaption(MetadataControls& metadata, const FieldControls& field) {
    if (field.colour == CaptionColour::Kept) return;
    const qint32 colour =
        field.colour == CaptionColour::General ? gClassificationColorGeneral : gClassificationColorLocal;
    SetForeColor(Control(metadata, field.captions.front()), ColorFromValue(colour));
}

// ---- Trees -----------------------------------------------------------------------------------

const QString kKeywordsRootKey = QStringLiteral("K");
const QString kTaxonomyRootKey = QStringLiteral("T0");

QIcon TreePicture(int picture) {
    return MetadataUi().ImageListTrees.Image(picture);
}

QTreeWidgetItem* NewPicturedNode(const QString& key, const QString& text, int picture) {
    QTreeWidgetItem* node = NewNode(key, text);
    SetNodeImage(node, picture);
    node->setIcon(0, TreePicture(picture));
    return node;
}

QTreeWidgetItem* AddPicturedNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key,
                                 const QString& text, int picture) {
    QTreeWidgetItem* node = NewPicturedNode(key, text, picture);
    AttachNode(tree, parent, node);
    return node;
}

void AppendMandatoryMark(QTreeWidgetItem* node) {
    node->setText(0, node->text(0) + kMandatoryCaptionMark);
}

// The root is added once: a reload keeps the one already there with the story's keywords.
QTreeWidgetItem* KeywordsRoot(QTreeWidget* tree) {
    if (QTreeWidgetItem* existing = FindNode(tree, kKeywordsRootKey)) return existing;
    if (gKeywordsConfiguration.rootName.isEmpty()) return nullptr;
    QTreeWidgetItem* node =
        AddPicturedNode(tree, nullptr, kKeywordsRootKey, gKeywordsConfiguration.rootName, kPictureKeywordsRoot);
    node->setExpanded(true);
    return node;
}

void AddKeywordCategory(QTreeWidget* tree, QTreeWidgetItem* keywordsRoot, const KeywordCategoryEntry& category) {
    const QString key = kKeywordsRootKey + QString::number(category.n);
    if (keywordsRoot == nullptr || FindNode(tree, key) != nullptr) return;
    QTreeWidgetItem* node = AddPicturedNode(tree, keywordsRoot, key, category.name, kPictureKeywordCategory);
    SetNodeTag(node, QString::number(category.n));
    node->setExpanded(true);
    if (category.mandatory) AppendMandatoryMark(node);
}

// Topics are made apart and given their place at once: below a root that is not in the tree
// yet, the whole taxonomy reaches the tree in one insertion.
void AddTopics(QTreeWidgetItem* parentNode, const QList<ConfiguredTopic>& topics) {
    const QString parentKey = NodeKey(parentNode);
    for (qsizetype place = 0; place < topics.size(); ++place) {
        const ConfiguredTopic& topic = topics.at(place);
        QTreeWidgetItem* node =
            NewPicturedNode(parentKey + u'/' + QString::number(place), topic.caption, kPictureTopic);
        SetNodeTag(node, topic.formalName);
        node->setCheckState(0, Qt::Unchecked);
        parentNode->addChild(node);
        if (topic.hasSubTopics) {
            SetNodeImage(node, kPictureTopicWithSubTopics);
            node->setIcon(0, TreePicture(kPictureTopicWithSubTopics));
            AddTopics(node, topic.subTopics);
        }
    }
}

// The letter and the number, written into one string: tens of thousands of keys per load.
QString NumberedKey(QChar letter, int number) {
    char digits[12];
    const int count = std::snprintf(digits, sizeof digits, "%d", number);
    QString key(1 + count, letter);
    for (int i = 0; i < count; ++i) key[1 + i] = QLatin1Char(digits[i]);
    return key;
}

int DepthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    for (; node->parent() != nullptr; node = node->parent()) ++depth;
    return depth;
}

// Builds the publications tree level by level from the table.
class PublicationsBuilder {
public:
    PublicationsBuilder(QTreeWidget* tree, bool showAll) : tree_(tree), showAll_(showAll) {
        general_ = QBrush(ColorFromValue(gClassificationColorGeneral));
        local_ = QBrush(ColorFromValue(gClassificationColorLocal));
    }

    void Build(const QList<PublicationsNode>& publications) {
        for (const PublicationsNode& publication : publications) {
            if (Skipped(publication)) continue;
            // Each publication is built whole, then put into the tree in one insertion.
            QTreeWidgetItem* node = Add(nullptr, u'P', ++counts_[0], publication, kPicturePublication);
            for (const PublicationsNode& classification : publication.children) {
                if (Skipped(classification)) continue;
                const bool local = classification.tag == u"CL";
                QTreeWidgetItem* classificationNode =
                    Add(node, u'C', ++counts_[1], classification, kPictureClassification, local);
                AddSections(classificationNode, classification, local);
            }
            AttachNode(tree_, nullptr, node);
            node->setExpanded(true);
        }
    }

private:
    bool Skipped(const PublicationsNode& entry) const { return !entry.preferred && !showAll_; }

    void AddSections(QTreeWidgetItem* parent, const PublicationsNode& classification, bool local) {
        for (const PublicationsNode& section : classification.children) {
            if (Skipped(section)) continue;
            QTreeWidgetItem* sectionNode = Add(parent, u'S', ++counts_[2], section, kPictureSection, local);
            for (const PublicationsNode& subSection : section.children) {
                if (Skipped(subSection)) continue;
                Add(sectionNode, u'T', ++counts_[3], subSection, kPictureSubSection, local);
            }
        }
    }

    // A node under parent (which is not in the tree yet), or a publication to be attached;
    // below a publication the node takes its classification's colour.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, QChar letter, int number, const PublicationsNode& entry,
                         int picture, std::optional<bool> local = std::nullopt) {
        QTreeWidgetItem* node = NewNode(NumberedKey(letter, number), entry.name);
        SetNodeImage(node, picture);
        node->setIcon(0, TreePicture(picture));
        if (parent != nullptr) parent->addChild(node);
        SetNodeTag(node, entry.tag);
        if (local) node->setForeground(0, *local ? local_ : general_);
        return node;
    }

    QTreeWidget* tree_;
    bool showAll_;
    QBrush general_;  // made once: a brush from a colour for each of thousands of nodes is not free
    QBrush local_;
    std::array<int, 4> counts_{};
};

// ---- Lists -----------------------------------------------------------------------------------

void ApplyChoiceList(QLabel* label, QComboBox* list, const ChoiceListEntries& entries) {
    // Selecting the default is no user's choice: the list's handlers stay quiet.
    const QSignalBlocker quiet(list);
    if (list != nullptr) list->clear();
    if (!entries.present) return;
    SetCaption(label, entries.caption);
    SetShown(label, entries.shown);
    SetShown(list, entries.shown);
    if (entries.widthTwips) SetWidthTwips(list, *entries.widthTwips);
    if (list == nullptr) return;
    list->addItems(entries.names);
    // A drop-down list selects its first item by itself: without a default nothing is selected.
    list->setCurrentIndex(entries.defaultEntry);
}

void ApplyStoryTypesField(QLabel* label, QComboBox* names, const StoryTypesField& field) {
    SetCaption(label, field.caption);
    SetShown(label, field.shown);
    SetShown(names, field.shown);
    SetTag(names, field.shown ? QString() : JoinInvisibleMark(Tag(names)));
    if (field.widthTwips) SetWidthTwips(names, *field.widthTwips);
    if (field.mandatory) SetTag(label, kMandatoryMark);
}

}  // namespace

void ApplyMetadataFieldsConfiguration() {
    if (!HasWindowControls()) return;
    MetadataControls& metadata = MetadataUi();
    const std::vector<FieldControls>& table = FieldControlTable();
    for (int field = 0; field < kMetadataFieldCount; ++field) {
        if (gMetadataFields[field].present) ApplyField(metadata, table[field], gMetadataFields[field]);
        ColourCaption(metadata, table[field]);
    }
}

void ApplyKeywordsConfiguration() {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treeKeywords;
    if (tree == nullptr) return;
    QTreeWidgetItem* keywordsRoot = KeywordsRoot(tree);
    for (const KeywordCategoryEntry& category : gKeywordsConfiguration.categories)
        AddKeywordCategory(tree, keywordsRoot, category);
}

void ApplyTaxonomyConfiguration() {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treeTaxonomy;
    if (tree == nullptr) return;
    tree->clear();
    if (!gTaxonomyVisible) {
        SetTag(tree, kInvisibleMark);
        return;
    }
    const TaxonomyEntries& taxonomy = gTaxonomyConfiguration;
    SetTag(tree, taxonomy.mandatory ? kMandatoryMark : QString());
    if (taxonomy.name.isEmpty()) return;

    QTreeWidgetItem* taxonomyRoot = NewPicturedNode(kTaxonomyRootKey, taxonomy.name, kPictureTaxonomyRoot);
    taxonomyRoot->setCheckState(0, Qt::Unchecked);
    AddTopics(taxonomyRoot, taxonomy.topics);
    if (taxonomy.mandatory) AppendMandatoryMark(taxonomyRoot);
    AttachNode(tree, nullptr, taxonomyRoot);
    taxonomyRoot->setExpanded(true);
}

void LoadTaxonomyTopics(const XmlNode& parentElement, const QString& parentKey) {
    if (!HasWindowControls()) return;
    QTreeWidgetItem* parentNode = FindNode(MetadataUi().treeTaxonomy, parentKey);
    if (parentNode == nullptr) return;
    AddTopics(parentNode, ReadTaxonomyTopics(parentElement, DepthOf(parentNode) + 1));
}

void BuildPublicationsTree(const QList<PublicationsNode>& publications, bool showAll) {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treePublications;
    // Thousands of nodes: draw once at the end.
    tree->setUpdatesEnabled(false);
    PublicationsBuilder(tree, showAll).Build(publications);
    tree->setUpdatesEnabled(true);
}

void ApplyPublicationsConfiguration() {
    if (!HasWindowControls()) return;
    BuildPublicationsTree(gPublications, /*showAll*/ false);
    SetShown(MenusUi().mnuDisplayMetadataPreferred, gPublicationsNotPreferredSeen);
    SetShown(MenusUi().mnuDisplayMetadataFull, gPublicationsNotPreferredSeen);
}

void EmptyPublicationsTree() {
    if (!HasWindowControls() || MetadataUi().treePublications == nullptr) return;
    MetadataUi().treePublications->clear();
}

void ApplyStoryTypesConfiguration() {
    if (!HasWindowControls()) return;
    MetadataControls& metadata = MetadataUi();
    QComboBox* names = metadata.lstStoryTypes;
    if (names == nullptr) return;
    // The list's click handler applies a story type to the story; filling the list is no choice.
    const QSignalBlocker quiet(names);
    names->clear();
    if (gStoryTypesField.present) ApplyStoryTypesField(metadata.lblStoryTypes, names, gStoryTypesField);
    for (const StoryTypeEntry& type : gStoryTypes) {
        names->addItem(type.name);
        SetItemData(names, names->count() - 1, type.parts);
    }
    if (!gStoryTypes.isEmpty()) names->setCurrentIndex(0);
}

void ApplyStatusConfiguration() {
    if (!HasWindowControls()) return;
    ApplyChoiceList(MetadataUi().lblStatus, MetadataUi().lstStatus, gStatusChoices);
}

void ApplyGenreConfiguration() {
    if (!HasWindowControls()) return;
    ApplyChoiceList(MetadataUi().lblGenre, MetadataUi().lstGenre, gGenreChoices);
}

void ApplySignatureConfiguration() {
    const SignatureEntry& signature = gStorySection.signature;
    if (!signature.present || !HasWindowControls()) return;
    MetadataControls& metadata = MetadataUi();
    if (!signature.name.isEmpty()) SetCaption(metadata.cmdSignature[0], signature.name);
    for (QWidget* control : {static_cast<QWidget*>(metadata.cmdSignature[0]),
                             static_cast<QWidget*>(metadata.cmdSignature[1]),
                             static_cast<QWidget*>(metadata.txtSignature)})
        SetShown(control, signature.shown);
    SetTag(metadata.txtSignature, signature.shown ? QString() : kInvisibleMark);
}

}  // namespace qb
