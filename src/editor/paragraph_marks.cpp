#include "editor/paragraph_marks.h"

#include <QAction>

#include "core/window_menus.h"
#include "editor/editor_state.h"
#include "editor/story_controls.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The search goes on one character past the mark and break it inserted, so of two breaks in
// a row only the first gets a mark.
void InsertMarks(RichTextBox& draft, int part) {
    for (int p = draft.Find(kLineBreak, 0); p != -1; p = draft.Find(kLineBreak, p + 4)) {
        draft.SetSelText(kParagraphMark + kLineBreak);
        ++gParagraphMarkCount[part];
    }
}

// Removes every mark that stands right before a line break, one the user typed included.
void RemoveMarks(RichTextBox& draft, int part) {
    const QString markedBreak = kParagraphMark + kLineBreak;
    for (int p = draft.Find(markedBreak, 0); p != -1; p = draft.Find(markedBreak, p + 1)) {
        draft.SetSelLength(1);
        draft.SetSelText(QString());
    }
    gParagraphMarkCount[part] = 0;
}

}  // namespace

bool IsParagraphMarkAt(QStringView text, qsizetype i) {
    return text[i] == kParagraphMark && i + 1 < text.size() && text[i + 1] == QLatin1Char('\r');
}

QString WithoutParagraphMarks(QStringView text, bool breakFollows) {
    QString kept;
    kept.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (IsParagraphMarkAt(text, i) || (breakFollows && i + 1 == n && text[i] == kParagraphMark))
            continue;
        kept += text[i];
    }
    return kept;
}

void ToggleParagraphMarks() {
    RichTextBox& draft = *StoryUi().rtfDraft;
    const bool shown = MenusUi().mnuDisplayParagraphs->isChecked();
    for (int part = 0; part < kStoryPartCount; ++part) {
        RichTextBox& box = *StoryUi().TextBox[part];
        if (box.TextLength() == 0)
            continue;
        draft.SetTextRTF(box.TextRTF());
        if (shown)
            RemoveMarks(draft, part);
        else
            InsertMarks(draft, part);
        box.SetTextRTF(draft.TextRTF());
    }
    MenusUi().mnuDisplayParagraphs->setChecked(!shown);
}

}  // namespace qb
