#include "editor/search_highlight.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/story_controls.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

const QColor kSearchGreen(0, 255, 0);

bool HasSearchHighlight(const QTextCharFormat& format) {
    const QBrush background = format.background();
    return background.style() != Qt::NoBrush && background.color().rgb() == kSearchGreen.rgb() &&
           !IsProtected(format);
}

}  // namespace

void PutSearchHighlight(RichTextBox& box) {
    QTextDocument& document = *box.document();
    const DocumentRange range = RangesOf(document, box.SelStart(), box.SelStart() + box.SelLength()).text;
    if (range.from == range.to)
        return;
    QTextCharFormat highlight;
    highlight.setBackground(kSearchGreen);
    CursorOver(document, range).mergeCharFormat(highlight);
}

bool TakeSearchHighlightOff(RichTextBox& box) {
    QTextDocument& document = *box.document();
    struct Run {
        DocumentRange range;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && HasSearchHighlight(fragment.charFormat()))
                runs.push_back({{fragment.position(), fragment.position() + fragment.length()}, fragment.charFormat()});
        }
    for (Run& run : runs) {
        run.format.clearBackground();
        CursorOver(document, run.range).setCharFormat(run.format);
    }
    return !runs.empty();
}

// The parts are rewritten without it being an edit: the modified flag stays as it was.
void RemoveHighlight() {
    RichTextBox& draft = *StoryUi().rtfDraft;
    const bool modified = gStoryModified;
    for (gSearchTextBox = 0; gSearchTextBox < kStoryPartCount; ++gSearchTextBox) {
        if (!gTextBoxHighlighted[gSearchTextBox])
            continue;
        RichTextBox& part = *StoryUi().TextBox[gSearchTextBox];
        draft.SetTextRTF(part.TextRTF());
        if (TakeSearchHighlightOff(draft))
            part.SetTextRTF(draft.TextRTF());
        gTextBoxHighlighted[gSearchTextBox] = false;
    }
    gStoryModified = modified;
}

}  // namespace qb
