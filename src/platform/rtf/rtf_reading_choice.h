#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qb {

class DoubleByteBytes;

// Whether a "}" that raw double-byte text took as the trail byte of the lead byte before it is
// rather the end of that lead byte's group, judged by the text right after it.
//
// Read as a trail byte, the "}" leaves that text in the group, in the group's code page; read as
// an end, the lead byte stands alone and the text reads in the enclosing group's code page. A
// real character's trail byte is followed by more of its text, which reads well only in its own
// group's code page; a stray lead byte's "}" is followed by the enclosing group's text, which reads
// well only in that group's. Where both code pages read it the same, the text tells nothing.

// The runs of text bytes from offset on, as a reader takes them: levels holds the double-byte
// code page (nullptr for single bytes) of the group the text stands in, then of each group
// around it, as far as the document goes; a "}" moves the text out to the next level, a group
// opened within one reads in its code page, a font change in the code page fontPairs gives. A
// control word or a group's start or end ends a run, and a pair whose trail byte is a brace is a
// run of its own: it may be a stray byte's, whose reading tells nothing of this brace. With
// stopAtBrace, the runs end at the next pair whose trail byte is "}": how the text after that one
// reads hangs on how that "}" is read. What follows a destination may not be text and ends them
// all. Bounded, so that judging every "}" of a document stays linear, and by limit,
// where two readings that stop at different places compare the same bytes; a pair cut there is
// left out.
constexpr int kLevelFont = -2;   // the font of the run's level
constexpr int kDefaultFont = -1;  // the document's default font, after \plain
struct TextRun {
    QByteArray bytes;
    size_t level;
    int font;         // a font number, or one of the two above
    bool bracePair;   // a lead byte and a "{" or "}": a character or a group's edge
};
struct TextRuns {
    std::vector<TextRun> runs;
    size_t end = 0;  // where reading stopped
};
TextRuns TextRunsFrom(std::string_view input, size_t offset, const std::vector<const DoubleByteBytes*>& levels,
                      const std::function<const DoubleByteBytes*(int font)>& fontPairs, bool stopAtBrace,
                      size_t limit = SIZE_MAX);

// How badly a reading of text reads: characters no code page gives to real text (U+FFFD, C1
// controls, private use), characters a single-byte code page gives only to double-byte text read
// wrong (ƒ ‡ ‰ ‹ …), and neighbours that real text does not put together (letters of two scripts,
// a non-ASCII symbol against another non-ASCII character).
int OddCharacters(const QString& text);
// What one character no code page gives to real text weighs there; a character that is only
// unlikely, or two that clash, weigh one.
constexpr int kUndecodableWeight = 2;
// The characters of those that only text read in the wrong code page has: U+FFFD, C1 controls,
// private use, and the letters a single-byte code page gives the lead bytes of double-byte text.
int CharactersOnlyMisreadTextHas(const QString& text);

// What one reading makes of the text after the "}": how badly the text it shows reads
// (OddCharacters), and one for each character it hides that the other may show.
struct BraceReading {
    bool showsOwnGroup = true;  // the brace's group is text that shows
    int cost = 0;
    QStringList families;  // the fonts the text it shows is in, run by run
    void Add(const QString& text, bool shown);
};

// Above zero where the "}" is rather the end of its group, below zero where it is rather a trail
// byte, the larger the plainer: by how much better the text after it reads one way than the
// other; by the pair the lead byte makes with the "}", which a code page that has no character
// there has no real text there for; and, where nothing tells, by what reading it wrong costs.
// fontChanges: the text after it would read in another font as an end.
int EvidenceForGroupEnd(const BraceReading& asTrail, const BraceReading& asEnd, bool pairIsCharacter,
                        bool fontChanges);
// From here on the text itself says so, not only what reading it wrong would cost.
constexpr int kPlainEvidence = 2;

}  // namespace qb
