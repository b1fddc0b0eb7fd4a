/*
 * Lists the formatting of a rich-text box's whole text as runs in box positions, in order, without
 * touching the selection. The walk goes paragraph by paragraph. It passes each non-empty text
 * fragment to the visitor as one run, and then each break before a following paragraph as a
 * two-position run. RunOf turns one character format into the values the Sel getters would report
 * for it.
 */
#include "platform/richtext/format_runs.h"

#include <QTextBlock>
#include <QTextDocument>

#include "platform/colors/system_colors.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

FormatRun RunOf(const QTextCharFormat& format, int start, int length, bool paragraphBreak) {
    FormatRun run;
    run.start = start;
    run.length = length;
    run.paragraphBreak = paragraphBreak;
    run.bold = IsBold(format);
    run.italic = format.fontItalic();
    run.underline = IsUnderlined(format);
    run.isProtected = IsProtected(format);
    // Rebuilt from its RGB value, so colours that differ only in colour model give the same value,
    // as SelQColor compares them.
    run.color = ValueFromColor(QColor::fromRgb(ColorOf(format).rgb()));
    run.charOffset = CharOffsetOf(format);
    return run;
}

}  // namespace

void ForEachFormatRun(const RichTextBox& box, const std::function<void(const FormatRun&)>& visit) {
    const QTextDocument& document = *box.document();
    // Block n starts n positions later in the box than in the document: each earlier break
    // counts two there and one here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int shift = block.blockNumber();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.length() > 0)
                visit(RunOf(fragment.charFormat(), fragment.position() + shift, fragment.length(), false));
        }
        const QTextBlock next = block.next();
        if (next.isValid()) {
            // The last position of a paragraph holds its break. For example, with a first
            // paragraph "ab" (position 0, length 3) the break is at 2 and takes box positions 2
            // and 3, and the next paragraph starts at document 3, box 4.
            const int separator = block.position() + block.length() - 1;
            visit(RunOf(next.charFormat(), separator + shift, 2, true));
        }
    }
}

}  // namespace qb
