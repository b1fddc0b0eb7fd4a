#include "platform/richtext/box_positions.h"
#include "platform/richtext/composed_find.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"

#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

// Text is read in growing slices, so a search costs what lies between its start and its
// answer, not the length of the text: the first slice is small, as the next match of a
// search run again and again (Replace all) is usually near.
constexpr int kFirstSlice = 256;

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A boundary lies between two characters unless both are word characters.
bool IsWordBoundary(QChar before, QChar after) {
    return !(IsWordCharacter(before) && IsWordCharacter(after));
}

// Reads the box text forwards from a position, slice by slice, keeping what it read.
class ForwardText {
public:
    ForwardText(const QTextDocument& document, int from, int to, int patternLength)
        : document_(document), from_(from), loaded_(from), to_(to),
          slice_(std::max(kFirstSlice, 4 * patternLength)) {}

    const QString& text() const { return text_; }
    int from() const { return from_; }
    bool complete() const { return loaded_ >= to_; }

    void LoadMore() {
        const int next = std::min(to_, loaded_ + slice_);
        text_ += BoxTextBetween(document_, loaded_, next);
        loaded_ = next;
        slice_ *= 2;
    }

private:
    const QTextDocument& document_;
    int from_;
    int loaded_;
    int to_;
    int slice_;
    QString text_;
};

// Whether the match at `found` in `text` is one: with whole word, a word boundary on both sides
// (outside the text, `before` and `after` stand for its neighbours).
bool MatchAccepted(const QString& text, qsizetype found, const QString& pattern, bool wholeWord, QChar before,
                   QChar after) {
    if (!wholeWord)
        return true;
    const qsizetype matchEnd = found + pattern.size();
    const QChar previous = found > 0 ? text.at(found - 1) : before;
    const QChar next = matchEnd < text.size() ? text.at(matchEnd) : after;
    return IsWordBoundary(previous, pattern.front()) && IsWordBoundary(pattern.back(), next);
}

Qt::CaseSensitivity SensitivityOf(int options) {
    return (options & RichTextBox::kFindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The character at box position p, or a blank outside [0, length).
QChar CharacterAt(const QTextDocument& document, int p) {
    if (p < 0 || p >= BoxLength(document))
        return u' ';
    return BoxTextBetween(document, p, p + 1).at(0);
}

int FindInDocument(const QTextDocument& document, const QString& pattern, int start, int end,
                   Qt::CaseSensitivity sensitivity, bool wholeWord) {
    ForwardText reader(document, start, end, static_cast<int>(pattern.size()));
    const QChar before = CharacterAt(document, start - 1);
    const QChar after = CharacterAt(document, end);
    int searchFrom = 0;
    while (true) {
        reader.LoadMore();
        const QString& text = reader.text();
        int found = text.indexOf(pattern, searchFrom, sensitivity);
        while (found >= 0) {
            const int matchEnd = found + pattern.size();
            if (wholeWord && matchEnd == text.size() && !reader.complete())
                break;  // the character after the match is not read yet
            if (MatchAccepted(text, found, pattern, wholeWord, before, after))
                return reader.from() + found;
            found = text.indexOf(pattern, found + 1, sensitivity);
        }
        if (reader.complete())
            return -1;
        searchFrom = found >= 0 ? found : std::max(0, int(text.size()) - int(pattern.size()) + 1);
    }
}

// FindInDocument in normalisation form C. The text read so far is composed again after each
// slice: a match that reaches the last character read waits for the next slice, which may hold
// accents that combine with it. `length` gets the match's length in the box.
int FindComposedInDocument(const QTextDocument& document, const QString& pattern, int start, int end,
                           Qt::CaseSensitivity sensitivity, bool wholeWord, int& length) {
    const QString wanted = ToNfc(pattern);
    ForwardText reader(document, start, end, static_cast<int>(wanted.size()));
    const QChar before = CharacterAt(document, start - 1);
    const QChar after = CharacterAt(document, end);
    while (true) {
        reader.LoadMore();
        const NfcText composed(reader.text());
        const QString& text = composed.text();
        const int loaded = static_cast<int>(reader.text().size());
        for (qsizetype found = text.indexOf(wanted, 0, sensitivity); found >= 0;
             found = text.indexOf(wanted, found + 1, sensitivity)) {
            const int from = composed.WrittenStart(static_cast<int>(found));
            const int to = composed.WrittenEnd(static_cast<int>(found + wanted.size()));
            if (to == loaded && !reader.complete())
                break;
            if (MatchAccepted(text, found, wanted, wholeWord, before, after)) {
                length = to - from;
                return reader.from() + from;
            }
        }
        if (reader.complete())
            return -1;
    }
}

// How far from `from` the characters pass `accept`, walking forwards to `limit` or
// backwards to 0; the result is the position where the walk stopped.
template <class Accept>
int WalkForward(const QTextDocument& document, int from, Accept accept) {
    const int length = BoxLength(document);
    int position = from;
    int slice = 64;
    while (position < length) {
        const int next = std::min(length, position + slice);
        const QString text = BoxTextBetween(document, position, next);
        for (const QChar c : text) {
            if (!accept(c))
                return position;
            ++position;
        }
        slice *= 2;
    }
    return position;
}

template <class Accept>
int WalkBackward(const QTextDocument& document, int from, Accept accept) {
    int position = from;
    int slice = 64;
    while (position > 0) {
        const int previous = std::max(0, position - slice);
        const QString text = BoxTextBetween(document, previous, position);
        for (auto it = text.crbegin(); it != text.crend(); ++it) {
            if (!accept(*it))
                return position;
            --position;
        }
        slice *= 2;
    }
    return position;
}

}  // namespace

int RichTextBox::Find(const QString& text, int start, int end, int options) {
    const int length = BoxLength(*document());
    start = std::max(0, start);
    end = (end < 0 || end > length) ? length : end;
    if (text.isEmpty() || start + text.size() > end)
        return -1;
    const int found =
        FindInDocument(*document(), text, start, end, SensitivityOf(options), options & kFindWholeWord);
    if (found >= 0 && !(options & kFindNoHighlight))
        Select(found, found + text.size());
    return found;
}

QList<int> RichTextBox::FindAll(const QString& text, int options) const {
    QList<int> found;
    if (text.isEmpty())
        return found;
    const QString all = Text();
    const Qt::CaseSensitivity sensitivity = SensitivityOf(options);
    const bool wholeWord = options & kFindWholeWord;
    for (qsizetype p = all.indexOf(text, 0, sensitivity); p >= 0; p = all.indexOf(text, p + 1, sensitivity)) {
        if (MatchAccepted(all, p, text, wholeWord, u' ', u' '))
            found.append(static_cast<int>(p));
    }
    return found;
}

int FindComposed(RichTextBox& box, const QString& text, int start, int end, int options) {
    const int length = BoxLength(*box.document());
    start = std::max(0, start);
    end = (end < 0 || end > length) ? length : end;
    if (text.isEmpty() || start >= end)
        return -1;
    int matchLength = 0;
    const int found = FindComposedInDocument(*box.document(), text, start, end, SensitivityOf(options),
                                             options & RichTextBox::kFindWholeWord, matchLength);
    if (found >= 0 && !(options & RichTextBox::kFindNoHighlight)) {
        box.SetSelStart(found);
        box.SetSelLength(matchLength);
    }
    return found;
}

QList<TextMatch> FindAllComposed(const RichTextBox& box, const QString& text, int options) {
    const bool wholeWord = options & RichTextBox::kFindWholeWord;
    return FindAllNfc(box.Text(), text, SensitivityOf(options), [wholeWord](const QString& composed, qsizetype at, qsizetype length) {
        return !wholeWord || MatchAccepted(composed, at, composed.mid(at, length), true, u' ', u' ');
    });
}

// Span: the end of the selection (forward) or its start (backward) moves over the characters
// that are in the set (or, with negate, that are not), stopping before the first that fails.
void RichTextBox::Span(const QString& characters, bool forward, bool negate) {
    const auto accept = [&](QChar c) { return characters.contains(c) != negate; };
    const BoxSelection selection = Selection();
    if (forward)
        Select(selection.from, WalkForward(*document(), selection.to, accept));
    else
        Select(WalkBackward(*document(), selection.from, accept), selection.to);
}

// UpTo: the caret moves from the end of the selection (forward) or its start (backward) up to
// the first character in the set (or, with negate, not in it), never over it: forwards it
// stops before that character, backwards just after it; at the end (or start) of the text
// when there is none. Nothing stays selected.
void RichTextBox::UpTo(const QString& characters, bool forward, bool negate) {
    const auto passOver = [&](QChar c) { return characters.contains(c) == negate; };
    const BoxSelection selection = Selection();
    const int caret = forward ? WalkForward(*document(), selection.to, passOver)
                              : WalkBackward(*document(), selection.from, passOver);
    Select(caret, caret);
}

}  // namespace qb
