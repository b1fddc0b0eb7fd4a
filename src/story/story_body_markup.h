#pragma once

#include <QString>
#include <array>
#include <vector>

#include "platform/richtext/format_runs.h"

namespace qb {

class RichTextBox;

// The body of the story file: one element "TextBox<N>" per non-empty story part (N = 0 … 6), in
// part order, holding the part's text with a small inline markup (<p/>, <b>, <i>, <u>, <sup>,
// <note>, <inter1> … <inter3>, <tab/>, <euro/>, <oe/>, <OE/>, &#160; and the five escapes),
// then an optional Signature element.

// A story part as the body walk reads it: its text (breaks as CR LF) and its formatting runs.
struct PartContent {
    QString text;
    std::vector<FormatRun> runs;
};
PartContent ReadPartContent(const RichTextBox& box);

// Words of the part without its protected characters (notes): 0 when nothing is left; else the
// blanks left, plus one, once line ends and , ; : . ? ! ' " are blanks and runs of blanks are
// folded as the stored counts always were (8 to 3 blanks, then 2, each fold made once).
int PartWordCount(const PartContent& part);

// The inline markup of one part, before the nesting fix-ups: the walk over every position,
// formatting tests first, then the character. Paragraph marks (182) right before a paragraph
// break are left out; trailing "<p/>" are not written. Inter-titles only in part 6, marked by
// the text colours interColors (colour values). A paragraph break never stands inside a note
// element, whatever format its mark took from the note before it.
QString PartMarkup(int part, const PartContent& content, const std::array<qint32, 3>& interColors);

// The fixed rewrites that put end tags meeting at one place back in nesting order (and a line
// end after each "<p/>", tabs out).
QString ApplyNestingFixUps(QString body);

// Closes and reopens inline elements where their runs overlap, so that every element nests
// properly; markup that already nests comes back unchanged.
QString RepairNesting(const QString& body);

// Every styled element that holds nothing ("<b></b>" or "<b/>" as a parser writes it back, also
// nested, "<i><b></b></i>") taken out: a styled empty line has no text to style, and an empty
// element would reach every output. Notes stay, empty or not.
QString RemoveEmptyStyles(QString body);


// Runs of blanks folded to one (6 to 2 blanks, each fold made once), the text's ends trimmed of
// blanks after each fold.
QString CollapseDuplicateBlanks(QString body);

// Builds gBodyXML from the main window's story parts and signature, as the story file holds it
// (one character per UTF-8 byte in UTF-8 stories). Empty when every part and the signature are.
void BuildBodyXML();

}  // namespace qb
