/*
 * Checks the tooltips of the warning pictures shown when a story part is too long or too short,
 * and the LengthWarningText helper that fills their template. Each case sets gTextBoxLength and
 * gImagesCopyfitSize, then sends a mouse move over the picture, which makes it rebuild its
 * tooltip.
 */
#include "attachments/attachments_window_fixture.h"

#include <QMouseEvent>
#include <QTest>

#include "attachments/length_warning_tooltips.h"

namespace qb::test {
namespace {

using LengthWarnings = AttachmentsWindow;

TEST_F(LengthWarnings, TooltipsTellByHowManyCharactersAPartMissesItsLimits) {
    struct Case {
        int part;
        int minimum, current, maximum, images;
        bool tooMany;
        QString expected;
    };
    // Worked cases: part 7 is the last part, so 1000 + 200 images - 900 = 300 over, and 800 - (500
    // + 200) = 100 missing; part 3 ignores its 500 images, so 1250 - 1000 = 250; a part under its
    // maximum still gives a negative count such as -100.
    const Case cases[] = {
        {2, 0, 1250, 1000, 500, true, "Part 3: too much chars: 250"},       // images count for the last part only
        {6, 0, 1000, 900, 200, true, "Part 7: too much chars: 300"},
        {6, 800, 500, 2000, 200, false, "Part 7: missing 100 chars"},
        {1, 800, 500, 2000, 0, false, "Part 2: missing 300 chars"},
        {0, 0, 900, 1000, 0, true, "Part 1: too much chars: -100"},
    };
    for (const Case& c : cases) {
        W().lblTextBox[c.part]->setText(QStringLiteral("Part %1").arg(c.part + 1));
        gTextBoxLength[c.part] = {c.minimum, c.current, c.maximum};
        gImagesCopyfitSize = c.images;
        // tooMany picks the "less" picture, which carries the too-much text; the other case uses
        // the "more" picture.
        QLabel* warning = c.tooMany ? W().ImageWarningLess[c.part] : W().ImageWarningMore[c.part];
        // The pointer passing over the picture rebuilds its tooltip.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), warning->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(warning, &move);
        EXPECT_EQ(warning->toolTip(), c.expected) << c.part;
    }
}

TEST(LengthWarningText, ReplacesEveryMarkOfTheTemplate) {
    // Every "###" is replaced by the number, and the part title and ": " come first.
    EXPECT_EQ(LengthWarningText("Title", "### over (###)", 12), "Title: 12 over (12)");
    EXPECT_EQ(LengthWarningText("Title", "no mark", 12), "Title: no mark");
    // In "####", the first three marks are replaced and the fourth "#" is left as text.
    EXPECT_EQ(LengthWarningText("Title", "#### x", 5), "Title: 5# x");
}

}  // namespace
}  // namespace qb::test
