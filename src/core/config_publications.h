#pragma once

#include <QList>
#include <QString>

namespace qb {

// The Publications section: publications, their classifications (general or local), sections
// and sub-sections with their local codes, as gPublications, which the metadata panel shows as
// the publications tree treePublications.
//
// Nodes, in document order, each under the node of its parent element:
//   publication    key "P"<n>, picture 1, tag "P", expanded
//   classification key "C"<n>, picture 2, tag "CG" (Type "General"), "CL" ("Local") or "C"
//   section        key "S"<n>, picture 3, tag "S"
//   sub-section    key "T"<n>, picture 4, tag "T" + Code1, then "/" + Code2 when Code2 is given
// n counts the nodes of each level across the whole tree from 1. Classifications, sections and
// sub-sections take the local classification colour under a "CL" classification, the general one
// otherwise. An element whose Preferred is exactly "false" is left out with all it holds; the
// preferred and full display commands are offered only when something was left out.

// True when the first classification of the first publication is general, or when there is no
// such classification.
extern bool gClassificationIsGeneral;

// True when the preferred view leaves something out: the preferred and full display commands
// are then offered.
extern bool gPublicationsNotPreferredSeen;

class XmlNode;

// One entry of the section, with the entries of the next level below it.
struct PublicationsNode {
    QString name;
    QString tag;            // the node's tag: "P", "CG", "CL", "C", "S" or "T" with the codes
    bool preferred = true;  // Preferred other than "false"
    QList<PublicationsNode> children;
};
extern QList<PublicationsNode> gPublications;

// The publications of a Publications element, with everything below them.
QList<PublicationsNode> ReadPublicationsSection(const XmlNode& publications);

// The family a story without a section starts in: gClassificationIsGeneral as the configuration
// set it.
bool ConfiguredClassificationIsGeneral();

void ResetPublicationSettings();

}  // namespace qb
