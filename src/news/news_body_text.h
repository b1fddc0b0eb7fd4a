#pragma once

#include <QString>

#include <vector>

#include "platform/xml/xml_node.h"

namespace qb {

// The text an item pane shows is cut out of the body's markup by plain replacements, and every
// workstation sharing an agency folder must cut it alike: the copy log's positions count
// characters of that text. So the markup is written in one fixed form, not the XML library's:
// attributes in double quotes, an element without children as "<p/>", the namespace declarations
// an element carries, and on the outermost element also those it only inherits (so an XHTML body
// reads "<body xmlns=...>" wherever it stands), markup characters as references.
QString NewsMarkup(const XmlNode& node);

// One row of the replacement table: each occurrence of `find` (case as written) becomes `replace`.
struct NewsReplacement {
    QString find;
    QString replace;
};
const std::vector<NewsReplacement>& NewsBodyReplacements();

// The pane's text from the body's markup: the table applied row by row, then the line breaks at
// the end and the blanks at both ends taken off. Entity references and markup the table does not
// match stay as they are.
QString NewsBodyText(QString markup);

}  // namespace qb
