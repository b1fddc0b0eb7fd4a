#include "platform/richtext/box_positions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

constexpr QChar kParagraphSeparator(QChar::ParagraphSeparator);
constexpr QChar kLineSeparator(QChar::LineSeparator);
constexpr QChar kVerticalTab(u'\v');

// Last valid document position (the end of the last paragraph).
int LastDocumentPosition(const QTextDocument& document) {
    return document.characterCount() - 1;
}

BlockMemo BoxBlockOf(const QTextDocument& document, int number) {
    const QTextBlock block = document.findBlockByNumber(number);
    return {block, number, block.position(), true};
}

// True when box position p lies in the block, its break (CR and LF) included.
bool BlockHolds(const QTextDocument& document, const BlockMemo& found, int p) {
    const int start = found.position + found.number;
    const bool hasBreak = found.number < document.blockCount() - 1;
    return p >= start && p <= start + found.block.length() - 1 + (hasBreak ? 1 : 0);
}

// A block of a few characters or none is rare; a handful of steps back settles nearly every
// position before the search falls back to bisection.
constexpr int kStepsBack = 4;

// The block holding box position p: the last block whose box start (document position plus
// block number) is <= p. Block i starts at document position p - i or earlier, so its number
// is at most that of the block at document position p, which holds the answer unless p lies
// within the first `number` characters of it; and p - i lies in block i or (on an LF) in
// block i + 1, which bounds i from below by the block at p - upper, less one.
BlockMemo BlockAt(const QTextDocument& document, int p) {
    const int last = LastDocumentPosition(document);
    QTextBlock block = document.findBlock(std::min(p, last));
    int upper = block.blockNumber();
    for (int step = 0; step < kStepsBack && block.isValid(); ++step, --upper) {
        const int position = block.position();
        if (position + upper <= p)
            return {block, upper, position, true};
        block = block.previous();
    }
    int lower = std::max(0, document.findBlock(std::clamp(p - upper, 0, last)).blockNumber() - 1);
    while (lower < upper) {
        const int middle = (lower + upper + 1) / 2;
        if (BoxBlockOf(document, middle).position + middle <= p)
            lower = middle;
        else
            upper = middle - 1;
    }
    return BoxBlockOf(document, lower);
}

}  // namespace

QTextCursor CursorOver(QTextDocument& document, DocumentRange range) {
    QTextCursor cursor(&document);
    cursor.setPosition(range.from);
    cursor.setPosition(range.to, QTextCursor::KeepAnchor);
    return cursor;
}

QTextCursor ReadingCursor(const QTextDocument& document, DocumentRange range) {
    return CursorOver(const_cast<QTextDocument&>(document), range);
}

int BoxLength(const QTextDocument& document) {
    return LastDocumentPosition(document) + document.blockCount() - 1;
}

int BoxPosition(const QTextDocument& document, int documentPosition) {
    const int position = std::clamp(documentPosition, 0, LastDocumentPosition(document));
    return position + document.findBlock(position).blockNumber();
}

DocumentPlace PlaceOf(const QTextDocument& document, int boxPosition, BlockMemo* memo) {
    const int p = std::clamp(boxPosition, 0, BoxLength(document));
    BlockMemo found;
    if (memo && memo->valid && BlockHolds(document, *memo, p)) {
        found = *memo;
    } else {
        found = BlockAt(document, p);
        if (memo)
            *memo = found;
    }
    const int offset = p - (found.position + found.number);
    const int textLength = found.block.length() - 1;
    if (offset <= textLength)
        return {found.position + offset, false};
    return {found.position + textLength, true};
}

BoxRanges RangesOf(const QTextDocument& document, int from, int to, BlockMemo* memo) {
    const DocumentPlace start = PlaceOf(document, from, memo);
    const DocumentPlace end = to > from ? PlaceOf(document, to, memo) : start;
    const int first = start.position + (start.onLineFeed ? 1 : 0);
    const int last = end.position + (end.onLineFeed ? 1 : 0);
    return {{first, std::max(first, end.position)}, {start.position, std::max(start.position, last)}};
}

QString BoxTextBetween(const QTextDocument& document, int from, int to) {
    if (to <= from)
        return {};
    const DocumentRange range = RangesOf(document, from, to).format;
    QString text = BoxTextOf(ReadingCursor(document, range).selectedText());
    // The wide range took whole breaks; drop the halves that lie outside [from, to).
    if (PlaceOf(document, from).onLineFeed)
        text.remove(0, 1);
    if (PlaceOf(document, to).onLineFeed)
        text.chop(1);
    return text;
}

QString BoxTextOf(QString documentText) {
    documentText.replace(kParagraphSeparator, QStringLiteral("\r\n"));
    documentText.replace(kLineSeparator, kVerticalTab);
    return documentText;
}

QString DocumentTextOf(QString boxText) {
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    boxText.replace(u'\r', u'\n');
    boxText.replace(kVerticalTab, kLineSeparator);
    return boxText;
}

}  // namespace qb
