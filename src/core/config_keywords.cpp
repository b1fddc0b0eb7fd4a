/*
 * Builds the keyword-category and taxonomy trees of the main window from the configuration and
 * keeps three flags about them. On reload the keywords root "K" and its category nodes are kept
 * and only missing ones added, while the taxonomy tree is cleared and rebuilt under a root "T0"
 * that is attached only after its topics are in place. TopicLoader walks Topic elements
 * recursively, keys each node by its parent's key and its place, and stops descending at
 * kTaxonomyDepthLimit; LoadTaxonomyTopics reuses it below an existing node. Without a main window
 * ParseKeywords and ParseTaxonomy make no nodes but still set the flags.
 */
#include "core/config_keywords.h"

#include <QTreeWidget>

#include "core/config_marks.h"
#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "core/status_messages.h"

namespace qb {

// Set by ParseKeywords when any category is not marked Visible="false", even when no root takes
// its node.
bool gKeywordsVisible;
int gKeywordCount;
// True only when a Taxonomy element exists and is not marked Visible="false".
bool gTaxonomyVisible;

namespace {

// Category nodes are keyed "K" plus the zero-based category number: CategoryIndex "3" gives "K2".
const QString kKeywordsRootKey = QStringLiteral("K");
// Topic keys extend this with "/" and the topic's place: "T0/1/0" is the first sub-topic of the
// second topic.
const QString kTaxonomyRootKey = QStringLiteral("T0");
constexpr int kMaxSiblingCount = 32767;  // topic places are 16-bit numbers

QTreeWidget* KeywordsTree() {
    return HasMainWindow() ? MainWindow().treeKeywords : nullptr;
}

QTreeWidget* TaxonomyTree() {
    return HasMainWindow() ? MainWindow().treeTaxonomy : nullptr;
}

QIcon TreePicture(int picture) {
    return HasMainWindow() ? MainWindow().ImageListTrees.Image(picture) : QIcon();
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

// ---- Keywords ------------------------------------------------------------------------------

// The root is added once: a reload keeps the one already there with the story's keywords.
QTreeWidgetItem* KeywordsRoot(QTreeWidget* tree, const XmlNode& root) {
    const XmlNode keywords = ChildElement(root, QStringLiteral("Keywords"));
    const QString name = AttributeText(keywords, QStringLiteral("Name"));
    if (tree == nullptr) return nullptr;
    if (QTreeWidgetItem* existing = FindNode(tree, kKeywordsRootKey)) return existing;
    // Without a Keywords element or a Name there is no root, and ReadKeywordCategory then adds no
    // category nodes.
    if (keywords.isNull() || name.isEmpty()) return nullptr;
    QTreeWidgetItem* node = AddPicturedNode(tree, nullptr, kKeywordsRootKey, name, kPictureKeywordsRoot);
    node->setExpanded(true);
    return node;
}

void ReadKeywordCategory(QTreeWidget* tree, QTreeWidgetItem* keywordsRoot, const XmlNode& category) {
    const QString index = AttributeText(category, QStringLiteral("CategoryIndex"));
    if (index.isEmpty() || !IsNumeric(index)) return;
    bool overflow = false;
    const int n = CInt(Val(index) - 1, &overflow);
    if (overflow) return;  // a category number beyond 16 bits names no category

    const QString name = AttributeText(category, QStringLiteral("Name"));
    QTreeWidgetItem* node = nullptr;
    if (AttributeText(category, QStringLiteral("Visible")) != u"false") {
        gKeywordsVisible = true;
        const QString key = kKeywordsRootKey + QString::number(n);
        // A key already in the tree, from a reload or a repeated CategoryIndex, keeps its first
        // node unchanged.
        if (keywordsRoot != nullptr && FindNode(tree, key) == nullptr) {
            node = AddPicturedNode(tree, keywordsRoot, key, name, kPictureKeywordCategory);
            SetNodeTag(node, QString::number(n));
            node->setExpanded(true);
        }
    }
    // Mandatory is the default here: only an explicit "false" leaves the mark off, and only a node
    // made now gets it, so a kept node is not marked twice.
    if (node != nullptr && AttributeText(category, QStringLiteral("Mandatory")) != u"false") AppendMandatoryMark(node);
}

// ---- Taxonomy ------------------------------------------------------------------------------

// The topic's own caption: the first line of its text, blanks around the text removed.
QString TopicCaption(const XmlNode& topic) {
    QString text = topic.text();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ') ++start;
    while (end > start && text.at(end - 1) == u' ') --end;
    text = text.mid(start, end - start);
    const qsizetype lineFeed = text.indexOf(u'\n');
    return lineFeed >= 0 ? text.left(lineFeed) : text;
}

// A topic holds sub-topics when it has more child nodes than its own caption text.
bool HasSubTopics(const XmlNode& topic) {
    const XmlNode first = topic.firstChild();
    // A topic with a single child node counts as a leaf, whatever that node is; caption text plus
    // any sub-topic makes two.
    return !first.isNull() && !first.nextSibling().isNull();
}

// Topics are made apart and given their place at once: below a root that is not in the tree
// yet, the whole taxonomy reaches the tree in one insertion.
class TopicLoader {
public:

    // False when the load had to stop; the nodes added so far stay.
    bool Load(const XmlNode& parentElement, QTreeWidgetItem* parentNode, int depth) {
        int place = 0;
        for (const XmlNode& topic : ChildElements(parentElement, QStringLiteral("Topic"))) {
            // The topic after the first kMaxSiblingCount + 1 under one parent stops the whole
            // load; the false return also ends every enclosing level.
            if (place > kMaxSiblingCount) return false;
            const QString key = NodeKey(parentNode) + u'/' + QString::number(place);
            QTreeWidgetItem* node = NewPicturedNode(key, TopicCaption(topic), kPictureTopic);
            SetNodeTag(node, AttributeText(topic, QStringLiteral("FormalName")));
            node->setCheckState(0, Qt::Unchecked);
            parentNode->addChild(node);
            if (HasSubTopics(topic)) {
                SetNodeImage(node, kPictureTopicWithSubTopics);
                node->setIcon(0, TreePicture(kPictureTopicWithSubTopics));
                // A topic at the depth limit keeps the sub-topic picture but its children are not
                // loaded; its siblings still load and the cut is reported once afterwards.
                if (depth >= kTaxonomyDepthLimit) {
                    cut_ = true;
                } else if (!Load(topic, node, depth + 1)) {
                    return false;
                }
            }
            ++place;
        }
        return true;
    }

    bool Cut() const { return cut_; }

private:
    bool cut_ = false;
};

void ReportTaxonomyCut() {
    ShowStatusMessage(QStringLiteral("Taxonomy: topics deeper than %1 levels were left out").arg(kTaxonomyDepthLimit),
                      /*error*/ true);
}

void LoadTopicsBelow(const XmlNode& parentElement, QTreeWidgetItem* parentNode, int depth) {
    TopicLoader loader;
    loader.Load(parentElement, parentNode, depth);
    if (loader.Cut()) ReportTaxonomyCut();
}

// Counts ancestors, so the taxonomy root has depth 0 and its topics depth 1, the same depth
// ParseTaxonomy starts with.
int DepthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    for (; node->parent() != nullptr; node = node->parent()) ++depth;
    return depth;
}

}  // namespace

void ParseKeywords(const XmlNode& root) {
    QTreeWidget* tree = KeywordsTree();
    QTreeWidgetItem* keywordsRoot = KeywordsRoot(tree, root);
    gKeywordsVisible = false;
    gKeywordCount = 0;
    for (const XmlNode& category : root.selectNodes(QStringLiteral("Keywords/KeywordsCategory")))
        ReadKeywordCategory(tree, keywordsRoot, category);
}

void ParseTaxonomy(const XmlNode& root) {
    gTaxonomyVisible = false;
    QTreeWidget* tree = TaxonomyTree();
    // Unlike the keywords tree, the taxonomy tree is emptied at every parse, so checked topics do
    // not survive a load.
    if (tree != nullptr) tree->clear();

    const XmlNode taxonomy = ChildElement(root, QStringLiteral("Taxonomy"));
    if (taxonomy.isNull() || AttributeText(taxonomy, QStringLiteral("Visible")) == u"false") {
        // An absent or hidden taxonomy leaves the tree empty, marked invisible, with
        // gTaxonomyVisible false.
        SetTag(tree, kInvisibleMark);
        return;
    }
    gTaxonomyVisible = true;
    const bool mandatory = AttributeText(taxonomy, QStringLiteral("Mandatory")) == u"true";
    SetTag(tree, mandatory ? kMandatoryMark : QString());
    const QString name = AttributeText(taxonomy, QStringLiteral("Name"));
    // Without a name the tree stays empty although the taxonomy counts as visible.
    if (tree == nullptr || name.isEmpty()) return;

    QTreeWidgetItem* taxonomyRoot = NewPicturedNode(kTaxonomyRootKey, name, kPictureTaxonomyRoot);
    taxonomyRoot->setCheckState(0, Qt::Unchecked);
    // Depth 1: the root's own topics are the first level counted against the depth limit.
    LoadTopicsBelow(taxonomy, taxonomyRoot, 1);
    if (mandatory) AppendMandatoryMark(taxonomyRoot);
    AttachNode(tree, nullptr, taxonomyRoot);
    // Expanding comes after AttachNode because it has no effect on a node not yet in a tree
    // widget.
    taxonomyRoot->setExpanded(true);
}

void LoadTaxonomyTopics(const XmlNode& parentElement, const QString& parentKey) {
    QTreeWidget* tree = TaxonomyTree();
    // The depth limit counts from the tree's top, so topics loaded here stop at the same level as
    // in ParseTaxonomy; an unknown key loads nothing.
    QTreeWidgetItem* parentNode = FindNode(tree, parentKey);
    if (parentNode == nullptr) return;
    LoadTopicsBelow(parentElement, parentNode, DepthOf(parentNode) + 1);
}

// Clears only the flags; both trees keep their nodes.
void ResetKeywordSettings() {
    gKeywordsVisible = false;
    gKeywordCount = 0;
    gTaxonomyVisible = false;
}

}  // namespace qb
