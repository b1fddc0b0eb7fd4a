// The box's choice between wrapping at word boundaries and wrapping anywhere.

#include "platform/richtext/rich_text_box.h"
#include "platform/text/unbreakable_runs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace qb {

namespace {

// The mark of a paragraph that holds a run too long to wrap at words. The document owns it and
// deletes it with its block (a paragraph joined to the one before, a text cleared), so the count
// the marks share stays true without the box seeing which blocks went.
class LongRunMark : public QTextBlockUserData {
public:
    explicit LongRunMark(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~LongRunMark() override { --*count_; }

private:
    std::shared_ptr<int> count_;
};

}  // namespace

void RichTextBox::WrapAnywhere(bool anywhere) {
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// A change of mode lays out again what the document holds: the old text is cleared first, so that
// neither it is laid out in the new mode nor the new text in the old one.
void RichTextBox::ReplaceWhole(bool holdsLongRun, const std::function<void()>& replace) {
    mReplacingWhole = true;
    if ((wordWrapMode() == QTextOption::WrapAnywhere) != holdsLongRun) {
        if (!document()->isEmpty())
            document()->clear();
        WrapAnywhere(holdsLongRun);
    }
    replace();
    mReplacingWhole = false;
    // The new blocks carry no marks: without a long run none is missing.
    mLongRunsMarked = !holdsLongRun;
}

// Text that brings a run too long to wrap at words changes the mode before it goes in: changed as
// the document reports the insertion, the mode would have the inserted run laid out twice, once
// for the change of mode and once for the insertion. The blocks it lands in are marked then.
void RichTextBox::WrapBeforeInserting(const QString& documentText) {
    if (wordWrapMode() != QTextOption::WrapAnywhere && HoldsRunTooLongToWrapAtWords(documentText))
        WrapAnywhere(true);
}

// Marks the blocks from `block` to the one holding lastPosition; true when one of them holds a run
// too long to wrap at words. A paragraph no longer than such a run is not looked at.
bool RichTextBox::MarkLongRuns(QTextBlock block, int lastPosition) {
    bool found = false;
    for (; block.isValid() && block.position() <= lastPosition; block = block.next()) {
        const bool holds = block.length() - 1 > kLongestWrappedRun && HoldsRunTooLongToWrapAtWords(block.text());
        const bool marked = dynamic_cast<LongRunMark*>(block.userData()) != nullptr;
        if (holds && !marked)
            block.setUserData(new LongRunMark(mLongRunBlocks));
        else if (!holds && marked)
            block.setUserData(nullptr);
        found = found || holds;
    }
    return found;
}

// Called as the document reports a change of text, before it lays the change out. Only the
// paragraphs the change touched are looked over: the others keep their marks.
void RichTextBox::FollowLongRuns(int position, int added) {
    QTextDocument& doc = *document();
    const int last = std::min(position + added, doc.characterCount() - 1);
    const bool found = MarkLongRuns(doc.findBlock(position), last);
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    if (found) {
        if (!anywhere)
            WrapAnywhere(true);
        return;
    }
    if (!anywhere)
        return;
    if (!mLongRunsMarked) {
        MarkLongRuns(doc.begin(), doc.characterCount());
        mLongRunsMarked = true;
    }
    if (*mLongRunBlocks == 0)
        WrapAnywhere(false);
}

}  // namespace qb
