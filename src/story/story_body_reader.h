#pragma once

#include <QFont>
#include <QString>

#include "platform/rtf/rtf_parser.h"

namespace qb {

class XmlNode;

// The story parts, the signature and the notes of a parsed story file, read into the main window
// as the new-story reset left it.

// The rich text of one part element (TextBox0 … TextBox6) as RTF the story parts read, built from
// the parsed nodes: text stays text (a literal "<b>" typed by the user comes back as those three
// characters), <p/> and <p></p> end paragraphs, the inline elements give bold, italic, underline,
// raised text (100 twips higher, 3 points smaller than baseSize), note runs in the bookmark
// colour and, in part 6 only, inter-titles in their colour and bold. Line ends, tabs and
// paragraph separators inside the element carry no meaning; blanks around the whole text and
// paragraph ends at its end are dropped. A non-breaking space becomes the marker character in
// the marker colour. *noteChars receives the length of the note runs, as the part will hold them.
QString PartRtf(const XmlNode& element, int part, double baseSize, int* noteChars);

// What the rich-text box reads from PartRtf's text (its default font being defaultFont), built
// straight from the nodes: opening a long story spends nothing on writing and reading RTF.
RtfContent PartContent(const XmlNode& element, int part, double baseSize, const QFont& defaultFont, int* noteChars);

// Body/TextBox0 … TextBox6 into the parts (counted and checked against the story type),
// Body/Signature into the signature, Notes/Note into the notes tree when notes are in use.
void ReadStoryBody(const XmlNode& root);

}  // namespace qb
