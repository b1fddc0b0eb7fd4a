#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <functional>
#include <optional>

class QTextDocument;

namespace qb {

// The character format of the document character at `position`; a paragraph separator
// carries its own format (the one Qt keeps as the next block's character format).
QTextCharFormat FormatOfCharacter(const QTextDocument& document, int position);

// Calls visit with the format of every run of characters in [from, to), separators
// included, until visit returns false.
void ForEachFormat(const QTextDocument& document, int from, int to,
                   const std::function<bool(const QTextCharFormat&)>& visit);

// The value `read` gives for every character of [from, to), or nothing when they differ.
template <class T, class Read>
std::optional<T> UniformValue(const QTextDocument& document, int from, int to, Read read) {
    std::optional<T> value;
    bool mixed = false;
    ForEachFormat(document, from, to, [&](const QTextCharFormat& format) {
        const T next = read(format);
        if (!value)
            value = next;
        else if (!(*value == next))
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

// What the box reports of one character's format (SelBold, SelUnderline, SelColor,
// SelCharOffset, SelProtected): a colour never set reads as black.
bool IsBold(const QTextCharFormat& format);
bool IsUnderlined(const QTextCharFormat& format);
QColor ColorOf(const QTextCharFormat& format);
int CharOffsetOf(const QTextCharFormat& format);
bool IsProtected(const QTextCharFormat& format);

// A protected run's format taken over by text written at its edge: without the protection, the
// highlight and the wave underline that make the run a note, the rest (font, colour) kept.
QTextCharFormat OrdinaryTextFormat(QTextCharFormat format);

// The font name and size in points a character shows (SelFontName, SelFontSize): its own, else
// those of the document's default font.
QString FontNameOf(const QTextCharFormat& format, const QFont& documentFont);
double FontPointSizeOf(const QTextCharFormat& format, const QFont& documentFont);

// True when any character of [from, to) is protected.
bool HasProtected(const QTextDocument& document, int from, int to);

// True when the characters on both sides of document position `position` are protected: a
// caret there stands inside a protected run, not at its edge.
bool InsideProtectedRun(const QTextDocument& document, int position);

}  // namespace qb
