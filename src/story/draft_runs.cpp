/*
 * Holds a rich text document as plain paragraphs of formatted runs (DraftRuns), read from a
 * QTextDocument, edited as data and written back into a RichTextBox. Edits address characters by
 * document positions, in which each paragraph break counts one; DraftPositions maps the box's
 * positions, which count two per break, onto them. ChangeDraftRuns and UniformFontSizes walk
 * sorted, separate ranges in a single pass with RangeWalk. RemoveDraftRange joins paragraphs
 * across a removed range, and ContentAsRtfReads predicts what an RTF write and read would give
 * back, using RtfRoundTrip's cached one-character trips.
 */
#include "story/draft_runs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_writer.h"

namespace qb {

namespace {

// Walks sorted, separate ranges along positions that only grow.
template <class Range>
class RangeWalk {
public:
    // Keeps a reference, so the vector must outlive the walk. Ranges are half-open (from
    // inclusive, to exclusive), sorted and not overlapping.
    explicit RangeWalk(const std::vector<Range>& ranges) : ranges_(ranges) {}

    // The range holding `position`, or nullptr.
    const Range* At(int position) {
        // Ranges ending at or before position are passed for good, which is why positions must
        // never go back: a later, smaller position could miss a range already passed.
        while (next_ < ranges_.size() && ranges_[next_].to <= position)
            ++next_;
        if (next_ < ranges_.size() && ranges_[next_].from <= position)
            return &ranges_[next_];
        return nullptr;
    }
    // Where the next range starts after `position`, or `limit`.
    int NextStart(int position, int limit) {
        At(position);
        // Example: ranges [5,8) and [12,15) at position 9 with limit 20: At passes [5,8), and 12
        // is returned; with limit 10, 10 is returned. Inside a range, limit is returned.
        return next_ < ranges_.size() && ranges_[next_].from > position ? std::min(limit, ranges_[next_].from) : limit;
    }
    // Valid only for a pointer returned by At on this same walk.
    size_t Index(const Range* range) const { return static_cast<size_t>(range - ranges_.data()); }

private:
    const std::vector<Range>& ranges_;
    size_t next_ = 0;
};

// Takes characters [from, to) out of the paragraph's runs, touching only the runs they fall in.
void RemoveFromRuns(DraftParagraph& paragraph, int from, int to) {
    std::vector<RtfRun>& runs = paragraph.runs;
    // first becomes the run in which from falls and firstStart that run's start in the paragraph;
    // a from at a run's end moves on to the next run.
    size_t first = 0;
    int firstStart = 0;
    while (first < runs.size() && firstStart + runs[first].text.size() <= from)
        firstStart += static_cast<int>(runs[first++].text.size());
    size_t last = first;
    int lastStart = firstStart;
    // last becomes the run inside which to falls, or runs.size() when to reaches the end; a to
    // exactly at a boundary makes the run after it last, and nothing is removed from that run.
    while (last < runs.size() && lastStart + runs[last].text.size() <= to)
        lastStart += static_cast<int>(runs[last++].text.size());
    if (first == last) {
        if (first < runs.size())
            runs[first].text.remove(from - firstStart, to - from);
    } else {
        runs[first].text.truncate(from - firstStart);
        if (last < runs.size())
            runs[last].text.remove(0, to - lastStart);
        // Example: runs "ab", "cd", "ef" with [1,5): first is 0 and last is 2, "ab" becomes "a",
        // "ef" becomes "f", and "cd" is erased, leaving "a" and "f"; had the first run been
        // emptied, it would be erased too.
        const size_t keepFirst = runs[first].text.isEmpty() ? 0 : 1;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first + keepFirst),
                   runs.begin() + static_cast<std::ptrdiff_t>(last));
    }
    // Callers pass from <= to within the paragraph's text; the length drops by their difference.
    paragraph.length -= to - from;
}

// The font and sizes of a format, or a paragraph's layout, as the box reads them from the RTF
// the draft writes: found once for each distinct one by writing it and reading it back.
class RtfRoundTrip {
public:
    // writtenFont is the default font of each trip's document and readFont the font ParseRtf reads
    // with. Results are cached per instance, so one instance serves one conversion.
    RtfRoundTrip(const QFont& writtenFont, const QFont& readFont) : writtenFont_(writtenFont), readFont_(readFont) {}

    // Nothing past a few dozen distinct ones: the text is then written and read as a whole.
    const QTextCharFormat* Format(const QTextCharFormat& format) {
        // The format found last is tried first, since neighbouring runs often share one; after
        // that, a linear search over at most kMaxDistinct entries.
        if (lastFormat_ < formats_.size() && formats_[lastFormat_].first == format)
            return &formats_[lastFormat_].second;
        for (size_t i = 0; i < formats_.size(); ++i) {
            if (formats_[i].first == format) {
                lastFormat_ = i;
                return &formats_[i].second;
            }
        }
        if (formats_.size() >= kMaxDistinct)
            return nullptr;
        const std::optional<RtfParagraph> read = Trip(QTextBlockFormat(), format);
        // A trip must give back exactly one run for the single character written; anything else is
        // a failure and is not cached.
        if (!read || read->runs.size() != 1)
            return nullptr;
        formats_.emplace_back(format, read->runs.front().format);
        lastFormat_ = formats_.size() - 1;
        return &formats_.back().second;
    }

    const RtfParagraph* Layout(const QTextBlockFormat& format) {
        for (const auto& [written, read] : layouts_) {
            if (written == format)
                return &read;
        }
        if (layouts_.size() >= kMaxDistinct)
            return nullptr;
        std::optional<RtfParagraph> read = Trip(format, QTextCharFormat());
        if (!read)
            return nullptr;
        // Only the paragraph's layout fields are used; the run of the sample character is dropped.
        read->runs.clear();
        layouts_.emplace_back(format, std::move(*read));
        return &layouts_.back().second;
    }

private:
    // Bounds each of the two caches separately.
    static constexpr size_t kMaxDistinct = 32;

    std::optional<RtfParagraph> Trip(const QTextBlockFormat& layout, const QTextCharFormat& format) const {
        QTextDocument document;
        document.setDefaultFont(writtenFont_);
        QTextCursor cursor(&document);
        cursor.setBlockFormat(layout);
        // A single character carries the format, so the written RTF holds no more than is needed
        // to read that format back.
        cursor.insertText(QStringLiteral("x"), format);
        const RtfParseResult parsed = ParseRtf(WriteRtf(document), readFont_);
        if (!parsed.content || parsed.content->paragraphs.size() != 1)
            return std::nullopt;
        return parsed.content->paragraphs.front();
    }

    const QFont writtenFont_;
    const QFont readFont_;
    std::vector<std::pair<QTextCharFormat, QTextCharFormat>> formats_;
    std::vector<std::pair<QTextBlockFormat, RtfParagraph>> layouts_;
    size_t lastFormat_ = 0;
};

// Characters that RTF gives back as they are: no breaks, tabs, controls, place holders or
// halves of surrogate pairs, whose writing and reading differ.
bool ReadsBackAsWritten(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || (u >= 0xD800 && u < 0xE000) || u == 0x2028 || u == 0x2029 ||
            u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u > 0xFFFD)
            return false;
    }
    return true;
}

}  // namespace

// Gives one DraftParagraph per block, in order; each fragment of the block becomes one run with
// the fragment's text and character format.
DraftRuns ReadDraftRuns(const QTextDocument& document) {
    DraftRuns runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        DraftParagraph paragraph;
        paragraph.blockFormat = block.blockFormat();
        paragraph.markFormat = block.charFormat();
        // block.length() includes the paragraph separator, so length counts only the text: an
        // empty block gives 0 and no runs.
        paragraph.length = block.length() - 1;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            paragraph.runs.push_back({fragment.text(), fragment.charFormat()});
        }
        runs.push_back(std::move(paragraph));
    }
    return runs;
}

// Replaces the box's content with paragraphs first to last inclusive, so first <= last <
// runs.size() is required. Run formats go in through SetTextContent; block and mark formats are
// set directly afterwards.
void WriteDraftRuns(RichTextBox& box, const DraftRuns& runs, size_t first, size_t last) {
    RtfContent content;
    for (size_t i = first; i <= last; ++i) {
        RtfParagraph paragraph;
        paragraph.runs = runs[i].runs;
        paragraph.markFormat = runs[i].markFormat;
        content.paragraphs.push_back(std::move(paragraph));
    }
    box.SetTextContent(content);
    // Filled anew, a paragraph takes its layout and its mark from the one before; those that had
    // others get theirs back.
    QTextDocument& document = *box.document();
    QTextCursor edit(&document);
    // The corrections form one edit block, which the document's undo history counts as a single
    // step.
    edit.beginEditBlock();
    size_t i = first;
    // Blocks are paired with paragraphs from the box's first block and index first; a block that
    // already matches both formats is left untouched.
    for (QTextBlock block = document.begin(); block.isValid() && i <= last; block = block.next(), ++i) {
        if (block.blockFormat() == runs[i].blockFormat && block.charFormat() == runs[i].markFormat)
            continue;
        QTextCursor cursor(block);
        cursor.setBlockFormat(runs[i].blockFormat);
        cursor.setBlockCharFormat(runs[i].markFormat);
    }
    edit.endEditBlock();
}

DraftPositions::DraftPositions(const DraftRuns& runs) {
    int box = 0;
    int position = 0;
    for (const DraftParagraph& paragraph : runs) {
        boxStarts_.push_back(box);
        documentStarts_.push_back(position);
        lengths_.push_back(paragraph.length);
        // Example: paragraphs of lengths 3 and 4 give box starts 0 and 5 and document starts 0 and
        // 4, because the box counts two characters after each paragraph and the document counts
        // one.
        box += paragraph.length + 2;
        position += paragraph.length + 1;
    }
}

int DraftPositions::DocumentPosition(int boxPosition) const {
    const auto after = std::upper_bound(boxStarts_.begin(), boxStarts_.end(), boxPosition);
    const size_t paragraph = after == boxStarts_.begin() ? 0 : static_cast<size_t>(after - boxStarts_.begin() - 1);
    // The paragraph is the last one starting at or before boxPosition, or the first one for a
    // position before all of them; an offset past its text, on its break, is held at its end. With
    // lengths 3 and 4, box position 4 gives 3 and box 6 gives 5.
    return documentStarts_[paragraph] + std::min(boxPosition - boxStarts_[paragraph], lengths_[paragraph]);
}

// A position on a paragraph's break belongs to that paragraph: with starts 0 and 4, position 3
// gives 0 and position 4 gives 1.
size_t DraftPositions::ParagraphAt(int documentPosition) const {
    const auto after = std::upper_bound(documentStarts_.begin(), documentStarts_.end(), documentPosition);
    return after == documentStarts_.begin() ? 0 : static_cast<size_t>(after - documentStarts_.begin() - 1);
}

// changes and cuts are in document positions, each list sorted and not overlapping. Cut characters
// are dropped; changed ones get their run's format merged with the change's modifier. Runs are
// split at every range boundary.
DraftRuns ChangeDraftRuns(const DraftRuns& runs, const std::vector<DraftFormatChange>& changes,
                          const std::vector<DraftCut>& cuts) {
    DraftRuns changed;
    changed.reserve(runs.size());
    RangeWalk<DraftFormatChange> changeWalk(changes);
    RangeWalk<DraftCut> cutWalk(cuts);
    // Most pieces merge the same modifier into the same format: the result is shared.
    QTextCharFormat lastFormat;
    const DraftFormatChange* lastChange = nullptr;
    QTextCharFormat lastMerged;
    const auto merged = [&](const QTextCharFormat& format, const DraftFormatChange& change) {
        // A new merge is made only when the format or the modifier differs from the previous
        // piece's; equal ones reuse lastMerged.
        if (!lastChange || !(lastChange->modifier == change.modifier) || !(lastFormat == format)) {
            lastFormat = format;
            lastChange = &change;
            lastMerged = format;
            lastMerged.merge(change.modifier);
        }
        return lastMerged;
    };
    int base = 0;  // where the paragraph starts
    std::optional<QTextCharFormat> nextMark;
    for (const DraftParagraph& paragraph : runs) {
        DraftParagraph result;
        result.blockFormat = paragraph.blockFormat;
        // A change covering the previous paragraph's break has already given this paragraph its
        // mark.
        result.markFormat = nextMark ? *nextMark : paragraph.markFormat;
        nextMark.reset();
        int start = base;
        for (const RtfRun& run : paragraph.runs) {
            const int end = start + static_cast<int>(run.text.size());
            for (int position = start; position < end;) {
                const DraftFormatChange* change = changeWalk.At(position);
                const DraftCut* cut = cutWalk.At(position);
                int pieceEnd = change ? std::min(end, change->to) : changeWalk.NextStart(position, end);
                // A piece ends at the earliest of the run's end, the end of the range holding
                // position, or the start of the next range, for changes and then for cuts.
                // Example: a run spanning 10 to 20 with change [12,30) and cut [15,17) gives 10–12
                // unchanged, 12–15 changed, 15–17 dropped and 17–20 changed.
                pieceEnd = cut ? std::min(pieceEnd, cut->to) : cutWalk.NextStart(position, pieceEnd);
                if (!cut) {
                    const QTextCharFormat format = change ? merged(run.format, *change) : QTextCharFormat(run.format);
                    result.runs.push_back({run.text.mid(position - start, pieceEnd - position), format});
                    result.length += pieceEnd - position;
                }
                position = pieceEnd;
            }
            start = end;
        }
        const int separator = base + paragraph.length;
        // The paragraph's break sits at separator; a change covering it goes into the next
        // paragraph's mark, merged onto that mark's own format. The last paragraph has no next
        // mark to take it.
        if (const DraftFormatChange* change = changeWalk.At(separator)) {
            if (&paragraph != &runs.back()) {
                nextMark = (&paragraph + 1)->markFormat;
                nextMark->merge(change->modifier);
            }
        }
        changed.push_back(std::move(result));
        // Positions go on past the break, which counts as one character.
        base = separator + 1;
    }
    return changed;
}

// For each range, gives the one point size that all its characters share, with a covered break
// counted through the mark of the paragraph after it. A range gets no value when sizes differ or
// when it covers no character. Ranges must be sorted and not overlapping.
std::vector<std::optional<double>> UniformFontSizes(const DraftRuns& runs, const std::vector<DraftCut>& ranges,
                                                    const QFont& documentFont) {
    std::vector<std::optional<double>> sizes(ranges.size());
    std::vector<bool> mixed(ranges.size(), false);
    RangeWalk<DraftCut> walk(ranges);
    const auto note = [&](const DraftCut* range, const QTextCharFormat& format) {
        const size_t i = walk.Index(range);
        const double size = FontPointSizeOf(format, documentFont);
        if (!sizes[i])
            sizes[i] = size;
        else if (*sizes[i] != size)
            mixed[i] = true;
    };
    int base = 0;
    for (size_t p = 0; p < runs.size(); ++p) {
        int start = base;
        for (const RtfRun& run : runs[p].runs) {
            const int end = start + static_cast<int>(run.text.size());
            for (int position = start; position < end;) {
                const DraftCut* range = walk.At(position);
                if (!range) {
                    position = walk.NextStart(position, end);
                    continue;
                }
                note(range, run.format);
                // One note per piece is enough, because a run has a single format.
                position = std::min(end, range->to);
            }
            start = end;
        }
        const int separator = base + runs[p].length;
        // A break inside a range is noted with the next paragraph's mark format; the last
        // paragraph has none, so nothing is noted for it.
        if (p + 1 < runs.size()) {
            if (const DraftCut* range = walk.At(separator))
                note(range, runs[p + 1].markFormat);
        }
        base = separator + 1;
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (mixed[i])
            sizes[i].reset();
    }
    return sizes;
}

// from and to are document positions, with to exclusive; an empty or reversed range changes
// nothing.
void RemoveDraftRange(DraftRuns& runs, int from, int to) {
    if (to <= from)
        return;
    const DraftPositions positions(runs);
    const size_t first = positions.ParagraphAt(from);
    const size_t last = positions.ParagraphAt(to);  // where the text after the range lies
    const int fromOffset = from - positions.DocumentStart(first);
    const int toOffset = to - positions.DocumentStart(last);
    // Example: "abc", "de", "fgh" (starts 0, 4, 7) with [2,8): first is 0, last is 2, and the
    // offsets are 2 and 1; "ab" and "gh" join into "abgh" of length 4, and the two paragraphs
    // after the first are erased.
    if (first == last) {
        RemoveFromRuns(runs[first], fromOffset, toOffset);
        return;
    }
    DraftParagraph& kept = runs[first];
    // The document takes the breaks out one by one: a paragraph left empty goes with its break,
    // and the one after it stays with its own layout; any other is joined by the one after it.
    if (fromOffset == 0)
        kept.blockFormat = runs[last].blockFormat;
    // The kept paragraph keeps its own mark format; the joined paragraph's mark goes with it, and
    // so does its layout unless that layout was taken over above.
    RemoveFromRuns(kept, fromOffset, kept.length);
    DraftParagraph& joined = runs[last];
    RemoveFromRuns(joined, 0, toOffset);
    kept.runs.insert(kept.runs.end(), std::make_move_iterator(joined.runs.begin()),
                     std::make_move_iterator(joined.runs.end()));
    kept.length += joined.length;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
               runs.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}


// Builds the content that writing runs as RTF in writtenFont and reading them back in readFont
// would give, using cached one-character trips instead of a trip of the whole text. Returns
// nothing when a layout or format fails its trip or exceeds the cache, or when any text would not
// read back as written.
std::optional<RtfContent> ContentAsRtfReads(const DraftRuns& runs, const QFont& writtenFont, const QFont& readFont) {
    RtfRoundTrip trip(writtenFont, readFont);
    RtfContent content;
    content.paragraphs.reserve(runs.size());
    for (const DraftParagraph& paragraph : runs) {
        const RtfParagraph* layout = trip.Layout(paragraph.blockFormat);
        if (!layout)
            return std::nullopt;
        RtfParagraph read;
        read.alignment = layout->alignment;
        read.applyAlignment = layout->applyAlignment;
        read.runs.reserve(paragraph.runs.size());
        for (const RtfRun& run : paragraph.runs) {
            const QTextCharFormat* format = trip.Format(run.format);
            if (!format || !ReadsBackAsWritten(run.text))
                return std::nullopt;
            // An empty run still needs a format that trips, but it adds no run.
            if (!run.text.isEmpty())
                read.runs.push_back({run.text, *format});
        }
        // Written after the text of an empty paragraph, read as the format it ends in.
        const QTextCharFormat* mark = read.runs.empty() ? trip.Format(paragraph.markFormat) : &read.runs.back().format;
        if (!mark)
            return std::nullopt;
        read.markFormat = *mark;
        content.paragraphs.push_back(std::move(read));
    }
    return content;
}

}  // namespace qb
