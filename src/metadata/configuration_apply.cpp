/*
 * Puts the loaded configuration onto the metadata panel: field captions, visibility and marks, the
 * keywords, taxonomy and publications trees, and the story type, status and genre lists. Each
 * public entry point returns at once when there are no window controls. Fields go through a table
 * with one entry per MetadataField naming the controls each setting touches. The trees are rebuilt
 * by renewing the node at each index with RenewedChild, placing it with PlaceChild and trimming
 * leftovers with TrimChildren, so a reload reuses nodes rather than clearing the tree. List
 * refills run with signals blocked, so filling is never taken for a choice.
 */
#include "metadata/configuration_apply.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVarLengthArray>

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

#include <vector>

namespace qb {

namespace {

// ---- Metadata fields -----------------------------------------------------------------------

using ControlOf = QWidget* (*)(MetadataControls&);
// A lambda without captures converts to a function pointer, so the table, built once, holds
// accessors and reads the current panel's widgets each time it is applied.
#define CONTROL(member) [](MetadataControls& m) -> QWidget* { return m.member; }

// Kept leaves the caption's colour alone; General and Local take the publications tree's colours.
enum class CaptionColour { Kept, General, Local };

// What one field's element does to the panel, in the order of MetadataField.
struct FieldControls {
    // All take the field's Name; the first is also the one coloured and the one a cold-story Name
    // goes to.
    std::vector<ControlOf> captions;  // the first is the caption label
    // Hidden when the field is not visible; an empty list leaves visibility alone altogether.
    std::vector<ControlOf> hiddenByVisible;
    bool showBranch = false;          // Visible other than "false" shows the field again
    // Its tag gets the invisible mark while the field is hidden, and is cleared when it is shown
    // again.
    ControlOf hidingMarkOn = nullptr;
    bool joinedMark = false;          // the hiding mark joins what the tag holds
    // Its tag gets the mandatory mark when the field is mandatory; nothing here clears it.
    ControlOf mandatoryOn = nullptr;
    // Enabled or disabled as the field's element says.
    ControlOf enabledOn = nullptr;
    CaptionColour colour = CaptionColour::Kept;
    const QString* identity = nullptr;  // the identity value the value label shows
    // The label that shows *identity.
    ControlOf identityLabel = nullptr;
    bool captionOnlyWhenNamed = false;  // an empty Name keeps the caption
    bool calendarTooltip = false;       // ButtonName is the tooltip of both calendar buttons
};

const std::vector<FieldControls>& FieldControlTable() {
    // Eighteen entries, indexed by field number in ApplyMetadataFieldsConfiguration: their order
    // and count must follow MetadataField up to kMetadataFieldCount. The Initials entry also
    // captions the second signature button.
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
    // A field without such a control gives nullptr.
    return control != nullptr ? control(metadata) : nullptr;
}

void ApplyFieldCaptions(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    // The cold-story check box keeps its designed caption for an empty Name; other captions take
    // the Name even when it is empty.
    if (field.captionOnlyWhenNamed) {
        if (!entry.name.isEmpty()) SetCaption(Control(metadata, field.captions.front()), entry.name);
    } else {
        for (ControlOf caption : field.captions) SetCaption(Control(metadata, caption), entry.name);
    }
    // The identity label shows the program's value, such as gAuthor, not anything from the
    // element.
    if (field.identity != nullptr) SetCaption(Control(metadata, field.identityLabel), *field.identity);
}

void ApplyFieldVisibility(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    // Fields with no such controls, the publication, classification, section and code fields, are
    // never shown or hidden here.
    if (field.hiddenByVisible.empty()) return;
    if (entry.hidden) {
        for (ControlOf control : field.hiddenByVisible) SetShown(Control(metadata, control), false);
        // A joined mark keeps what the tag already holds and adds the mark; otherwise the mark
        // replaces it.
        if (QWidget* marked = Control(metadata, field.hidingMarkOn))
            SetTag(marked, field.joinedMark ? JoinInvisibleMark(Tag(marked)) : kInvisibleMark);
    } else if (field.showBranch) {
        // Fields without showBranch (creation and last-save dates, author, initials) are only ever
        // hidden here, never shown.
        for (ControlOf control : field.hiddenByVisible) SetShown(Control(metadata, control), true);
        // Clears the whole tag, including whatever a joined mark was added to.
        SetTag(Control(metadata, field.hidingMarkOn), QString());
    }
}

void ApplyField(MetadataControls& metadata, const FieldControls& field, const MetadataFieldEntry& entry) {
    ApplyFieldCaptions(metadata, field, entry);
    ApplyFieldVisibility(metadata, field, entry);
    // The mandatory mark replaces the control's whole tag.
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
    // The colour is a stored number that ColorFromValue turns into a QColor.
    const qint32 colour =
        field.colour == CaptionColour::General ? gClassificationColorGeneral : gClassificationColorLocal;
    SetForeColor(Control(metadata, field.captions.front()), ColorFromValue(colour));
}

// ---- Trees -----------------------------------------------------------------------------------

const QString kKeywordsRootKey = QStringLiteral("K");
// Topic keys grow from this one: the third topic under the first is "T0/0/2". Keyword keys are "K"
// and the category number, such as "K3".
const QString kTaxonomyRootKey = QStringLiteral("T0");

QIcon TreePicture(int picture) {
    return MetadataUi().ImageListTrees.Image(picture);
}

// A renewed node keeps its picture, and the picture number names the icon.
void SetPicture(QTreeWidgetItem* node, int picture) {
    // An unchanged picture costs neither an image-list lookup nor a setIcon, which matters on
    // renewed nodes.
    if (NodeImage(node) == picture) return;
    SetNodeImage(node, picture);
    node->setIcon(0, TreePicture(picture));
}

QTreeWidgetItem* NewPicturedNode(const QString& key, const QString& text, int picture) {
    QTreeWidgetItem* node = NewNode(key, text);
    SetPicture(node, picture);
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
    // Without a root already there and without a root name, no root is made and no category is
    // added.
    if (QTreeWidgetItem* existing = FindNode(tree, kKeywordsRootKey)) return existing;
    if (gKeywordsConfiguration.rootName.isEmpty()) return nullptr;
    QTreeWidgetItem* node =
        AddPicturedNode(tree, nullptr, kKeywordsRootKey, gKeywordsConfiguration.rootName, kPictureKeywordsRoot);
    node->setExpanded(true);
    return node;
}

void AddKeywordCategory(QTreeWidget* tree, QTreeWidgetItem* keywordsRoot, const KeywordCategoryEntry& category) {
    const QString key = kKeywordsRootKey + QString::number(category.n);
    // A category whose key is already in the tree is left as it is, not renamed, so a reload adds
    // only new ones.
    if (keywordsRoot == nullptr || FindNode(tree, key) != nullptr) return;
    QTreeWidgetItem* node = AddPicturedNode(tree, keywordsRoot, key, category.name, kPictureKeywordCategory);
    SetNodeTag(node, QString::number(category.n));
    node->setExpanded(true);
    if (category.mandatory) AppendMandatoryMark(node);
}

// A prefix and a number, written in place: tens of thousands of keys per load, most of them the
// same as the renewed node's.
class NumberedKey {
public:
    // Digits come lowest first into the buffer and are appended in reverse: prefix "T0/" and 12
    // give "T0/12". Twenty slots hold the nineteen digits of the largest 64-bit count.
    NumberedKey(QStringView prefix, qsizetype number) {
        char16_t digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number > 0);
        key_.reserve(prefix.size() + count);
        key_.append(prefix.data(), prefix.size());
        while (count > 0) key_.append(QChar(digits[--count]));
    }
    // The view over the letter is used only during the delegated constructor, which copies it into
    // key_.
    NumberedKey(QChar letter, int number) : NumberedKey(QStringView(&letter, 1), number) {}
    // The view points into key_, so it must not outlive the key; the calls here use it within one
    // expression.
    operator QStringView() const { return QStringView(key_.constData(), key_.size()); }

private:
    // Keys up to 32 characters stay on the stack.
    QVarLengthArray<QChar, 32> key_;
};

// The children of parentNode from first on become the topics, renewed where they stand or made
// apart and put in place with all they hold.
void AddTopics(QTreeWidgetItem* parentNode, const QList<ConfiguredTopic>& topics, int first) {
    // Keys use the topic's place in the list, not its index among the children: with first 4, the
    // topic at place 0 sits at index 4 and its key ends in "/0".
    const QString prefix = NodeKey(parentNode) + u'/';
    for (qsizetype place = 0; place < topics.size(); ++place) {
        const ConfiguredTopic& topic = topics.at(place);
        const int index = first + static_cast<int>(place);
        QTreeWidgetItem* node = RenewedChild(parentNode, index, NumberedKey(prefix, place), topic.caption);
        SetPicture(node, topic.hasSubTopics ? kPictureTopicWithSubTopics : kPictureTopic);
        SetNodeTag(node, topic.formalName);
        node->setCheckState(0, Qt::Unchecked);
        // A topic without subtopics recurses with an empty list, which trims any children its
        // renewed node had.
        AddTopics(node, topic.hasSubTopics ? topic.subTopics : QList<ConfiguredTopic>(), 0);
        // The node is placed only after its whole subtree is filled.
        PlaceChild(parentNode, index, node);
    }
    // Children after the last topic, left from an earlier build, are removed.
    TrimChildren(parentNode, first + static_cast<int>(topics.size()));
}

int DepthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    // A top-level node has no parent here and depth 0.
    for (; node->parent() != nullptr; node = node->parent()) ++depth;
    return depth;
}

// Builds the publications tree level by level from the table, renewing the nodes of the last
// build where they stand: a reload that changes little then frees and makes little.
class PublicationsBuilder {
public:
    PublicationsBuilder(QTreeWidget* tree, bool showAll) : tree_(tree), showAll_(showAll) {
        general_ = QBrush(ColorFromValue(gClassificationColorGeneral));
        local_ = QBrush(ColorFromValue(gClassificationColorLocal));
    }

    void Build(const QList<PublicationsNode>& publications) {
        QTreeWidgetItem* root = tree_->invisibleRootItem();
        // Fill returns how many publications were kept; old top-level nodes beyond that are
        // trimmed and each kept one expanded.
        const int count = Fill(root, publications, Level::Publication, false);
        TrimChildren(root, count);
        for (int i = 0; i < count; ++i) root->child(i)->setExpanded(true);
    }

private:
    enum Level { Publication, Classification, Section, SubSection };
    // Key letters and pictures by level. With counts_ running over the whole build, keys are
    // unique per level: the second kept classification anywhere in the table is "C2".
    static constexpr char16_t kLetters[] = {u'P', u'C', u'S', u'T'};
    static constexpr int kPictures[] = {kPicturePublication, kPictureClassification, kPictureSection,
                                        kPictureSubSection};

    // A skipped entry takes its whole subtree with it, as Fill never descends into it.
    bool Skipped(const PublicationsNode& entry) const { return !entry.preferred && !showAll_; }

    // The entries that are kept, as the first children of parent; how many there are. Below a
    // publication a node takes its classification's colour.
    int Fill(QTreeWidgetItem* parent, const QList<PublicationsNode>& entries, int level, bool local) {
        int index = 0;
        for (const PublicationsNode& entry : entries) {
            if (Skipped(entry)) continue;
            QTreeWidgetItem* node =
                RenewedChild(parent, index, NumberedKey(QChar(kLetters[level]), ++counts_[level]), entry.name);
            SetPicture(node, kPictures[level]);
            SetNodeTag(node, entry.tag);
            // Only a classification tagged "CL" is local; its sections and subsections inherit the
            // choice, and publications pass false down.
            const bool localHere = level == Level::Classification ? entry.tag == u"CL" : local;
            if (level == Level::Publication)
                node->setData(0, Qt::ForegroundRole, QVariant());  // the tree's own colour
            else
                SetNodeForeground(node, localHere ? local_ : general_);
            // Subsections are the last level: any children a renewed subsection node had are
            // trimmed.
            if (level < Level::SubSection) TrimChildren(node, Fill(node, entry.children, level + 1, localHere));
            else TrimChildren(node, 0);
            PlaceChild(parent, index++, node);
        }
        return index;
    }

    QTreeWidget* tree_;
    bool showAll_;
    QBrush general_;  // made once: a brush from a colour for each of thousands of nodes is not free
    QBrush local_;
    // Per-level counters; the first kept entry of a level gets number 1.
    std::array<int, 4> counts_{};
};

// ---- Lists -----------------------------------------------------------------------------------

void ApplyChoiceList(QLabel* label, QComboBox* list, const ChoiceListEntries& entries) {
    // Selecting the default is no user's choice: the list's handlers stay quiet.
    const QSignalBlocker quiet(list);
    // The list is emptied even when its element is missing, and the label is then left as it was.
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
    // Hidden, the list's tag gets the invisible mark joined to what it holds; shown, the tag is
    // cleared.
    SetTag(names, field.shown ? QString() : JoinInvisibleMark(Tag(names)));
    if (field.widthTwips) SetWidthTwips(names, *field.widthTwips);
    if (field.mandatory) SetTag(label, kMandatoryMark);
}

}  // namespace

void ApplyMetadataFieldsConfiguration() {
    if (!HasWindowControls()) return;
    MetadataControls& metadata = MetadataUi();
    const std::vector<FieldControls>& table = FieldControlTable();
    // The index reads both gMetadataFields and the table, which share MetadataField's order.
    for (int field = 0; field < kMetadataFieldCount; ++field) {
        if (gMetadataFields[field].present) ApplyField(metadata, table[field], gMetadataFields[field]);
        ColourCaption(metadata, table[field]);
    }
}

void ApplyKeywordsConfiguration() {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treeKeywords;
    if (tree == nullptr) return;
    // Nothing is removed here: categories dropped from the configuration stay in the tree.
    QTreeWidgetItem* keywordsRoot = KeywordsRoot(tree);
    for (const KeywordCategoryEntry& category : gKeywordsConfiguration.categories)
        AddKeywordCategory(tree, keywordsRoot, category);
}

void ApplyTaxonomyConfiguration() {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treeTaxonomy;
    if (tree == nullptr) return;
    ForgetViewState(*tree);
    QTreeWidgetItem* top = tree->invisibleRootItem();
    const TaxonomyEntries& taxonomy = gTaxonomyConfiguration;
    // Hidden: the tree is emptied and marked invisible, and the mandatory mark is not set.
    if (!gTaxonomyVisible) {
        TrimChildren(top, 0);
        SetTag(tree, kInvisibleMark);
        return;
    }
    SetTag(tree, taxonomy.mandatory ? kMandatoryMark : QString());
    // Without a name the tree is emptied but keeps its mandatory mark or empty tag.
    if (taxonomy.name.isEmpty()) {
        TrimChildren(top, 0);
        return;
    }

    // The root is renewed at index 0 and filled before it is placed; TrimChildren then drops any
    // other top-level node.
    QTreeWidgetItem* taxonomyRoot = RenewedChild(top, 0, kTaxonomyRootKey, taxonomy.name);
    SetPicture(taxonomyRoot, kPictureTaxonomyRoot);
    taxonomyRoot->setCheckState(0, Qt::Unchecked);
    AddTopics(taxonomyRoot, taxonomy.topics, 0);
    if (taxonomy.mandatory) AppendMandatoryMark(taxonomyRoot);
    PlaceChild(top, 0, taxonomyRoot);
    TrimChildren(top, 1);
    taxonomyRoot->setExpanded(true);
}

void LoadTaxonomyTopics(const XmlNode& parentElement, const QString& parentKey) {
    if (!HasWindowControls()) return;
    QTreeWidgetItem* parentNode = FindNode(MetadataUi().treeTaxonomy, parentKey);
    if (parentNode == nullptr) return;
    // New topics are appended after the node's present children and read one level below the node:
    // for "T0/3", at depth 2.
    AddTopics(parentNode, ReadTaxonomyTopics(parentElement, DepthOf(parentNode) + 1), parentNode->childCount());
}

void BuildPublicationsTree(const QList<PublicationsNode>& publications, bool showAll) {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = MetadataUi().treePublications;
    ForgetViewState(*tree);
    // Thousands of nodes: draw once at the end.
    tree->setUpdatesEnabled(false);
    PublicationsBuilder(tree, showAll).Build(publications);
    tree->setUpdatesEnabled(true);
}

void ApplyPublicationsConfiguration() {
    if (!HasWindowControls()) return;
    // Only preferred entries are built here; the two display menu items appear only when
    // gPublicationsNotPreferredSeen is set.
    BuildPublicationsTree(gPublications, /*showAll*/ false);
    SetShown(MenusUi().mnuDisplayMetadataPreferred, gPublicationsNotPreferredSeen);
    SetShown(MenusUi().mnuDisplayMetadataFull, gPublicationsNotPreferredSeen);
}

void EmptyPublicationsTree() {
    if (!HasWindowControls() || MetadataUi().treePublications == nullptr) return;
    // Removes every node; the next build makes them all anew.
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
        // Each item carries the type's parts as its data, for the click handler to read.
        SetItemData(names, names->count() - 1, type.parts);
    }
    // The first type is selected when there is one; an empty configuration leaves nothing
    // selected.
    if (!gStoryTypes.isEmpty()) names->setCurrentIndex(0);
}

void ApplyStatusConfiguration() {
    if (!HasWindowControls()) return;
    // Status and genre share ApplyChoiceList, differing only in their controls and entries.
    ApplyChoiceList(MetadataUi().lblStatus, MetadataUi().lstStatus, gStatusChoices);
}

void ApplyGenreConfiguration() {
    if (!HasWindowControls()) return;
    ApplyChoiceList(MetadataUi().lblGenre, MetadataUi().lstGenre, gGenreChoices);
}

void ApplySignatureConfiguration() {
    const SignatureEntry& signature = gStorySection.signature;
    // Nothing changes when the signature element is absent.
    if (!signature.present || !HasWindowControls()) return;
    MetadataControls& metadata = MetadataUi();
    // An empty Name keeps the first button's caption; the second takes the Initials field's Name
    // through the field table.
    if (!signature.name.isEmpty()) SetCaption(metadata.cmdSignature[0], signature.name);
    for (QWidget* control : {static_cast<QWidget*>(metadata.cmdSignature[0]),
                             static_cast<QWidget*>(metadata.cmdSignature[1]),
                             static_cast<QWidget*>(metadata.txtSignature)})
        SetShown(control, signature.shown);
    // Hidden, the text box's tag holds the invisible mark alone; shown, it is cleared.
    SetTag(metadata.txtSignature, signature.shown ? QString() : kInvisibleMark);
}

}  // namespace qb
