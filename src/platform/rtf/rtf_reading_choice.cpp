#include "platform/rtf/rtf_reading_choice.h"

#include <algorithm>
#include <bit>

namespace qb {

void RtfShownText::StartAt(size_t offset, size_t inputSize) {
    recording_ = true;
    from_ = std::min(offset, inputSize);
    size_ = inputSize - from_;
    shown_.assign((size_ + 63) / 64, 0);
    begins_.assign(shown_.size(), 0);
}

void RtfShownText::Show(size_t offset, size_t length, bool beginsCharacter) {
    if (offset < from_) return;
    const size_t first = offset - from_;
    const size_t end = std::min(first + length, size_);
    if (first >= end) return;
    if (beginsCharacter) begins_[first / 64] |= uint64_t(1) << (first % 64);
    for (size_t i = first; i < end; ++i) shown_[i / 64] |= uint64_t(1) << (i % 64);
}

qsizetype RtfShownText::CharactersMissingFrom(const RtfShownText& other) const {
    Q_ASSERT(other.from_ == from_ && other.size_ == size_);
    qsizetype missing = 0;
    for (size_t w = 0; w < begins_.size(); ++w) missing += std::popcount(begins_[w] & ~other.shown_[w]);
    return missing;
}

namespace {

qsizetype CharactersLost(const RtfReading& by, const RtfReading& against) {
    return against.shown->CharactersMissingFrom(*by.shown);
}

}  // namespace

bool KeepsSecondReading(const RtfReading& first, const RtfReading& second) {
    const qsizetype lostBySecond = CharactersLost(second, first);
    const qsizetype lostByFirst = CharactersLost(first, second);
    if (lostBySecond != lostByFirst) return lostBySecond < lostByFirst;
    return lostBySecond == 0 && second.closedOnOwnBrace && second.endedOnBreak;
}

bool KeepsSparingReading(const RtfReading& earliest, const RtfReading& sparing) {
    return CharactersLost(sparing, earliest) <= CharactersLost(earliest, sparing);
}

}  // namespace qb
