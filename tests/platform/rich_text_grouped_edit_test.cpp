#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/richtext/edit_scope.h"
#include "rich_text_test_helpers.h"

namespace qb {
namespace {

using test::kRed;
using test::Select;

// Deletions and formatting across paragraphs, each position read back from the box after the
// edits before it: inside a group the document reports nothing until the end, so the box must
// keep its own remembered positions and formats in step.
void EditAcrossParagraphs(RichTextBox& box) {
    for (int round = 0; round < 3; ++round) {
        Select(box, 2, 3);
        box.SetSelText(QString());
        Select(box, box.TextLength() - 6, 4);
        box.SetSelBold(true);
        box.SetSelFontSize(box.SelFontSize().value_or(10) - 2);
        Select(box, 7, 5);
        box.SetSelColor(kRed);
        Select(box, box.SelStart() + 1, 2);
        box.SetSelText(QString());
        const int lineEnd = box.Text().indexOf(QStringLiteral("\r\n"));
        Select(box, lineEnd - 1, 4);  // across a paragraph break
        box.SetSelText(QString());
        Select(box, lineEnd + 1, 3);
        box.SetSelItalic(true);
        Select(box, lineEnd - 2, 6);
        box.SetSelUnderline(box.SelItalic() != std::optional(true));
    }
}

TEST(GroupedEdit, GivesWhatTheSameEditsGiveOneByOneAndOneChange) {
    const QString text = QStringLiteral("First paragraph here\r\nsecond one, longer than the first\r\nthird\r\nlast of all");
    RichTextBox oneByOne;
    oneByOne.SetText(text);
    EditAcrossParagraphs(oneByOne);

    RichTextBox grouped;
    grouped.SetText(text);
    QSignalSpy changes(&grouped, &RichTextBox::Change);
    {
        GroupedEdit group(grouped);
        EditAcrossParagraphs(grouped);
        EXPECT_EQ(changes.count(), 0);
    }
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(grouped.Text(), oneByOne.Text());
    EXPECT_EQ(grouped.TextRTF(), oneByOne.TextRTF());
}

}  // namespace
}  // namespace qb
