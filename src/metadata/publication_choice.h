#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

struct MetadataControls;

// What a click on a node of the publications tree writes: each field that has a value is set
// (an empty value empties it), the others are left alone; the chosen node and that many of its
// ancestors are marked.
struct PublicationChoice {
    std::optional<QString> publication, classification;
    std::optional<bool> classificationIsGeneral;
    std::optional<QString> sectionGeneral, subSectionGeneral, sectionLocal, subSectionLocal, codeLocal1, codeLocal2;
    int markedLevels = 0;  // the node itself counts as one

    friend bool operator==(const PublicationChoice&, const PublicationChoice&) = default;
};

// The decision for a node (nullptr: no node selected), read from its tag and its ancestors.
PublicationChoice DecidePublicationChoice(const QTreeWidgetItem* node);

// The marks of the publication and search trees: a marked node is bold on gColorInformations,
// an unmarked one plain on white.
void MarkNode(QTreeWidgetItem* node);
void UnmarkNode(QTreeWidgetItem* node);
void UnmarkAllNodes(QTreeWidget* tree);

// The look of an entry chosen for the story in any of the trees, whoever chose it (the user or
// the story file): on gColorInformations, or on the button face while the metadata are locked;
// left as it is without HighlightInformations.
void HighlightChosenNode(QTreeWidgetItem* node);

// Shows the tree's tooltip text at the pointer, or hides the tooltip when the text is empty.
void ShowTreeToolTip(QTreeWidget* tree, const QPoint& globalPos);

void treePublications_Click();
void treePublications_MouseDown(int button);
// The tooltip for the node under the pointer (nullptr: none there).
void treePublications_MouseMove(QTreeWidgetItem* node);

void ConnectPublicationsTree(MetadataControls& metadata);

}  // namespace qb
