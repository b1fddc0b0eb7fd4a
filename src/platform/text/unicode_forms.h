#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace qb {

// Some systems write an accented letter as the letter followed by a combining accent ("e" and
// U+0301), others as one character ("é"); a reader sees the same word. Searches compare both
// sides in Unicode normalisation form C, so that each finds the other.

// The text in normalisation form C.
QString ToNfc(const QString& text);

// The text in normalisation form C, knowing for each of its characters which characters of the
// written text it stands for, so that a match found in the composed form selects the characters
// as they are written (a decomposed "é" is two of them, a letter under marks all of them).
// Composition is exact however many marks a letter carries, and costs what the length costs.
class NfcText {
public:
    explicit NfcText(const QString& written);

    const QString& text() const { return text_; }
    // The written range [first, last) that the composed characters [from, to) stand for; an empty
    // range gives the written position where it lies.
    int WrittenStart(int from) const;
    int WrittenEnd(int to) const;

    // Composed characters [composedStart, composedEnd) that stand together for the written
    // [writtenStart, writtenEnd), where composition changed what is written.
    struct Stretch {
        int composedStart;
        int composedEnd;
        int writtenStart;
        int writtenEnd;
    };

private:
    struct Written {
        int start;
        int end;
    };
    Written WrittenOf(int composed) const;  // the written characters a composed one stands for

    QString text_;
    int writtenLength_ = 0;
    std::vector<Stretch> changed_;  // in order; between them, characters stand as written
};

// A match in the written text.
struct TextMatch {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// Whether a find at `at` of `length` characters in the composed text is one (a whole-word search
// looks at its neighbours).
using ComposedMatchTest = std::function<bool(const QString& composed, qsizetype at, qsizetype length)>;

// Every match of `pattern` in `text` compared in normalisation form C, searching again one
// character after each find (overlapping finds all count); positions and lengths are those of
// the written text. None for an empty pattern.
QList<TextMatch> FindAllNfc(const QString& text, const QString& pattern, Qt::CaseSensitivity sensitivity,
                            const ComposedMatchTest& accept = {});

}  // namespace qb
