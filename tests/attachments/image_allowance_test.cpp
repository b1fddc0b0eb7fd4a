#include <gtest/gtest.h>

#include "attachments/attachments_services.h"
#include "core/config_forms.h"
#include "core/shared_helpers.h"

namespace qb {
namespace {

class ImageAllowance : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 0 is never used; a type's sizes follow each other in image order.
        gImageSizeStoryType = {QString(), "Article", "Article", "Brief", "Article", "Portrait"};
        gImageSize = {0, 300, 200, 50, 100, 400};
    }
    void TearDown() override { ResetFormSettings(); }
};

TEST_F(ImageAllowance, SumsTheFirstSizesOfTheStoryType) {
    struct Case {
        const char* type;
        int images;
        int expected;
    };
    const Case cases[] = {
        {"Article", 0, 0},    {"Article", 1, 300}, {"Article", 2, 500}, {"Article", 3, 600},
        {"Article", 5, 600},  // more images than configured sizes: all of them
        {"Article", -1, 0},   {"Brief", 1, 50},    {"Brief", 4, 50},    {"article", 2, 0},  // letter case counts
        {"Unknown", 3, 0},    {"Portrait", 1, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SumImageSizesForStoryType(c.type, c.images), c.expected) << c.type << " " << c.images;
}

TEST_F(ImageAllowance, NoConfiguredSizeGivesNothing) {
    ResetFormSettings();
    EXPECT_EQ(SumImageSizesForStoryType("Article", 3), 0);
    gImageSizeStoryType = {QString()};
    gImageSize = {0};
    EXPECT_EQ(SumImageSizesForStoryType("Article", 3), 0);
}

TEST(ShortenForDisplay, OneLineOfBoundedLength) {
    struct Case {
        QString text;
        int maximum;
        QString expected;
    };
    const Case cases[] = {
        {"First line\r\nsecond", 120, "First line second"},
        {"Written\\nbreak", 120, "Written break"},
        {"a\rb\nc\td", 120, "a b c d"},
        {"0123456789", 10, "0123456789"},                 // exactly the maximum: whole
        {"0123456789A", 10, "0123456789 [...]"},           // one more: cut
        {"ABCDEFGHIJKLMNO", 10, "ABCDEFGHIJ [...]"},       // no blank to cut before
        {"ABC DEFGHIJKLMN", 10, "ABC [...]"},              // cut before the last blank
        {" ABCDEFGHIJKLMN", 10, " [...]"},                 // the only blank is the first character
        {"  short  ", 10, "short"},                        // a short text is trimmed
        {" leading and long text", 12, " leading [...]"},  // a long one keeps its leading blank
        {"\ttab kept", 20, "tab kept"},                    // the tab became a blank first
        {QString::fromLatin1("a\0b\x1b" "c\x7f", 6), 20, "a b c"},  // control characters too
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenForDisplay(c.text, c.maximum), c.expected) << c.text.toStdString();
}

}  // namespace
}  // namespace qb
