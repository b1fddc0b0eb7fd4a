/*
 * Checks the text-to-value helpers of the configuration reader: flags, numbers, list widths, and
 * the lookups of child elements, attributes and texts in a loaded XML document. Each case table is
 * walked under SCOPED_TRACE, so a failure names the input that caused it.
 */
#include <gtest/gtest.h>

#include "core/config_reading.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

// A flag leaves its default only for the exact opposite word. With default false, only "true"
// gives true. With default true, only "false" gives false. Other casings, surrounding spaces, "1"
// and empty text all keep the default: "False" with default true stays true.
TEST(ConfigurationReading, FlagsAreComparedExactlyAgainstTheOppositeWord) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"true", false, true},   {"True", false, false}, {"TRUE", false, false}, {" true", false, false},
        {"1", false, false},     {"", false, false},     {"false", true, false}, {"False", true, true},
        {"FALSE", true, true},   {"false ", true, true}, {"", true, true},       {"true", true, true},
    };
    for (const auto& [text, defaultValue, expected] : cases) {
        SCOPED_TRACE(std::string(text) + (defaultValue ? " / default True" : " / default False"));
        EXPECT_EQ(FlagFromText(QString::fromLatin1(text), defaultValue), expected);
    }
}

// NumberFromText reads a leading number and rounds halves to even ("2.5" gives 2, "3.5" gives 4),
// so "12px" gives 12 and "abc" gives 0. StrictNumberFromText needs the whole text to be a number
// and returns the default 9 for both. Both accept surrounding spaces, and both return the default
// for empty text or for values outside -32768..32767.
TEST(ConfigurationReading, Numbers) {
    const std::tuple<const char*, int, int> cases[] = {
        // text, NumberFromText with default 9, StrictNumberFromText with default 9
        {"", 9, 9},         {"12", 12, 12},       {"2.5", 2, 2},       {"3.5", 4, 4},
        {"abc", 0, 9},      {"12px", 12, 9},      {"32767", 32767, 32767}, {"32768", 9, 9},
        {"-32768", -32768, -32768}, {"-32769", 9, 9}, {" 7 ", 7, 7},
    };
    for (const auto& [text, number, strict] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumberFromText(QString::fromLatin1(text), 9), number);
        EXPECT_EQ(StrictNumberFromText(QString::fromLatin1(text), 9), strict);
    }
}

// Only numbers above 100 are taken: "100" itself, empty text, units and negatives all give
// nullopt.
TEST(ConfigurationReading, ListWidthsMustBeNumbersAboveOneHundred) {
    EXPECT_EQ(ListWidthFromText(QStringLiteral("101")), 101);
    EXPECT_EQ(ListWidthFromText(QStringLiteral("2400.5")), 2400);  // half to even
    for (const char* ignored : {"100", "", "15cm", "-3000"})
        EXPECT_EQ(ListWidthFromText(QString::fromLatin1(ignored)), std::nullopt) << ignored;
}

// Only direct children whose name matches exactly are found, in document order. "A" differs in
// case, the a inside b is a grandchild and the comment is no element, so just n=1 and n=3 remain.
// A missing name yields a null node.
TEST(ConfigurationReading, ChildrenByExactNameInDocumentOrder) {
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(QStringLiteral(
        "<r><a n=\"1\"> x </a><A n=\"2\"/><!-- a --><b><a n=\"inner\"/></b><a n=\"3\"></a></r>")));
    const XmlNode root = document.documentElement();
    EXPECT_EQ(AttributeText(ChildElement(root, QStringLiteral("a")), QStringLiteral("n")), QStringLiteral("1"));
    const QList<XmlNode> as = ChildElements(root, QStringLiteral("a"));
    ASSERT_EQ(as.size(), 2);
    EXPECT_EQ(AttributeText(as[1], QStringLiteral("n")), QStringLiteral("3"));
    EXPECT_TRUE(ChildElement(root, QStringLiteral("c")).isNull());

    EXPECT_EQ(ChildText(root, QStringLiteral("a")), QStringLiteral(" x "));  // never trimmed
    // The Or variants return the given fallback when the child element or the attribute is
    // missing.
    EXPECT_EQ(ChildTextOr(root, QStringLiteral("c"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(AttributeTextOr(as[1], QStringLiteral("m"), QStringLiteral("d")), QStringLiteral("d"));
}

}  // namespace
}  // namespace qb
