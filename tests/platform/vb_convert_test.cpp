/*
 * Tests conversions that follow Visual Basic's rules. Val reads the longest leading number and
 * skips blanks. IsNumeric requires the whole text to be one number. CInt and CLng round halves to
 * even, clamp out-of-range values and raise an overflow flag. CStr writes up to 15 significant
 * digits and switches to E notation. Reading CStr's output back with Val is expected to give the
 * same value.
 */
#include <gtest/gtest.h>

#include "platform/vb/vb_convert.h"

#include <limits>

namespace qb {
namespace {

// Blanks, tabs and line feeds are skipped even inside the number, so "1615 198th Street" reads
// 1615, then 198, and stops at 't', giving 1615198. A value after &H or &O that fits in four hex
// digits is read as a signed 16-bit number, so &HFFFF is -1 while &H10000 stays 65536.
TEST(Val, ReadsTheLongestNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"42", 42},
        {"  -12.5xyz", -12.5},
        {"1615 198th Street", 1615198},  // blanks inside are skipped
        {"1\t2\n3", 123},
        {"- 7", -7},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"1,500", 1},                    // no thousands separator, whatever the locale
        {"2e3", 2000},
        {"2E-2", 0.02},
        {"1.5D2", 150},
        {"1e", 1},                       // a lone exponent letter ends the number
        {"1e+x", 1},
        {"1 e 2", 100},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"--5", 0},
        {"\r5", 0},                      // a carriage return is not skipped
        {"&H1F", 31},
        {"&hff", 255},
        {"&HFFFF", -1},                  // a 16-bit literal is signed
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},              // a 32-bit literal is signed
        {"&O17", 15},
        {"&H", 0},
        {"&X12", 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(Val, AHugeExponentGivesTheLargestDoubleNotInfinity) {
    // A result beyond the double range saturates at the largest finite double instead of becoming
    // infinity.
    EXPECT_EQ(Val(QStringLiteral("1e999999999999")), std::numeric_limits<double>::max());
    EXPECT_EQ(Val(QStringLiteral("-1e400")), -std::numeric_limits<double>::max());
    EXPECT_EQ(Val(u"1"_qs + QString(400, u'0')), std::numeric_limits<double>::max());
    EXPECT_EQ(Val(QStringLiteral("1e-999")), 0.0);
    // The digits and the exponent are combined before the value is limited. One preceded by 400
    // zeros after the point is 1e-401, and times 1e400 that gives 0.1 rather than 0.
    EXPECT_EQ(Val(u"0."_qs + QString(400, u'0') + u"1e400"_qs), 0.1);
}

// Leading and trailing blanks are accepted but inner ones are not. A leading line feed is
// rejected, although Val skips one.
TEST(IsNumeric, TheWholeTextMustBeOneNumber) {
    for (const char* text : {"0", " 12 ", "\t-3.5", "+.5", "5.", "1e5", "1E-5", "&H1F", "&o7"}) {
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(text))) << text;
    }
    for (const char* text : {"", " ", "abc", "5abc", "1 2", "1,5", ".", "-", "1e", "e5", "&H", "&HG", "&O8", "\n5"}) {
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(text))) << text;
    }
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. Values not
// exactly half round to the nearest whole number.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1500.6, 1501}};
    for (const Case& c : cases) {
        EXPECT_EQ(CLng(c.value), c.rounded) << c.value;
        EXPECT_EQ(CInt(c.value), c.rounded) << c.value;
    }
}

TEST(Rounding, OutOfRangeValuesAreClampedAndReported) {
    bool overflow = false;
    EXPECT_EQ(CInt(32767.4, &overflow), 32767);
    EXPECT_FALSE(overflow);
    // 32767.5 is a half with an even neighbour of 32768, which is past the 16-bit limit, so the
    // result is clamped to 32767 and overflow is set.
    EXPECT_EQ(CInt(32767.5, &overflow), 32767);  // rounds to 32768, beyond 16 bits
    EXPECT_TRUE(overflow);
    EXPECT_EQ(CInt(-40000, &overflow), -32768);
    EXPECT_TRUE(overflow);
    // The smallest 32-bit value fits exactly, so overflow stays false.
    EXPECT_EQ(CLng(-2147483648.0, &overflow), std::numeric_limits<qint32>::min());
    EXPECT_FALSE(overflow);
    EXPECT_EQ(CLng(3e9, &overflow), std::numeric_limits<qint32>::max());
    EXPECT_TRUE(overflow);
    // NaN gives 0.
    EXPECT_EQ(CLng(std::numeric_limits<double>::quiet_NaN(), &overflow), 0);
}

// At 15 significant digits, 0.1 + 0.2 prints as 0.3. The E form starts below 0.0001 and at 1e15,
// which needs 16 digits. 999999999999999.9 rounds to 1000000000000000 and therefore prints as
// 1E+15.
TEST(CStr, WritesNumbersAsVbDoesWithoutALeadingBlank) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-2147483643, "-2147483643"},
        {10.5, "10.5"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},                       // 15 significant digits
        {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {-1.23456789012345678e17, "-1.23456789012346E+17"},
        {999999999999999.9, "1E+15"},             // rounding carries into the exponent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStr(c.value), QString::fromLatin1(c.text)) << c.text;
    }
    // The integer overloads also print without a leading blank.
    EXPECT_EQ(CStr(qint64(-5)), u"-5");
    EXPECT_EQ(CStr(7), u"7");
}

TEST(CStr, TextReadsBackAsTheSameNumber) {
    for (double value : {10.5, -3.25, 1e-7, 2.5e30, 1234.5678}) {
        EXPECT_DOUBLE_EQ(Val(CStr(value)), value) << value;
    }
}

}  // namespace
}  // namespace qb
