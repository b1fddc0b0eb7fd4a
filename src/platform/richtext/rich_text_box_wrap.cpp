// The box's choice between wrapping at word boundaries and wrapping anywhere.

#include "platform/richtext/box_positions.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/unbreakable_runs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

// An edit this close to a run may change where the lines of the run may break.
constexpr int kNear = 2;
// Characters read beyond each end of the stretch looked over around an edit, so that the places
// where a line may break inside the stretch are the ones the whole paragraph has.
constexpr int kContext = 16;

}  // namespace

void RichTextBox::WrapAnywhere(bool anywhere) {
    if ((wordWrapMode() == QTextOption::WrapAnywhere) != anywhere)
        setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// A box never shown has no page to lay its text out on (QTextEdit gives it one when it first
// takes its size): the mode matters to nothing then, and a scratch box edited many times over
// looks at none of its edits.
bool RichTextBox::LaysOut() const {
    return !document()->pageSize().isNull();
}

// The mode is chosen before the first layout, which the box's first size brings.
void RichTextBox::resizeEvent(QResizeEvent* event) {
    if (!mWrapChosen)
        ChooseWrapMode();
    QTextEdit::resizeEvent(event);
}

// A change of mode lays out again what the document holds: the old text is cleared first, so that
// neither it is laid out in the new mode nor the new text in the old one.
void RichTextBox::ReplaceWhole(const std::function<bool()>& holdsLongRun, const std::function<void()>& replace) {
    mReplacingWhole = true;
    const bool laysOut = LaysOut();
    const bool holds = laysOut && holdsLongRun();
    if (laysOut && (wordWrapMode() == QTextOption::WrapAnywhere) != holds) {
        if (!document()->isEmpty())
            document()->clear();
        WrapAnywhere(holds);
    }
    replace();
    mReplacingWhole = false;
    // Where the long runs lie is found at the first edit that needs it: without one, nowhere.
    mLongRuns.clear();
    mLongRunsKnown = laysOut && !holds;
    mWrapChosen = laysOut;
}

// Text that brings a run too long to wrap at words changes the mode before it goes in: changed as
// the document reports the insertion, the mode would have the inserted run laid out twice, once
// for the change of mode and once for the insertion.
void RichTextBox::WrapBeforeInserting(const QString& documentText) {
    if (mWrapChosen && LaysOut() && wordWrapMode() != QTextOption::WrapAnywhere &&
        HoldsRunTooLongToWrapAtWords(documentText))
        WrapAnywhere(true);
}

// Every run too long to wrap at words, paragraph by paragraph: once per text, when the box is
// first laid out or first edited after a text given whole.
void RichTextBox::ChooseWrapMode() {
    mLongRuns.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= kLongestWrappedRun)
            continue;
        for (const TextStretch& run : RunsTooLongToWrapAtWords(block.text()))
            mLongRuns.push_back({block.position() + int(run.from), block.position() + int(run.to)});
    }
    mLongRunsKnown = true;
    mWrapChosen = true;
    WrapAnywhere(!mLongRuns.empty());
}

// Runs that overlap are one run: a line may break at no place inside either.
void RichTextBox::AddLongRun(LongRun run) {
    auto it = std::lower_bound(mLongRuns.begin(), mLongRuns.end(), run.from,
                               [](const LongRun& known, int from) { return known.to <= from; });
    while (it != mLongRuns.end() && it->from < run.to) {
        run.from = std::min(run.from, it->from);
        run.to = std::max(run.to, it->to);
        it = mLongRuns.erase(it);
    }
    mLongRuns.insert(it, run);
}

// The runs kept are each a stretch of a run too long to wrap at words, not necessarily all of it:
// a run the edit touched or came near is dropped, and the stretch around the edit is looked over
// again. A run too long that reaches near the edit has more than kLongestWrappedRun characters
// within that stretch, so that no run too long is left without one of its stretches kept, and
// the edit costs what it changed, whatever the length of its paragraph.
void RichTextBox::FollowLongRunsAround(int position, int removed, int added) {
    const auto dropFrom = std::lower_bound(mLongRuns.begin(), mLongRuns.end(), position - kNear,
                                           [](const LongRun& known, int p) { return known.to < p; });
    auto dropTo = dropFrom;
    while (dropTo != mLongRuns.end() && dropTo->from <= position + removed + kNear)
        ++dropTo;
    for (auto it = mLongRuns.erase(dropFrom, dropTo); it != mLongRuns.end(); ++it)
        it->from += added - removed, it->to += added - removed;

    const QTextDocument& doc = *document();
    const int last = doc.characterCount() - 1;
    const int reachFrom = std::max(0, position - kNear - kLongestWrappedRun - 1);
    const int reachTo = std::min(last, position + added + kNear + kLongestWrappedRun + 1);
    const int readFrom = std::max(0, reachFrom - kContext);
    const int readTo = std::min(last, reachTo + kContext);
    for (QTextBlock block = doc.findBlock(readFrom); block.isValid() && block.position() <= readTo;
         block = block.next()) {
        const int from = std::max(readFrom, block.position());
        const int to = std::min(readTo, block.position() + block.length() - 1);
        if (to - from <= kLongestWrappedRun)
            continue;
        const QString text = ReadingCursor(doc, {from, to}).selectedText();
        for (const TextStretch& run : RunsTooLongToWrapAtWords(text)) {
            const LongRun within{std::max(from + int(run.from), reachFrom), std::min(from + int(run.to), reachTo)};
            if (within.to - within.from > kLongestWrappedRun)
                AddLongRun(within);
        }
    }
}

// Called as the document reports a change of text, before it lays the change out.
void RichTextBox::FollowLongRuns(int position, int removed, int added) {
    if (!LaysOut()) {
        mWrapChosen = false;
        return;
    }
    if (!mWrapChosen || !mLongRunsKnown) {
        ChooseWrapMode();
        return;
    }
    FollowLongRunsAround(position, removed, added);
    WrapAnywhere(!mLongRuns.empty());
}

}  // namespace qb
