#pragma once

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>
#include <vector>

#include "platform/rtf/rtf_parser.h"

class QTextDocument;

namespace qb {

class RichTextBox;

// A draft's text taken out of its document as paragraphs of runs, so that a change touching
// thousands of places is one pass over the runs instead of an edit of the document's fragment
// tree at every place. Written back, the document reads as if each change had been made in it.
//
// Positions are document positions: a paragraph break is one character, after the paragraph's
// text, and carries the next paragraph's markFormat (as a document's separator does).
struct DraftParagraph {
    QTextBlockFormat blockFormat;
    QTextCharFormat markFormat;  // the paragraph's own character format: its break's before it
    std::vector<RtfRun> runs;
    int length = 0;  // characters, without the break
};
using DraftRuns = std::vector<DraftParagraph>;

DraftRuns ReadDraftRuns(const QTextDocument& document);

// Replaces the box's text by paragraphs first … last, with their formats, layouts and marks.
void WriteDraftRuns(RichTextBox& box, const DraftRuns& runs, size_t first, size_t last);

// Box positions (a break as CR LF) to document positions; a position on a break is the break's.
class DraftPositions {
public:
    explicit DraftPositions(const DraftRuns& runs);
    int DocumentPosition(int boxPosition) const;
    size_t ParagraphAt(int documentPosition) const;  // the paragraph holding it, or whose break it is
    int BoxStart(size_t paragraph) const { return boxStarts_[paragraph]; }
    int DocumentStart(size_t paragraph) const { return documentStarts_[paragraph]; }

private:
    std::vector<int> boxStarts_;
    std::vector<int> documentStarts_;
    std::vector<int> lengths_;
};

// A format merged into every character of [from, to), breaks included, as a cursor's
// mergeCharFormat does.
struct DraftFormatChange {
    int from = 0;
    int to = 0;
    QTextCharFormat modifier;
};

// Characters [from, to) of one paragraph each, taken out.
struct DraftCut {
    int from = 0;
    int to = 0;
};

// Both lists sorted, their ranges apart from one another; formats are merged before any cut.
DraftRuns ChangeDraftRuns(const DraftRuns& runs, const std::vector<DraftFormatChange>& changes,
                          const std::vector<DraftCut>& cuts);

// For each of the sorted, separate ranges: the font size every character of it shows (a break
// counted with its format), as the box's SelFontSize reports it; nothing when they differ.
std::vector<std::optional<double>> UniformFontSizes(const DraftRuns& runs, const std::vector<DraftCut>& ranges,
                                                    const QFont& documentFont);

// Takes [from, to) out, breaks included, as the document does: the paragraph where it starts
// keeps its mark and is joined by what follows `to` in the paragraph where it ends; the layout is
// that of the first paragraph, or of the last when the range takes all of the first's text.
void RemoveDraftRange(DraftRuns& runs, int from, int to);

// What the box reads from the RTF the draft writes of these paragraphs (TextRTF, then SetTextRTF
// of another box), without the RTF between; nothing for text whose RTF would read otherwise.
// writtenFont and readFont: the default fonts of the draft's document and of the box's.
std::optional<RtfContent> ContentAsRtfReads(const DraftRuns& runs, const QFont& writtenFont, const QFont& readFont);

}  // namespace qb
