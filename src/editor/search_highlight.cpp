/*
 * Puts a pure green background on a box's selection or on a list of matches, and takes it off
 * again while leaving the rest of each character's format alone. Matches are first turned into
 * document ranges with RangesOf. Those with text and no protected character are then merged in one
 * RewriteFormatting pass. Removal first gathers every highlighted fragment, then rewrites them all
 * in a second pass. RemoveHighlight does this for each story part flagged in gTextBoxHighlighted.
 */
#include "editor/search_highlight.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/story_controls.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

// The colour is compared by rgb() alone, so any brush of exactly this green counts as the
// highlight.
const QColor kSearchGreen(0, 255, 0);

// A fragment counts only when its background brush is set to this green and it is not protected,
// so protected runs keep their background.
bool HasSearchHighlight(const QTextCharFormat& format) {
    const QBrush background = format.background();
    return background.style() != Qt::NoBrush && background.color().rgb() == kSearchGreen.rgb() &&
           !IsProtected(format);
}

// The format holds the background alone, so mergeCharFormat leaves every other property of the
// characters as it was.
QTextCharFormat SearchHighlight() {
    QTextCharFormat highlight;
    highlight.setBackground(kSearchGreen);
    return highlight;
}

}  // namespace

void PutSearchHighlight(RichTextBox& box) {
    QTextDocument& document = *box.document();
    // An empty selection changes nothing. This form merges straight into the document, outside
    // RewriteFormatting, and makes no test for protected characters.
    const DocumentRange range = RangesOf(document, box.SelStart(), box.SelStart() + box.SelLength()).text;
    if (range.from == range.to)
        return;
    CursorOver(document, range).mergeCharFormat(SearchHighlight());
}

// One TextMatch of the same length is built per start before handing over to the list form, so
// duplicate starts give duplicate matches, each counted.
int PutSearchHighlight(RichTextBox& box, const QList<int>& starts, int length) {
    QList<TextMatch> matches;
    matches.reserve(starts.size());
    for (const int start : starts)
        matches.append({start, length});
    return PutSearchHighlight(box, matches);
}

int PutSearchHighlight(RichTextBox& box, const QList<TextMatch>& matches) {
    const QTextDocument& document = *box.document();
    std::vector<DocumentRange> ranges;
    // One memo serves every RangesOf call of the loop.
    BlockMemo memo;
    for (const TextMatch& found : matches) {
        const BoxRanges match = RangesOf(document, found.start, found.start + found.length, &memo);
        // A match is kept only when its text range is not empty and its format range holds no
        // protected character; a match over a note run is skipped and not counted.
        if (match.text.from < match.text.to && !HasProtected(document, match.format.from, match.format.to))
            ranges.push_back(match.text);
    }
    // All kept ranges go into a single rewrite; with none kept, RewriteFormatting is not called.
    if (!ranges.empty()) {
        box.RewriteFormatting([&ranges](QTextDocument& target) {
            const QTextCharFormat highlight = SearchHighlight();
            for (const DocumentRange& range : ranges)
                CursorOver(target, range).mergeCharFormat(highlight);
        });
    }
    return static_cast<int>(ranges.size());
}

bool TakeSearchHighlightOff(RichTextBox& box) {
    QTextDocument& document = *box.document();
    struct Run {
        DocumentRange range;
        QTextCharFormat format;
    };
    // All runs are gathered before anything changes, so the walk over blocks and fragments reads
    // the document as it was.
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && HasSearchHighlight(fragment.charFormat()))
                runs.push_back({{fragment.position(), fragment.position() + fragment.length()}, fragment.charFormat()});
        }
    if (runs.empty())
        return false;
    box.RewriteFormatting([&runs](QTextDocument& target) {
        for (Run& run : runs) {
            run.format.clearBackground();
            CursorOver(target, run.range).setCharFormat(run.format);
        }
    });
    return true;
}

// The parts are rewritten without it being an edit: the modified flag stays as it was.
void RemoveHighlight() {
    const bool modified = gStoryModified;
    // The global gSearchTextBox is itself the loop counter, so it equals kStoryPartCount once the
    // loop ends.
    for (gSearchTextBox = 0; gSearchTextBox < kStoryPartCount; ++gSearchTextBox) {
        if (!gTextBoxHighlighted[gSearchTextBox])
            continue;
        TakeSearchHighlightOff(*StoryUi().TextBox[gSearchTextBox]);
        // The flag is cleared even when the box held no highlight.
        gTextBoxHighlighted[gSearchTextBox] = false;
    }
    gStoryModified = modified;
}

}  // namespace qb
