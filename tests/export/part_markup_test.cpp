// A part's markup as the exports take it: notes cut out, the paragraph breaks they hold kept.
#include <gtest/gtest.h>

#include "export/part_markup.h"

namespace qb {
namespace {

TEST(NoteSpans, GoWithTheirTextAndLeaveTheirParagraphBreaks) {
    const struct {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"Word<note>check this</note> end", "Word end"},
        {"a<note>1</note><note>2</note>b", "ab"},
        {"visitors.<note>[JD 12/01]<p/>\r\n</note>A ride", "visitors.<p/>A ride"},
        {"a<b><note>n<p/><p/></note></b>b", "a<b><p/><p/></b>b"},
        {"a<note>no end", "a<note>no end"},
    };
    for (const auto& c : cases) {
        QString markup = QString::fromLatin1(c.markup);
        RemoveNoteSpans(markup);
        EXPECT_EQ(markup, QString::fromLatin1(c.expected)) << c.markup;
    }
}

}  // namespace
}  // namespace qb
