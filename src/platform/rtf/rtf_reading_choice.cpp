#include "platform/rtf/rtf_reading_choice.h"

#include <algorithm>
#include <vector>

#include "platform/rtf/rtf_parser.h"

namespace qb {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

// Adds weight for each UTF-16 unit of the body's text to its count.
void Tally(const RtfContent& content, qsizetype weight, std::vector<qsizetype>& counts) {
    for (const RtfParagraph& paragraph : content.paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            for (const QChar c : run.text) counts[c.unicode()] += weight;
        }
    }
}

// The characters of the first reading's body that the second's lacks, counted with their
// repeats; each U+FFFD that the second has beyond the first stands for one of them, up to the
// number of refused pairs.
qsizetype CharactersLostBySecond(const RtfContent& first, const RtfContent& second, size_t refusedPairs) {
    std::vector<qsizetype> counts(0x10000, 0);
    Tally(first, 1, counts);
    Tally(second, -1, counts);
    qsizetype lost = 0;
    for (size_t c = 0; c < counts.size(); ++c) {
        if (c != kReplacementCharacter && counts[c] > 0) lost += counts[c];
    }
    const qsizetype standIns = std::min(std::max<qsizetype>(0, -counts[kReplacementCharacter]), qsizetype(refusedPairs));
    return std::max<qsizetype>(0, lost - standIns);
}

}  // namespace

bool KeepsSecondReading(const RtfReading& first, const RtfReading& second, size_t refusedPairs) {
    const qsizetype lostBySecond = CharactersLostBySecond(*first.content, *second.content, refusedPairs);
    const qsizetype lostByFirst = std::max<qsizetype>(0, second.shownTextBytes - first.shownTextBytes);
    if (lostBySecond != lostByFirst) return lostBySecond < lostByFirst;
    return lostBySecond == 0 && second.closedOnOwnBrace && second.endedOnBreak;
}

}  // namespace qb
