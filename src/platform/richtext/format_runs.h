#pragma once

#include <QtGlobal>
#include <functional>

namespace qb {

class RichTextBox;

// One run of characters of a rich-text box that all report the same formatting, in box
// positions: what reading SelBold, SelItalic, SelUnderline, SelColor, SelCharOffset and
// SelProtected with each of its characters selected in turn would give, without moving the
// selection. A paragraph break is a run of its own, two positions long (CR and LF), with the
// break's own format.
struct FormatRun {
    int start = 0;
    int length = 0;
    bool paragraphBreak = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool isProtected = false;
    qint32 color = 0;    // colour value 0x00BBGGRR, as SelColor reports it
    int charOffset = 0;  // twips, > 0 raised
};

// Visits the runs of the whole text in order; together they cover 0 … TextLength(). Runs next to
// each other may have the same formatting. Costs O(n) in the length of the text.
void ForEachFormatRun(const RichTextBox& box, const std::function<void(const FormatRun&)>& visit);

}  // namespace qb
