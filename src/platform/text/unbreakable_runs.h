#pragma once

#include <QList>
#include <QString>

namespace qb {

// Whether the text holds a run of more than kLongestWrappedRun characters without a place where a
// line may break (blanks, hyphens, between ideographs, line and paragraph ends). Such a run is
// broken anywhere whatever the wrapping mode; laid out at word boundaries where it can, Qt looks
// over the rest of the run again for each line of it, which grows with the square of its length,
// where wrapping anywhere is linear. No ordinary text holds such a run: it is far longer than any
// word and than any line.
inline constexpr int kLongestWrappedRun = 1000;
bool HoldsRunTooLongToWrapAtWords(QStringView text);

// A stretch [from, to) of a text.
struct TextStretch {
    qsizetype from = 0;
    qsizetype to = 0;
};

// The runs of more than kLongestWrappedRun characters without a place where a line may break, in
// order, the text's start and end taken as such places.
QList<TextStretch> RunsTooLongToWrapAtWords(QStringView text);

}  // namespace qb
