#pragma once

namespace qb {

class XmlNode;

// Takes a note anchored in a story part out of the part's markup. The paragraph breaks it holds
// stay where it stood, empty: they are the story's breaks, not the note's text (files saved
// before breaks were kept out of notes hold the break that ends a note's paragraph inside it).
// Everything else of the note goes with it.
void TakeAnchoredNoteOut(const XmlNode& note);

}  // namespace qb
