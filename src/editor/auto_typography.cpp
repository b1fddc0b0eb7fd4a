// French typography over the whole story in one pass: single blanks, non-breaking spaces before
// the high punctuation and inside guillemets, guillemets for straight quotation marks. Each part
// is worked on in the scratch box and written back whole; notes are never touched.
#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/markers.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"

namespace qb {

namespace {

const QString kOpeningGuillemet = QStringLiteral("«");
const QString kClosingGuillemet = QStringLiteral("»");

bool Unprotected(const RichTextBox& box) {
    return box.SelProtected() == false;
}

// Rule 1: two blanks become one; the search stays on the same place, so a longer run shrinks
// to one blank.
bool SingleBlanks(RichTextBox& draft) {
    bool changed = false;
    for (int p = draft.Find(QStringLiteral("  "), 0); p != -1;) {
        if (Unprotected(draft)) {
            draft.SetSelText(QStringLiteral(" "));
            changed = true;
            p = draft.Find(QStringLiteral("  "), p);
        } else {
            p = draft.Find(QStringLiteral("  "), p + 1);
        }
    }
    return changed;
}

// A marker before the sign found at p: a blank there becomes the marker; a marker or a
// protected character there is left alone, as is a sign that begins the part.
bool MarkerBefore(RichTextBox& draft, int p) {
    if (p == 0)
        return false;
    draft.SetSelStart(p - 1);
    draft.SetSelLength(1);
    const QString before = draft.SelText();
    if (before == kNonBreakingSpaceMarker || !Unprotected(draft))
        return false;
    if (before != QLatin1String(" ")) {
        draft.SetSelStart(p);
        draft.SetSelLength(0);
    }
    InsertMarker(draft);
    return true;
}

bool MarkersBefore(RichTextBox& draft, const QString& sign) {
    bool changed = false;
    for (int p = draft.Find(sign, 0); p != -1;) {
        const bool inserted = MarkerBefore(draft, p);
        changed = changed || inserted;
        p = draft.Find(sign, p + (inserted ? 2 : 1));
    }
    return changed;
}

// Rule 2: before ":", ";", "!", "?" and "%".
bool MarkersBeforeHighPunctuation(RichTextBox& draft) {
    bool changed = false;
    for (const char* sign : {":", ";", "!", "?", "%"})
        changed = MarkersBefore(draft, QString::fromLatin1(sign)) || changed;
    return changed;
}

// Rule 3: straight quotation marks open and close guillemets in turn, the first of the part
// opening; a quotation mark inside a note stays and does not count.
bool Guillemets(RichTextBox& draft) {
    bool changed = false;
    bool opens = false;
    for (int p = draft.Find(QStringLiteral("\""), 0); p != -1; p = draft.Find(QStringLiteral("\""), p + 1)) {
        if (!Unprotected(draft))
            continue;
        opens = !opens;
        draft.SetSelText(opens ? kOpeningGuillemet : kClosingGuillemet);
        changed = true;
    }
    return changed;
}

// Rule 4: a marker after each opening guillemet, unless it ends the part.
bool MarkersAfterOpeningGuillemets(RichTextBox& draft) {
    bool changed = false;
    for (int p = draft.Find(kOpeningGuillemet, 0); p != -1;) {
        bool inserted = false;
        if (p < draft.TextLength() - 1) {
            draft.SetSelStart(p + 1);
            draft.SetSelLength(1);
            const QString after = draft.SelText();
            if (after != kNonBreakingSpaceMarker && Unprotected(draft)) {
                if (after != QLatin1String(" ")) {
                    draft.SetSelStart(p + 1);
                    draft.SetSelLength(0);
                }
                InsertMarker(draft);
                inserted = true;
            }
        }
        changed = changed || inserted;
        p = draft.Find(kOpeningGuillemet, p + (inserted ? 2 : 1));
    }
    return changed;
}

bool ApplyRules(RichTextBox& draft) {
    bool changed = false;
    if (gRemoveDuplicateSpaces)
        changed = SingleBlanks(draft) || changed;
    if (gNonBreakingSpaces)
        changed = MarkersBeforeHighPunctuation(draft) || changed;
    if (gFrenchQuotationMarks)
        changed = Guillemets(draft) || changed;
    if (gNonBreakingSpaces) {
        changed = MarkersAfterOpeningGuillemets(draft) || changed;
        changed = MarkersBefore(draft, kClosingGuillemet) || changed;  // rule 5
    }
    return changed;
}

// Every cursor placed after an edit has Qt look over the edited paragraph again, unless the
// document is in the middle of a change: the rules' many edits, each followed by a search, would
// cost the length of the paragraph each, where made as one change of the box they cost what they
// touch.
bool ApplyRulesAsOneChange(RichTextBox& draft) {
    GroupedEdit group(draft);
    return ApplyRules(draft);
}

}  // namespace

// Writing a part back is no edit of its own: the story counts as modified when a rule changed
// something or when it already was. A part a rule changes is recorded first as it was, so that
// Undo takes the pass back in every part it went through, the parts no command touched before it
// (after a news copy, the box) included. After the pass a part is recorded only when the ring
// does not already hold it as it is: a copy that recorded its parts just before would otherwise
// leave Undo presses that change nothing.
void ApplyAutoTypography() {
    RichTextBox& draft = *StoryUi().rtfDraft;
    for (int i = 0; i < kStoryPartCount; ++i) {
        RichTextBox& part = *StoryUi().TextBox[i];
        if (part.TextLength() == 0)
            continue;
        draft.SetTextRTF(part.TextRTF());
        const bool changed = ApplyRulesAsOneChange(draft);
        if (changed)
            SaveUndoState(i);
        const bool modified = gStoryModified || changed;
        part.SetTextRTF(draft.TextRTF());
        part.SetSelStart(0);
        part.SetSelLength(0);
        gStoryModified = modified;
        if (gStoryModified && !UndoRingHoldsPartAsItIs(i))
            SaveUndoState(i);
    }
}

}  // namespace qb
