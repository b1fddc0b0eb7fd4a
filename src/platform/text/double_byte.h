#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace qb {

// The bytes of a double-byte code page: those that begin a character of two (lead bytes) and
// those that may end one (trail bytes). A trail byte may be an ASCII byte, "\", "{" and "}" among
// them in Shift-JIS, GBK, Big5 and Johab.
class DoubleByteBytes {
public:
    struct Range {
        unsigned char first;
        unsigned char last;
    };

    constexpr DoubleByteBytes(std::initializer_list<Range> leads, std::initializer_list<Range> trails) {
        Mark(leads, kLead);
        Mark(trails, kTrail);
    }

    constexpr bool IsLead(unsigned char byte) const { return (kinds_[byte] & kLead) != 0; }
    constexpr bool IsTrail(unsigned char byte) const { return (kinds_[byte] & kTrail) != 0; }

private:
    static constexpr uint8_t kLead = 1;
    static constexpr uint8_t kTrail = 2;

    constexpr void Mark(std::initializer_list<Range> ranges, uint8_t kind) {
        for (const Range& range : ranges) {
            for (int b = range.first; b <= range.last; ++b) kinds_[std::size_t(b)] |= kind;
        }
    }

    std::array<uint8_t, 256> kinds_{};
};

// The lead and trail bytes of a double-byte Windows code page (932 Japanese, 936 simplified
// Chinese, 949 Korean, 950 traditional Chinese, 1361 Johab) or of a Macintosh one that extends
// them; nullptr for a code page of single bytes.
const DoubleByteBytes* DoubleByteBytesOf(int codePage);

}  // namespace qb
