#pragma once

namespace qb {

// The Publications section: publications, their classifications (general or local), sections
// and sub-sections with their local codes, as the publications tree treePublications.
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

class XmlNode;

// Adds the nodes of the Publications element to treePublications (which the caller has emptied):
// the preferred view leaves out what is not preferred, the full view (showAll) shows everything.
// Returns whether some entry is not preferred; *firstClassificationIsGeneral, when given, receives
// the flag above for the nodes shown.
bool BuildPublicationsTree(const XmlNode& publications, bool showAll, bool* firstClassificationIsGeneral = nullptr);

void ResetPublicationSettings();

}  // namespace qb
