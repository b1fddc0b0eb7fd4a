#pragma once

#include <QString>

namespace qb {

// Characters an output could not hold: its code page or its fonts lack them, and a "?" or nothing
// stands in the file where they were. The exports keep their formats; they say what was lost.
struct LostCharacters {
    qsizetype count = 0;
    char32_t first = 0;  // the first one met; 0 while none is

    void Note(char32_t character) {
        if (count++ == 0)
            first = character;
    }
    bool Any() const { return count > 0; }
};

// What the last destination export could not write (ExportForDestination starts it afresh); the
// senders report it with the item.
extern LostCharacters gExportLostCharacters;

// "Characters not written: 1813 (first: "Ж" U+0416)" in the configured words; "" when none is lost.
QString LostCharactersText(const LostCharacters& lost);

}  // namespace qb
