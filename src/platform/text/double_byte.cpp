#include "platform/text/double_byte.h"

namespace qb {

namespace {

// As Windows reads these code pages. Mac Korean and Mac simplified Chinese are EUC codes, both
// bytes of a pair above 0xA0, though they are decoded through 949 and 936.
constexpr DoubleByteBytes kShiftJis({{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}});
constexpr DoubleByteBytes kGbk({{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}});
constexpr DoubleByteBytes kUnifiedHangul({{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}});
constexpr DoubleByteBytes kBig5({{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}});
constexpr DoubleByteBytes kJohab({{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}, {{0x31, 0x7E}, {0x81, 0xFE}});
constexpr DoubleByteBytes kMacBig5({{0x81, 0xFC}}, {{0x40, 0x7E}, {0xA1, 0xFE}});
constexpr DoubleByteBytes kEuc({{0xA1, 0xFE}}, {{0xA1, 0xFE}});

}  // namespace

const DoubleByteBytes* DoubleByteBytesOf(int codePage) {
    switch (codePage) {
    case 932:
    case 10001: return &kShiftJis;
    case 936: return &kGbk;
    case 949: return &kUnifiedHangul;
    case 950: return &kBig5;
    case 1361: return &kJohab;
    case 10002: return &kMacBig5;
    case 10003:
    case 10008: return &kEuc;
    default: return nullptr;
    }
}

}  // namespace qb
