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

// Calls found(from, to) for each run too long in the paragraph until it returns false.
template <class Found>
void ForEachRunTooLong(QStringView paragraph, Found found) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous > kLongestWrappedRun && !found(previous, at))
            return;
        previous = at;
    }
}

// Calls inParagraph(start, end) for each paragraph longer than such a run, until it returns false:
// the ends of lines are found first, for far less than every place a line may break costs to find,
// so that ordinary text of any length is looked over in one quick pass.
template <class InParagraph>
void ForEachLongParagraph(QStringView text, InParagraph inParagraph) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsLine(text[i]))
            continue;
        if (i - start > kLongestWrappedRun && !inParagraph(start, i))
            return;
        start = i + 1;
    }
}

}  // namespace

bool HoldsRunTooLongToWrapAtWords(QStringView text) {
    bool holds = false;
    ForEachLongParagraph(text, [&](qsizetype start, qsizetype end) {
        ForEachRunTooLong(text.mid(start, end - start), [&](qsizetype, qsizetype) { return !(holds = true); });
        return !holds;
    });
    return holds;
}

QList<TextStretch> RunsTooLongToWrapAtWords(QStringView text) {
    QList<TextStretch> runs;
    ForEachLongParagraph(text, [&](qsizetype start, qsizetype end) {
        ForEachRunTooLong(text.mid(start, end - start), [&](qsizetype from, qsizetype to) {
            runs.append({start + from, start + to});
            return true;
        });
        return true;
    });
    return runs;
}

}  // namespace qb
