/*
 * Reads a parsed story's Metadata element into the metadata panel, the history list and the
 * highlights of the publications and taxonomy trees. ReadStoryMetadata empties the publication
 * boxes, then, when Metadata exists, fills the captions and date stamps and the publication fields
 * and dates. While reading those fields it gathers the story's section and sub-section into a
 * Classification. It also reads the history, keywords and taxonomy terms when their globals say
 * they are visible, and selects story type, status and genre. The two highlight passes run last,
 * setting shared state that includes gClassificationIsGeneral and gStoryTypeIndex.
 */
#include "story/story_metadata_reader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

#include "core/config_keywords.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "metadata/story_dates.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_node.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "metadata/keywords.h"
#include "metadata/metadata_controls.h"
#include "metadata/publication_choice.h"
#include "settings/preferences.h"
#include "story/story_reader_controls.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The section and sub-section of the story, as the classification fields give them.
struct Classification {
    QString section;
    QString subSection;
};

// The value of a child element of Metadata, or nothing when the element is missing.
std::optional<QString> ValueOf(const XmlNode& metadata, const char* name) {
    // An element that exists with empty text gives an empty string, not nothing, so the caller
    // still overwrites its control.
    const XmlNode element = metadata.selectSingleNode(QLatin1String(name));
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

// Both highlight passes call this on nodes before marking matches, so bold and colour from an
// earlier read do not stay on unmatched nodes.
void MakePlain(QTreeWidgetItem* node) {
    SetNodeBold(node, false);
    node->setBackground(0, QColor(255, 255, 255));
}

// A missing element leaves its label as it was; the two times go into the tags of the second date
// labels, which ShowDateLabels later joins to the dates.
void ReadIdentity(MetadataControls& w, const XmlNode& metadata) {
    const std::pair<const char*, QLabel*> captions[] = {
        {"Author", w.lblTxtAuthor}, {"Group", w.lblTxtGroup}, {"Email", w.lblTxtEmail}, {"Initials", w.lblTxtInitials},
        {"CreationDate", w.lblTxtCreationDate[1]}, {"LastSaveDate", w.lblTxtLastSaveDate[1]}};
    for (const auto& [name, label] : captions) {
        if (const std::optional<QString> value = ValueOf(metadata, name))
            label->setText(*value);
    }
    if (const std::optional<QString> time = ValueOf(metadata, "CreationTime"))
        SetTag(w.lblTxtCreationDate[1], *time);
    if (const std::optional<QString> time = ValueOf(metadata, "LastSaveTime"))
        SetTag(w.lblTxtLastSaveDate[1], *time);
}

// How a publication field sets gClassificationIsGeneral: General sets it, Local and LocalCode
// clear it, None leaves it alone.
enum class Kind { None, General, Local, LocalCode };

// A text that is no date leaves the button's picture as it was.
void ShowMonthOfText(QPushButton* button, const QString& text) {
    if (const std::optional<QDate> day = ReadFieldDate(text))
        SetCalendarButtonPicture(button, day->month());
}

// Fields are read in table order, so when general and local sections are both present, the local
// ones come last: they decide gClassificationIsGeneral (false) and overwrite the story's section
// and sub-section.
void ReadPublicationFields(MetadataControls& w, const XmlNode& metadata, Classification& story) {
    struct Field {
        const char* name;
        QLineEdit* box;
        Kind kind;
        QString* classification;  // the story's section or sub-section it sets, if any
    };
    const Field fields[] = {
        {"Publication", w.txtPublication, Kind::None, nullptr},
        {"Classification", w.txtClassification, Kind::None, nullptr},
        {"SectionGeneral", w.txtSectionGeneral, Kind::General, &story.section},
        {"SubSectionGeneral", w.txtSubSectionGeneral, Kind::General, &story.subSection},
        {"SectionLocal", w.txtSectionLocal, Kind::Local, &story.section},
        {"SubSectionLocal", w.txtSubSectionLocal, Kind::Local, &story.subSection},
        {"CodeLocal1", w.txtCodeLocal1, Kind::LocalCode, nullptr},
        {"CodeLocal2", w.txtCodeLocal2, Kind::LocalCode, nullptr},
    };
    for (const Field& field : fields) {
        const std::optional<QString> value = ValueOf(metadata, field.name);
        if (!value)
            continue;
        field.box->setText(*value);
        if (field.classification != nullptr)
            *field.classification = *value;
        if (field.kind == Kind::General)
            gClassificationIsGeneral = true;
        else if (field.kind != Kind::None)
            gClassificationIsGeneral = false;
        // Any local code found locks the general section box.
        if (field.kind == Kind::LocalCode)
            w.txtSectionGeneral->setReadOnly(true);
    }
    // A PublicationDate of exactly "0" marks a cold story and leaves the date box empty; other
    // text is shown, and when it reads as a date the calendar button shows its month.
    if (const std::optional<QString> date = ValueOf(metadata, "PublicationDate")) {
        if (*date == QLatin1String("0")) {
            w.chkColdStory->setChecked(true);
        } else {
            w.chkColdStory->setChecked(false);
            w.txtPublicationDate->setText(*date);
            ShowMonthOfText(w.cmdDate, *date);
        }
    }
    if (const std::optional<QString> number = ValueOf(metadata, "PublicationNumber"))
        w.txtPublicationNumber->setText(*number);
    if (const std::optional<QString> date = ValueOf(metadata, "EventDate")) {
        w.txtEventDate->setText(*date);
        ShowMonthOfText(w.cmdEventDate, *date);
    }
}

// The first label shows the second's date text, a space, then the time held in the second's tag;
// this runs even when the stamps were missing from the file.
void ShowDateLabels(const std::array<QLabel*, 2>& labels) {
    labels[0]->setText(labels[1]->text() + QLatin1Char(' ') + Tag(labels[1]));
}

// The story's own lines replace whatever the editor held: a history never carries over from the
// story read before.
void ReadHistory(const XmlNode& root) {
    StoryControls& story = StoryUi();
    // Both lists stay parallel: entry i of lstLogsTypes is the Type of line i. Logs with empty
    // text are skipped, yet the menu and button are enabled once any Log element exists.
    story.lstLogs.clear();
    story.lstLogsTypes.clear();
    const QList<XmlNode> entries = root.selectSingleNode(QStringLiteral("Logs")).selectNodes(QStringLiteral("Log"));
    if (entries.isEmpty())
        return;
    for (const XmlNode& entry : entries) {
        const QString text = entry.text();
        if (text.isEmpty())
            continue;
        story.lstLogs.append(text);
        story.lstLogsTypes.append(entry.getAttribute(QStringLiteral("Type")));
    }
    MenusUi().mnuDisplayLogs->setEnabled(true);
    if (QAction* button = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Logs")))
        button->setEnabled(true);
}

// A whole number from a text the story holds, or nothing when the text is empty or no number.
std::optional<qint32> WholeNumber(const QString& text) {
    if (text.isEmpty() || !IsNumeric(text))
        return std::nullopt;
    return CLng(Val(text));
}

void ReadKeywords(MetadataControls& w, const XmlNode& metadata) {
    // Nodes with an empty key are deleted, walking from the end of the list; keyed nodes stay.
    const QVector<QTreeWidgetItem*> nodes = NodeList(w.treeKeywords);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (NodeKey(*it).isEmpty())
            delete *it;
    }
    const QList<XmlNode> keywords = metadata.selectNodes(QStringLiteral("Keywords/Keyword"));
    for (const XmlNode& keyword : keywords) {
        const std::optional<qint32> index = WholeNumber(keyword.getAttribute(QStringLiteral("CategoryIndex")));
        if (!index)
            continue;
        // CategoryIndex counts from 1 and tree keys from 0: an index of 3 looks for the node keyed
        // "K2", and the new keyword's tag holds 2.
        const qint32 category = CLng(Val(keyword.getAttribute(QStringLiteral("CategoryIndex"))) - 1);
        QTreeWidgetItem* parent = FindNode(w.treeKeywords, QStringLiteral("K%1").arg(category));
        if (parent == nullptr)
            continue;  // a category this configuration does not have
        QTreeWidgetItem* node = AddKeywordNode(parent, keyword.text());
        SetNodeTag(node, QString::number(category));
        node->setExpanded(true);
    }
}

void ReadTaxonomyTerms(MetadataControls& w, const XmlNode& metadata) {
    // Rebuilt from scratch; a topic without a numeric FormalItem is dropped, so each entry pairs
    // topic text with its code.
    w.lstTaxonomy.clear();
    const QList<XmlNode> topics = metadata.selectNodes(QStringLiteral("Taxonomy/Topic"));
    for (const XmlNode& topic : topics) {
        const std::optional<qint32> code = WholeNumber(topic.getAttribute(QStringLiteral("FormalItem")));
        if (!code)
            continue;
        w.lstTaxonomy.append({topic.text(), *code});
    }
}

// Only an exact text match selects; an unknown Form leaves both the selection and gStoryTypeIndex
// unchanged.
void SelectStoryType(MetadataControls& w, const XmlNode& metadata) {
    const std::optional<QString> form = ValueOf(metadata, "Form");
    if (!form)
        return;
    for (int i = 0; i < w.lstStoryTypes->count(); ++i) {
        if (w.lstStoryTypes->itemText(i) == *form) {
            w.lstStoryTypes->setCurrentIndex(i);
            gStoryTypeIndex = i;
            return;
        }
    }
}

// Selects the entry whose configured formal name the element's FormalItem gives.
void SelectByFormalName(QComboBox* list, const XmlNode& metadata, const char* element,
                        const QStringList& formalNames) {
    // List positions are taken to follow formalNames: a FormalItem found at index 2 selects entry
    // 2. An empty list, missing element, empty attribute or unknown name leaves the selection.
    if (list->count() == 0)
        return;
    const XmlNode node = metadata.selectSingleNode(QLatin1String(element));
    const QString formal = node.getAttribute(QStringLiteral("FormalItem"));
    if (node.isNull() || formal.isEmpty())
        return;
    const qsizetype index = formalNames.indexOf(formal);
    if (index >= 0)
        list->setCurrentIndex(static_cast<int>(index));
}

// With a sub-section, only a node of that name whose parent bears the section name matches; with
// only a section, a node of that name at any depth matches; with neither, nothing does.
bool MatchesClassification(const QTreeWidgetItem* node, const Classification& story) {
    if (!story.subSection.isEmpty())
        return node->parent() != nullptr && node->text(0) == story.subSection &&
               node->parent()->text(0) == story.section;
    return !story.section.isEmpty() && node->text(0) == story.section;
}

// Matching nodes become current, bold and highlighted, with their parent and further ancestors up
// to and including the nearest one tagged "P" (or the top). All their ancestors are expanded, and
// with several matches the last one stays current and in view.
void HighlightPublications(MetadataControls& w, const Classification& story) {
    QTreeWidget* tree = w.treePublications;
    tree->setEnabled(false);
    for (QTreeWidgetItem* node : NodeList(tree)) {
        MakePlain(node);
        if (!MatchesClassification(node, story)) {
            node->setExpanded(false);
            continue;
        }
        {
            // Selecting from code is not the user's click: the tree's own handler stays out.
            const QSignalBlocker blocker(tree);
            tree->setCurrentItem(node);
        }
        SetNodeBold(node, true);
        HighlightChosenNode(node);
        QTreeWidgetItem* ancestor = node->parent();
        if (ancestor != nullptr) {
            SetNodeBold(ancestor, true);
            HighlightChosenNode(ancestor);
            while (ancestor != nullptr && NodeTag(ancestor) != QLatin1String("P")) {
                ancestor = ancestor->parent();
                if (ancestor == nullptr)
                    break;
                SetNodeBold(ancestor, true);
                HighlightChosenNode(ancestor);
            }
        }
        for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(node);
    }
    tree->setEnabled(true);
}

bool TaxonomyListHolds(const QList<TaxonomyTopic>& topics, qint32 code) {
    return std::any_of(topics.begin(), topics.end(), [code](const TaxonomyTopic& topic) { return topic.code == code; });
}

void HighlightTaxonomy(MetadataControls& w) {
    QTreeWidget* tree = w.treeTaxonomy;
    const QVector<QTreeWidgetItem*> nodes = NodeList(tree);
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        // Only nodes already carrying a check state are unchecked, so nodes without a checkbox do
        // not gain one.
        if (nodes[i]->data(0, Qt::CheckStateRole).isValid())
            nodes[i]->setCheckState(0, Qt::Unchecked);
        MakePlain(nodes[i]);
        nodes[i]->setExpanded(false);
    }
    // The reset above runs first, so a story with no terms or a hidden taxonomy still leaves no
    // marks from before.
    if (w.lstTaxonomy.isEmpty() || !gTaxonomyVisible || nodes.isEmpty())
        return;
    tree->setEnabled(false);
    const QString rootText = nodes.front()->text(0);
    for (QTreeWidgetItem* node : nodes) {
        const std::optional<qint32> code = WholeNumber(NodeTag(node));
        if (!code || !TaxonomyListHolds(w.lstTaxonomy, *code))
            continue;
        node->setCheckState(0, Qt::Checked);
        SetNodeBold(node, true);
        HighlightChosenNode(node);
        // The walk stops below the first ancestor whose text equals the first node's, leaving that
        // top node neither bold nor expanded here.
        for (QTreeWidgetItem* up = node->parent(); up != nullptr && up->text(0) != rootText; up = up->parent()) {
            SetNodeBold(up, true);
            HighlightChosenNode(up);
            up->setExpanded(true);
        }
    }
    tree->setEnabled(true);
}

}  // namespace

// The publication boxes are cleared because a missing element would not overwrite them. Both
// highlight passes run even without Metadata, with an empty classification that matches no
// publication node.
void ReadStoryMetadata(const XmlNode& root) {
    MetadataControls& w = MetadataUi();
    for (QLineEdit* box : {w.txtPublication, w.txtClassification, w.txtSectionGeneral, w.txtSubSectionGeneral,
                           w.txtSectionLocal, w.txtSubSectionLocal, w.txtCodeLocal1, w.txtCodeLocal2,
                           w.txtPublicationDate, w.txtPublicationNumber})
        box->clear();
    Classification story;
    const XmlNode metadata = root.selectSingleNode(QStringLiteral("Metadata"));
    if (!metadata.isNull()) {
        ReadIdentity(w, metadata);
        ReadPublicationFields(w, metadata, story);
        ShowDateLabels(w.lblTxtCreationDate);
        ShowDateLabels(w.lblTxtLastSaveDate);
        if (gDisplayLogsVisible)
            ReadHistory(root);
        if (gKeywordsVisible)
            ReadKeywords(w, metadata);
        if (gTaxonomyVisible)
            ReadTaxonomyTerms(w, metadata);
        SelectStoryType(w, metadata);
        SelectByFormalName(w.lstStatus, metadata, "Status", gStatusFormalNames);
        SelectByFormalName(w.lstGenre, metadata, "Genre", gGenreFormalNames);
    }
    HighlightPublications(w, story);
    HighlightTaxonomy(w);
}

}  // namespace qb
