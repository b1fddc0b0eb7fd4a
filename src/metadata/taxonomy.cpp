/*
 * Keeps the taxonomy tree of the metadata panel in step with the story's topics. A click walks
 * every node in tree order. It rebuilds lstTaxonomy from the ticked topics, setting each row's
 * label and numeric code, and bolds each ticked topic and its ancestors below the top node. It
 * then refreshes the metadata summary and marks the story modified. A menu search asks for a word
 * and hands SearchTree an upper-case "contains" match on the labels. Right clicks open the
 * tree-resize popup, and a viewport event filter turns tooltip requests into a "label - tag" tip
 * while gTaxonomyTooltips is set.
 */
#include "metadata/taxonomy.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "metadata/publication_choice.h"
#include "metadata/tree_search.h"
#include "platform/prompts/prompts.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb {

namespace {

// The background an unticked node returns to, so that a mark of another colour is cleared by the
// next click.
const QColor kWhite(255, 255, 255);

// Climbs parents until a top-level node is reached; the node passed must not be null.
const QTreeWidgetItem* TopOf(const QTreeWidgetItem* node) {
    while (node->parent() != nullptr) node = node->parent();
    return node;
}


// A code that is no 32-bit number gives 0.
int TopicCode(const QTreeWidgetItem* node) {
    // The tag text goes through Val and then CLng, and the overflow flag from CLng decides between
    // the code and 0.
    bool overflow = false;
    const qint32 code = CLng(Val(NodeTag(node)), &overflow);
    return overflow ? 0 : code;
}

}  // namespace

void treeTaxonomy_Click() {
    frmQuillbox& w = MainWindow();
    w.lstTaxonomy->clear();
    // The iterator visits a parent before its children, so an unticked ancestor is unbolded before
    // a ticked descendant bolds it again; the order of this walk matters.
    for (QTreeWidgetItemIterator it(w.treeTaxonomy); *it; ++it) {
        QTreeWidgetItem* node = *it;
        // The top node is found by label, not identity: any node sharing its top node's label
        // falls into the branch that unticks it.
        const QString topText = TopOf(node)->text(0);
        const bool ticked = node->checkState(0) == Qt::Checked;
        if (ticked && node->text(0) != topText) {
            SetNodeBold(node, true);
            // Bolds each ancestor up to, but not including, the first one whose label equals the
            // top node's label.
            for (QTreeWidgetItem* up = node->parent(); up != nullptr && up->text(0) != topText; up = up->parent())
                SetNodeBold(up, true);
            w.lstTaxonomy->addItem(node->text(0));
            // The row just added is the last one, so its index is count - 1; the topic code is
            // stored as that row's item data.
            SetItemData(w.lstTaxonomy, w.lstTaxonomy->count() - 1, TopicCode(node));
        } else if (ticked) {
            // A ticked top node, or a topic labelled like it, is unticked and adds no row.
            node->setCheckState(0, Qt::Unchecked);
        } else {
            SetNodeBold(node, false);
            if (node->background(0).color() != kWhite) node->setBackground(0, kWhite);
        }
    }
    UpdateMetadataSummary();
    gStoryModified = true;
}

void mnuSearchTaxonomy_Click() {
    frmQuillbox& w = MainWindow();
    // The prompt shows the menu caption and the number of nodes, e.g. "Search\n[42 items]".
    const QString prompt = Caption(w.mnuSearchTaxonomy) + QLatin1Char('\n') + QLatin1Char('[') +
                           QString::number(TreeNodeCount(w.treeTaxonomy)) + QStringLiteral(" items]");
    const QString title = QStringLiteral("Quillbox - ") + gAppVersion;
    // A cancelled prompt yields an empty word, which makes SearchTree close every branch and open
    // only the first node.
    const QString word = SearchWord(AppPrompts().InputText(prompt, title).value_or(QString()));
    SearchTree(
        w.treeTaxonomy, word, [&word](const QTreeWidgetItem* node) { return node->text(0).toUpper().contains(word); },
        /*colour*/ false);
}

void treeTaxonomy_MouseDown(int button) {
    // 2 is the value passed when the tree asks for its context menu.
    if (button == 2) MainWindow().mnuPopupResizeTrees->popup(QCursor::pos());
}

void treeTaxonomy_MouseMove(QTreeWidgetItem* node) {
    QTreeWidget* tree = MainWindow().treeTaxonomy;
    // With tooltips off, a tip left from before is cleared once and nothing more is done.
    if (!gTaxonomyTooltips) {
        if (!tree->toolTip().isEmpty()) tree->setToolTip(QString());
        return;
    }
    if (node == nullptr) return;
    const QString tag = NodeTag(node);
    // A node without a tag gets an empty tip, which hides any tip shown before.
    const QString tip = tag.isEmpty() ? QString() : node->text(0) + QStringLiteral(" - ") + tag;
    if (tree->toolTip() != tip) tree->setToolTip(tip);
}

namespace {

class TaxonomyTreeEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning true consumes the tooltip event, so Qt's own item tooltip does not show over
        // the one just set.
        if (!HasMainWindow()) return false;  // the window is being taken down
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidget* tree = MainWindow().treeTaxonomy;
        treeTaxonomy_MouseMove(tree->itemAt(help->pos()));
        ShowTreeToolTip(tree, help->globalPos());
        return true;
    }
};

}  // namespace

void ConnectTaxonomyTree(frmQuillbox& w) {
    QTreeWidget* tree = w.treeTaxonomy;
    // Each click reruns the whole rebuild; it does not look only at the clicked item.
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [] { treeTaxonomy_Click(); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The custom policy is what makes customContextMenuRequested fire, standing in for a right
    // mouse press.
    QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree, [] { treeTaxonomy_MouseDown(2); });
    // The filter is parented to the tree and is destroyed with it.
    tree->viewport()->installEventFilter(new TaxonomyTreeEvents(tree));
    tree->setDragEnabled(true);
    // Dragged topics are copied, not moved, out of the tree.
    tree->setDefaultDropAction(Qt::CopyAction);
}

}  // namespace qb
