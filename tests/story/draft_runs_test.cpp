// A draft taken out as runs, changed and put back, against the same draft changed in its box and
// carried through RTF: the boxes must end up alike, paragraph by paragraph and run by run.

#include <gtest/gtest.h>

#include <functional>

#include "part_dump.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "print_qstring.h"
#include "story/draft_runs.h"

namespace qb {
namespace {

// The box's paragraphs with their layouts and marks, and its text in runs of one format each
// (fragments of the same format next to each other taken as one).
QString RunsDump(RichTextBox& box) {
    QString dump = box.TextRTF() + QLatin1Char('\n');
    const QTextDocument& document = *box.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        dump += QStringLiteral("block {%1} mark {%2}\n")
                    .arg(test::FormatText(block.blockFormat()), test::FormatText(block.charFormat()));
        QString text;
        QTextCharFormat format;
        const auto flush = [&] {
            if (!text.isEmpty())
                dump += QStringLiteral("  [%1] {%2}\n").arg(text, test::FormatText(format));
            text.clear();
        };
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment run = fragment.fragment();
            if (run.charFormat() != format)
                flush();
            format = run.charFormat();
            text += run.text();
        }
        flush();
    }
    return dump;
}

void Format(RichTextBox& box, int start, int length, const std::function<void(RichTextBox&)>& apply) {
    box.SetSelStart(start);
    box.SetSelLength(length);
    apply(box);
}

class DraftRunsTest : public ::testing::Test {
protected:
    DraftRunsTest() {
        draft_.document()->setDefaultFont(QFont(QStringLiteral("Serif"), 11));
        viaRuns_.document()->setDefaultFont(QFont(QStringLiteral("Monospace"), 7));
        viaRtf_.document()->setDefaultFont(QFont(QStringLiteral("Monospace"), 7));
    }
    RichTextBox draft_;
    RichTextBox viaRuns_;
    RichTextBox viaRtf_;
};

// Drafts whose formats RTF cannot carry as they are (sizes past the largest, offsets, odd font
// names, protection, layouts, empty paragraphs typed in a format) still read alike.
TEST_F(DraftRunsTest, ContentIsWhatTheRtfOfTheDraftReadsAs) {
    const struct {
        const char* name;
        std::function<void(RichTextBox&)> prepare;
        bool readable;
    } cases[] = {
        {"rtf", [](RichTextBox& b) {
             b.SetTextRTF(QStringLiteral(
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1  Odd Name ;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                 "\\pard\\qc\\b Head\\b0\\par\\pard\\qj\\f1\\fs40 caf\\'e9 \\u937?\\cf1\\highlight1 red\\par"
                 "\\pard\\qr\\i\\ul\\up6\\fs10\\par\\pard\\strike x\\dn4 y\\par}"));
         }, true},
        {"setters", [](RichTextBox& b) {
             b.SetText(QStringLiteral("plain text here\r\n\r\nmore text {and} \\ end\r\n"));
             Format(b, 0, 5, [](RichTextBox& x) { x.SetSelFontSize(2000); });
             Format(b, 6, 4, [](RichTextBox& x) { x.SetSelFontSize(0.3); });
             Format(b, 11, 4, [](RichTextBox& x) { x.SetSelCharOffset(-99999); x.SetSelProtected(true); });
             Format(b, 17, 2, [](RichTextBox& x) { x.SetSelFontName(QStringLiteral("  Spaced ;Name ")); });
             Format(b, 19, 6, [](RichTextBox& x) { x.SetSelFontName(QString(300, QLatin1Char('w'))); });
             Format(b, 25, 3, [](RichTextBox& x) { x.SetSelCharOffset(37); x.SetSelColor(0x00FF00); });
             Format(b, 14, 4, [](RichTextBox& x) { x.SetSelBold(true); x.SetSelAlignment(RichTextBox::kAlignRight); });
         }, true},
        {"empty", [](RichTextBox& b) { b.SetText(QString()); }, true},
        {"tab", [](RichTextBox& b) { b.SetText(QStringLiteral("a\tb")); }, false},
        {"line break", [](RichTextBox& b) { b.SetText(QStringLiteral("a\vb")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(draft_);
        const std::optional<RtfContent> content = ContentAsRtfReads(
            ReadDraftRuns(*draft_.document()), draft_.document()->defaultFont(), viaRuns_.document()->defaultFont());
        ASSERT_EQ(content.has_value(), c.readable);
        if (!content)
            continue;
        viaRuns_.SetTextContent(*content);
        viaRtf_.SetTextRTF(draft_.TextRTF());
        EXPECT_EQ(RunsDump(viaRuns_), RunsDump(viaRtf_));
    }
}

// Ranges within a paragraph, across breaks, from a break on, up to a paragraph's start, and the
// whole text: the paragraph where the range starts keeps its mark, and its layout unless the range
// takes all its text.
TEST_F(DraftRunsTest, RemovingARangeIsRemovingItInTheBox) {
    draft_.document()->setDefaultFont(viaRtf_.document()->defaultFont());
    const auto prepare = [](RichTextBox& b) {
        b.SetText(QStringLiteral("first line\r\n\r\nthird one\r\nfourth\r\n"));
        Format(b, 2, 6, [](RichTextBox& x) { x.SetSelBold(true); });
        Format(b, 9, 8, [](RichTextBox& x) { x.SetSelItalic(true); x.SetSelAlignment(RichTextBox::kAlignCenter); });
        Format(b, 24, 5, [](RichTextBox& x) { x.SetSelUnderline(true); x.SetSelAlignment(RichTextBox::kAlignRight); });
    };
    const struct {
        int from;
        int to;
    } ranges[] = {{0, 3}, {4, 12}, {10, 14}, {12, 14}, {3, 25}, {14, 23}, {0, 31}, {10, 12}, {25, 31}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.from << " to " << r.to);
        prepare(viaRtf_);
        viaRtf_.SetSelStart(r.from);
        viaRtf_.SetSelLength(r.to - r.from);
        viaRtf_.SetSelText(QString());
        prepare(draft_);
        DraftRuns runs = ReadDraftRuns(*draft_.document());
        const DraftPositions positions(runs);
        RemoveDraftRange(runs, positions.DocumentPosition(r.from), positions.DocumentPosition(r.to));
        WriteDraftRuns(viaRuns_, runs, 0, runs.size() - 1);
        EXPECT_EQ(RunsDump(viaRuns_), RunsDump(viaRtf_));
    }
}

// Formats merged over ranges that hold breaks (the marks of the paragraphs after them change) and
// pieces of paragraphs cut, inside and outside the ranges.
TEST_F(DraftRunsTest, ChangingRunsIsChangingTheBox) {
    draft_.document()->setDefaultFont(viaRtf_.document()->defaultFont());
    const auto prepare = [](RichTextBox& b) {
        b.SetText(QStringLiteral("ab cd\r\n\r\nef gh\r\nij kl"));
        Format(b, 3, 8, [](RichTextBox& x) { x.SetSelItalic(true); });
    };
    const struct {
        int from;
        int to;
    } changes[] = {{1, 9}, {12, 17}}, cuts[] = {{0, 1}, {3, 4}, {10, 11}, {16, 17}, {19, 21}};
    prepare(viaRtf_);
    for (const auto& c : changes)
        Format(viaRtf_, c.from, c.to - c.from, [](RichTextBox& x) { x.SetSelColor(0x0000FF); x.SetSelBold(true); });
    for (auto c = std::rbegin(cuts); c != std::rend(cuts); ++c)
        Format(viaRtf_, c->from, c->to - c->from, [](RichTextBox& x) { x.SetSelText(QString()); });

    prepare(draft_);
    const DraftRuns runs = ReadDraftRuns(*draft_.document());
    const DraftPositions positions(runs);
    QTextCharFormat modifier;
    modifier.setForeground(ColorFromValue(0x0000FF));
    modifier.setFontWeight(QFont::Bold);
    std::vector<DraftFormatChange> formatChanges;
    for (const auto& c : changes)
        formatChanges.push_back({positions.DocumentPosition(c.from), positions.DocumentPosition(c.to), modifier});
    std::vector<DraftCut> draftCuts;
    for (const auto& c : cuts)
        draftCuts.push_back({positions.DocumentPosition(c.from), positions.DocumentPosition(c.to)});
    const DraftRuns changed = ChangeDraftRuns(runs, formatChanges, draftCuts);
    WriteDraftRuns(viaRuns_, changed, 0, changed.size() - 1);
    EXPECT_EQ(RunsDump(viaRuns_), RunsDump(viaRtf_));
}

}  // namespace
}  // namespace qb
