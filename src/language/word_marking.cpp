/*
 * Highlights a word in each story part. For each part, the whole-word starts and the starts after
 * an apostrophe are merged into one list, which goes to the search highlight; gTextBoxHighlighted
 * records which parts got marks.
 */
#include "language/word_marking.h"

#include <algorithm>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/search_highlight.h"
#include "editor/story_controls.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

int MarkWordOccurrences(const QString& word) {
    RemoveHighlight();
    const bool modified = gStoryModified;
    int marked = 0;
    for (gSearchTextBox = 0; gSearchTextBox < kStoryPartCount; ++gSearchTextBox) {
        const int k = gSearchTextBox;
        gTextBoxHighlighted[k] = false;
        if (word.isEmpty())
            continue;
        RichTextBox& part = *StoryUi().TextBox[k];
        QList<int> starts = part.FindAll(word, RichTextBox::kFindWholeWord);
        for (const int apostrophe : part.FindAll(u'\'' + word))
            starts.append(apostrophe + 1);  // the apostrophe itself stays unmarked
        std::sort(starts.begin(), starts.end());
        // A whole-word hit just after an apostrophe is found by both searches; sorting and
        // dropping duplicates keeps it from being marked and counted twice.
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        const int highlighted = PutSearchHighlight(part, starts, static_cast<int>(word.size()));
        gTextBoxHighlighted[k] = highlighted > 0;
        marked += highlighted;
    }
    gSearchPosition = -1;
    gStoryModified = modified;
    return marked;
}

}  // namespace qb
