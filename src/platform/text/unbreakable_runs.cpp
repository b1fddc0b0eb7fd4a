#include "platform/text/unbreakable_runs.h"

#include <QTextBoundaryFinder>

namespace qb {

namespace {

// A character after which a line ends whatever follows: line feed, vertical tab, form feed,
// carriage return, next line, line and paragraph separators.
bool EndsLine(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool ParagraphHoldsRunTooLongToWrapAtWords(QStringView paragraph) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous > kLongestWrappedRun)
            return true;
        previous = at;
    }
    return false;
}

}  // namespace

// Only a paragraph longer than such a run can hold one: the ends of lines are found first, for
// far less than every place a line may break costs to find, so that ordinary text of any length
// is looked over in one quick pass.
bool HoldsRunTooLongToWrapAtWords(QStringView text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsLine(text[i]))
            continue;
        if (i - start > kLongestWrappedRun && ParagraphHoldsRunTooLongToWrapAtWords(text.mid(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

}  // namespace qb
