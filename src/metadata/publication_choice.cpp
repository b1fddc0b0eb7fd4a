/*
 * Turns a click on the publications tree into metadata field values and node marks, and handles
 * the tree's tooltips and context menu. A node's tag gives its kind in the first character (P, C,
 * S or T, from the publication down to the subsection) and, on subsections, local codes after it.
 * DecidePublicationChoice reads only the node, its tag and its ancestors. treePublications_Click
 * applies the result: it unmarks the whole tree, writes the fields that have a value, updates
 * gClassificationIsGeneral when the family is known, and marks the chosen node and its ancestors.
 * ConnectPublicationsTree wires the click, the context menu and an event filter that answers
 * tooltip events.
 */
#include "metadata/publication_choice.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

#include "core/config_publications.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/tree_nodes.h"
#include "core/window_controls.h"
#include "core/window_menus.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"

namespace qb {

namespace {

const QColor kWhite(255, 255, 255);

// The node's ancestor that many levels up; nullptr when the path is shorter.
const QTreeWidgetItem* Up(const QTreeWidgetItem* node, int levels) {
    // Example: from a T node, 1 level up is its section, 2 its classification and 3 its
    // publication.
    for (int i = 0; i < levels && node != nullptr; ++i) node = node->parent();
    return node;
}

// nullopt for a missing ancestor, so that field is left alone rather than emptied.
std::optional<QString> TextOf(const QTreeWidgetItem* node) {
    if (node == nullptr) return std::nullopt;
    return node->text(0);
}

// "G" or "L" from a classification's tag; "" for any other.
QString PathType(const QTreeWidgetItem* classification) {
    if (classification == nullptr) return {};
    const QString tag = NodeTag(classification);
    if (tag == u"CG") return QStringLiteral("G");
    if (tag == u"CL") return QStringLiteral("L");
    return {};
}

void EmptySections(PublicationChoice& choice) {
    // Empty strings rather than nullopt, so the click empties all six fields.
    choice.sectionGeneral = choice.subSectionGeneral = QString();
    choice.sectionLocal = choice.subSectionLocal = QString();
    choice.codeLocal1 = choice.codeLocal2 = QString();
}


void SetField(QLineEdit* field, const std::optional<QString>& value) {
    // nullopt leaves the field alone, and setText runs only when the text really differs.
    if (value && field->text() != *value) field->setText(*value);
}

}  // namespace

PublicationChoice DecidePublicationChoice(const QTreeWidgetItem* node) {
    PublicationChoice choice;
    // Example: tag "TAB/12" gives kind T, code1 "AB" and code2 "12"; tag "T7" gives code1 "7" and
    // an empty code2.
    const QString tag = node != nullptr ? NodeTag(node) : QString();
    const QChar kind = tag.isEmpty() ? QChar() : tag.at(0);
    const QString codes = tag.mid(1);
    const qsizetype slash = codes.indexOf(u'/');
    const QString code1 = slash < 0 ? codes : codes.left(slash);
    const QString code2 = slash < 0 ? QString() : codes.mid(slash + 1);

    // A publication sets its name and empties every section, but leaves the classification field
    // as it is.
    if (kind == u'P') {
        choice.publication = node->text(0);
        EmptySections(choice);
        choice.markedLevels = 1;
    } else if (kind == u'C') {
        choice.publication = TextOf(Up(node, 1));
        choice.classification = node->text(0);
        const QString type = PathType(node);
        // The family is known only when the classification's tag is exactly "CG" or "CL";
        // otherwise gClassificationIsGeneral is left alone.
        if (!type.isEmpty()) choice.classificationIsGeneral = type == u"G";
        EmptySections(choice);
        choice.markedLevels = 2;
    } else if (kind == u'S') {
        choice.publication = TextOf(Up(node, 2));
        choice.classification = TextOf(Up(node, 1));
        const QString type = PathType(Up(node, 1));
        // With an unknown family, the sections are left as they are and only the names above are
        // written.
        if (!type.isEmpty()) {
            EmptySections(choice);
            choice.classificationIsGeneral = type == u"G";
            (type == u"G" ? choice.sectionGeneral : choice.sectionLocal) = node->text(0);
        }
        choice.markedLevels = 3;
    } else if (kind == u'T') {
        choice.publication = TextOf(Up(node, 3));
        choice.classification = TextOf(Up(node, 2));
        const QString type = PathType(Up(node, 2));
        if (!type.isEmpty()) {
            EmptySections(choice);
            choice.classificationIsGeneral = type == u"G";
            if (type == u"G") {
                choice.sectionGeneral = TextOf(Up(node, 1)).value_or(QString());
                choice.subSectionGeneral = node->text(0);
            } else {
                choice.sectionLocal = TextOf(Up(node, 1)).value_or(QString());
                choice.subSectionLocal = node->text(0);
                // Only local subsections carry codes; on the general path both codes stay emptied.
                choice.codeLocal1 = code1;
                choice.codeLocal2 = code2;
            }
        }
        choice.markedLevels = 4;
    } else {
        choice.publication = QString();
        EmptySections(choice);
    }
    return choice;
}

void MarkNode(QTreeWidgetItem* node) {
    SetNodeBold(node, true);
    node->setBackground(0, ColorFromValue(gColorInformations));
}

void UnmarkNode(QTreeWidgetItem* node) {
    SetNodeBold(node, false);
    // White is set only when the node is not already white.
    if (node->background(0).color() != kWhite) node->setBackground(0, kWhite);
}

void UnmarkAllNodes(QTreeWidget* tree) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) UnmarkNode(*it);
}

void HighlightChosenNode(QTreeWidgetItem* node) {
    // The button face is used while gLockMetadata is set, and gColorInformations otherwise;
    // without gHighlightInformations the node keeps its background.
    constexpr qint32 kButtonFace = SystemColorValue(15);
    if (gHighlightInformations)
        node->setBackground(0, ColorFromValue(gLockMetadata ? kButtonFace : gColorInformations));
}

void ShowTreeToolTip(QTreeWidget* tree, const QPoint& globalPos) {
    if (tree->toolTip().isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPos, tree->toolTip(), tree);
    }
}

void treePublications_Click() {
    MetadataControls& w = MetadataUi();
    QTreeWidgetItem* node = w.treePublications->currentItem();
    // Unmarked before marking, so only the new path stays bold. Example: a T node marks itself,
    // its section, its classification and its publication (markedLevels 4).
    UnmarkAllNodes(w.treePublications);
    const PublicationChoice choice = DecidePublicationChoice(node);

    SetField(w.txtPublication, choice.publication);
    SetField(w.txtClassification, choice.classification);
    if (choice.classificationIsGeneral) gClassificationIsGeneral = *choice.classificationIsGeneral;
    SetField(w.txtSectionGeneral, choice.sectionGeneral);
    SetField(w.txtSubSectionGeneral, choice.subSectionGeneral);
    SetField(w.txtSectionLocal, choice.sectionLocal);
    SetField(w.txtSubSectionLocal, choice.subSectionLocal);
    SetField(w.txtCodeLocal1, choice.codeLocal1);
    SetField(w.txtCodeLocal2, choice.codeLocal2);

    QTreeWidgetItem* marked = node;
    for (int level = 0; level < choice.markedLevels && marked != nullptr; ++level, marked = marked->parent())
        MarkNode(marked);
}

void treePublications_MouseDown(int button) {
    // Button 2 opens the tree-resizing menu at the pointer.
    if (button == 2) MenusUi().mnuPopupResizeTrees->popup(QCursor::pos());
}

void treePublications_MouseMove(QTreeWidgetItem* node) {
    QTreeWidget* tree = MetadataUi().treePublications;
    // With classification tooltips off, any leftover tooltip text is cleared.
    if (!gClassificationTooltips) {
        if (!tree->toolTip().isEmpty()) tree->setToolTip(QString());
        return;
    }
    // With no node under the pointer, the previous text stays.
    if (node == nullptr) return;
    const QString tag = NodeTag(node);
    // Only subsections with codes get a tip. Example: node "Football" tagged "T12/3" shows
    // "Football - 12/3"; every other node gets an empty text, which hides the tooltip.
    const QString tip = tag.startsWith(u'T') && tag.size() > 1 ? node->text(0) + QStringLiteral(" - ") + tag.mid(1)
                                                               : QString();
    if (tree->toolTip() != tip) tree->setToolTip(tip);
}

namespace {

class PublicationsTreeEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returns false while the window controls are gone, so MetadataUi is not touched during
        // teardown.
        if (!HasWindowControls()) return false;  // the window is being taken down
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QTreeWidget* tree = MetadataUi().treePublications;
            treePublications_MouseMove(tree->itemAt(help->pos()));
            ShowTreeToolTip(tree, help->globalPos());
            // Consumed, so Qt's own tooltip handling does not show or hide anything after this.
            return true;
        }
        return false;
    }
};

}  // namespace

void ConnectPublicationsTree(MetadataControls& w) {
    QTreeWidget* tree = w.treePublications;
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [] { treePublications_Click(); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // CustomContextMenu is needed for the tree to emit customContextMenuRequested.
    QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree, [] { treePublications_MouseDown(2); });
    // Installed on the viewport, whose coordinates match itemAt; the filter is owned by the tree
    // and destroyed with it.
    tree->viewport()->installEventFilter(new PublicationsTreeEvents(tree));
    tree->setDragEnabled(true);
    tree->setDefaultDropAction(Qt::CopyAction);
}

}  // namespace qb
