#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <vector>

#include "core/globals.h"
#include "language/word_lists.h"

namespace qb {

struct EmptyWordsTable;

// The word count of the statistics window, without the window: the distinct words of the story
// parts with their number of occurrences. Numbers and one-character tokens are not words; two
// tokens are the same word when their capitals are equal (accents count), and a word keeps the
// spelling it was first met in.

inline constexpr int kWordTableLimit = 32000;  // distinct words per first letter

struct CountedWord {
    QString word;
    int count = 0;
};

// A part's text made ready for the split at blanks: the apostrophes of the four French compounds
// kept, every delimiter and the no-break mark made a blank, runs of blanks shortened.
QString PrepareWordText(const QString& text);

class WordCounter {
public:
    // With `emptyWords` the words it holds are left out.
    explicit WordCounter(const EmptyWordsTable* emptyWords = nullptr);

    // Counts the words of one part's text, notes already taken out. Once a first-letter table
    // is full, a new word of that letter stops the count for good: false, now and after.
    bool CountText(const QString& text);
    bool Full() const { return full_; }

    // Tables "A" to "Z", then the others; each in list order.
    std::vector<CountedWord> Words() const;

private:
    bool CountToken(const QString& token);

    struct Table {
        std::vector<CountedWord> entries;
        QHash<QString, int> byKey;  // capitals → entry
    };
    std::array<Table, kFirstLetterRows> tables_;
    const EmptyWordsTable* emptyWords_;
    bool full_ = false;
};

// The words of the seven parts' texts, as WordCounter counts them.
struct StoryWordCount {
    std::vector<CountedWord> words;
    bool stoppedAtLimit = false;
};
StoryWordCount CountStoryWords(const std::array<QString, kStoryPartCount>& partTexts,
                               const EmptyWordsTable* emptyWords = nullptr);

}  // namespace qb
