/*
 * Cuts spaces, not tabs, from both ends; a text of only spaces gives an empty string.
 */
#include "metadata/field_text.h"

namespace qb {

QString TrimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ') ++start;
    while (end > start && text.at(end - 1) == u' ') --end;
    return text.mid(start, end - start);
}

}  // namespace qb
