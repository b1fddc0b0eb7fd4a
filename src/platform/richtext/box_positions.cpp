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

// Box position where block `number` starts: one extra character for every earlier break.
int BoxStartOf(const QTextDocument& document, int number) {
    return document.findBlockByNumber(number).position() + number;
}

// Number of the block holding box position p. Block i holds p when its box start is <= p and
// the next one's is > p. Block i starts at document position p - i or earlier, so i is at most
// the number of the block at document position p; and p - i lies in block i or (on an LF) in
// block i + 1, which bounds i from below by the block at p - upper, less one.
int BlockNumberAt(const QTextDocument& document, int p) {
    const int last = LastDocumentPosition(document);
    int upper = document.findBlock(std::min(p, last)).blockNumber();
    int lower = std::max(0, document.findBlock(std::clamp(p - upper, 0, last)).blockNumber() - 1);
    while (lower < upper) {
        const int middle = (lower + upper + 1) / 2;
        if (BoxStartOf(document, middle) <= p)
            lower = middle;
        else
            upper = middle - 1;
    }
    return lower;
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

DocumentPlace PlaceOf(const QTextDocument& document, int boxPosition) {
    const int p = std::clamp(boxPosition, 0, BoxLength(document));
    const int number = BlockNumberAt(document, p);
    const QTextBlock block = document.findBlockByNumber(number);
    const int offset = p - (block.position() + number);
    const int textLength = block.length() - 1;
    if (offset <= textLength)
        return {block.position() + offset, false};
    return {block.position() + textLength, true};
}

DocumentRange TextRangeOf(const QTextDocument& document, int from, int to) {
    const DocumentPlace start = PlaceOf(document, from);
    const DocumentPlace end = PlaceOf(document, std::max(from, to));
    const int first = start.position + (start.onLineFeed ? 1 : 0);
    return {first, std::max(first, end.position)};
}

DocumentRange FormatRangeOf(const QTextDocument& document, int from, int to) {
    const DocumentPlace start = PlaceOf(document, from);
    const DocumentPlace end = PlaceOf(document, std::max(from, to));
    return {start.position, std::max(start.position, end.position + (end.onLineFeed ? 1 : 0))};
}

QString BoxTextBetween(const QTextDocument& document, int from, int to) {
    if (to <= from)
        return {};
    const DocumentRange range = FormatRangeOf(document, from, to);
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
