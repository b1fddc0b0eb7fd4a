/*
 * Puts text on one line by turning line breaks into blanks.
 */
#include "platform/text/one_line.h"

namespace qb {

QString OnOneLine(QString text) {
    // CR LF is replaced first, so a pair gives one blank, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace qb
