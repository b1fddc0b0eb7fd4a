#include "platform/text/unbreakable_runs.h"

#include <QTextBoundaryFinder>

namespace qb {

bool HoldsRunTooLongToWrapAtWords(const QString& text) {
    if (text.size() <= kLongestWrappedRun)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous > kLongestWrappedRun)
            return true;
        previous = at;
    }
    return false;
}

}  // namespace qb
