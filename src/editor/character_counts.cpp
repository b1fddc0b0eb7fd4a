/*
 * Measures story parts in characters and words and fills the counters' tooltips. Texts without
 * notes are built in the shared scratch box rtfDraft, which the typography pass also uses: the box
 * is emptied, filled with one part's RTF or every non-empty part's, stripped of its protected
 * characters, then read as plain text for CountWords. The hover handlers compute a count only
 * while the tooltip is empty, so a count stays until something else clears that tooltip.
 */
#include "editor/character_counts.h"

#include <QLabel>

#include "core/config_forms.h"
#include "core/globals.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/paragraph_marks.h"
#include "editor/story_controls.h"
#include "platform/richtext/rich_text_box.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Characters that end a word as a blank does.
constexpr char16_t kWordSeparators[] = u"\r\n,;:.?!'\"";

// Deletes every protected character of the scratch box, from the last to the first.
void RemoveProtectedCharacters(RichTextBox& draft) {
    // Walking from the last character to the first means a deletion never shifts a position still
    // to be visited; a protection state the box cannot report counts as unprotected.
    for (int p = draft.TextLength() - 1; p >= 0; --p) {
        draft.SetSelStart(p);
        draft.SetSelLength(1);
        if (draft.SelProtected().value_or(false)) {
            draft.SetSelProtected(false);
            draft.SetSelText(QString());
        }
    }
}

// Clearing the protection of the empty selection keeps the text added next from starting out
// protected.
void EmptyDraft(RichTextBox& draft) {
    draft.SetTextRTF(QString());
    draft.SetSelStart(0);
    draft.SetSelLength(0);
    draft.SetSelProtected(false);
}

}  // namespace

// Each hit is counted once: "\r\n\r\n" gives hits at 0 and 2, so 2; a lone CR or LF is not
// counted.
int CountLineBreaks(const QString& text) {
    int breaks = 0;
    for (qsizetype p = text.indexOf(kLineBreak); p >= 0; p = text.indexOf(kLineBreak, p + 1))
        ++breaks;
    return breaks;
}

int CountCharacters(const QString& text, int noteChars, int paragraphMarks) {
    // Each break weighs two characters: "ab\r\ncd" has size 6 and one break, so with one note
    // character and no marks the count is 6 - 2 - 1 - 0 = 3.
    return static_cast<int>(text.size()) - 2 * CountLineBreaks(text) - noteChars - paragraphMarks;
}

int CountPartCharacters(const RichTextBox& box, int part) {
    // The result is right only while gTextBoxNoteChars[part] and gParagraphMarkCount[part] match
    // the box's text.
    return box.TextLength() - 2 * box.ParagraphBreakCount() - gTextBoxNoteChars[part] - gParagraphMarkCount[part];
}

std::optional<int> CountWords(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QString words = WithoutParagraphMarks(text);  // shown or not, the marks are no words
    // Separators become blanks, so "Hello, world." becomes "Hello  world ".
    for (QChar& c : words)
        if (std::u16string_view(kWordSeparators).find(c.unicode()) != std::u16string_view::npos)
            c = QLatin1Char(' ');
    // A fixed cascade, as the story file's word count does it: not a loop until one blank is left.
    for (int run = 8; run >= 2; --run)
        words.replace(QString(run, QLatin1Char(' ')), QStringLiteral(" "));
    // Trimming the outer blanks makes the count the number of inner blanks plus one: "Hello  world
    // " shrinks to "Hello world" and gives 2; a text of blanks alone trims to nothing and gives 1.
    qsizetype first = 0;
    qsizetype last = words.size();
    while (first < last && words.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && words.at(last - 1) == QLatin1Char(' '))
        --last;
    return static_cast<int>(QStringView(words).mid(first, last - first).count(QLatin1Char(' '))) + 1;
}

// The box is emptied before it is filled, so nothing from its last use is left in it.
QString PartTextWithoutNotes(int part) {
    RichTextBox& draft = *StoryUi().rtfDraft;
    EmptyDraft(draft);
    draft.SetTextRTF(StoryUi().TextBox[part]->TextRTF());
    RemoveProtectedCharacters(draft);
    return draft.Text();
}

QString StoryTextWithoutNotes() {
    RichTextBox& draft = *StoryUi().rtfDraft;
    EmptyDraft(draft);
    // Each part is added at the end, followed by an unprotected break that the removal of
    // protected characters keeps, so the text also ends with a break; CountWords treats it as a
    // separator.
    for (RichTextBox* part : StoryUi().TextBox) {
        if (part->TextLength() == 0)
            continue;
        draft.SetSelRTF(part->TextRTF());
        draft.SetSelStart(draft.TextLength());
        draft.SetSelLength(0);
        draft.SetSelProtected(false);
        draft.SetSelText(kLineBreak);
    }
    RemoveProtectedCharacters(draft);
    return draft.Text();
}

// Entries are read from index 1. Matching entries are numbered 1, 2 and so on, and the walk stops
// after gImageCount of them. With types {_, A, B, A}, story type A and gImageCount 1, only entry 1
// is listed.
QString PhotoTextSpaceTooltip() {
    if (gImageSizeStoryType.size() <= 1)
        return QString();
    QString text;
    if (gImagesCopyfitSize != 0)
        text = gMsgImagesCopyfit + QStringLiteral(" = ") + QString::number(gImagesCopyfitSize);
    const QString storyType = CurrentStoryType();
    int photo = 0;
    for (qsizetype k = 1; k < gImageSizeStoryType.size(); ++k) {
        if (gImageSizeStoryType.at(k) != storyType)
            continue;
        if (++photo > gImageCount)
            break;
        const int size = k < gImageSize.size() ? gImageSize.at(k) : 0;
        text += QStringLiteral("; %1 %2 = %3").arg(gMsgImageLabel).arg(photo).arg(size);
    }
    return text;
}

// A tooltip already set is the cached count; the same text also goes to the part's caption label.
void lblNbTextBox_MouseMove(int index, int, int, float, float) {
    QLabel& counter = *StoryUi().lblNbTextBox[index];
    if (!counter.toolTip().isEmpty() || StoryUi().TextBox[index]->TextLength() == 0)
        return;
    const std::optional<int> words = CountWords(PartTextWithoutNotes(index));
    if (!words)
        return;
    counter.setToolTip(gTxtNewsWordCount + QStringLiteral(": ") + QString::number(*words));
    StoryUi().lblTextBox[index]->setToolTip(counter.toolTip());
}

// An empty story gives an empty text, so CountWords gives nothing and no tooltip is set.
void lblNbTotal_MouseMove(int, int, float, float) {
    QLabel& total = *StoryUi().lblNbTotal;
    if (!total.toolTip().isEmpty())
        return;
    const std::optional<int> words = CountWords(StoryTextWithoutNotes());
    if (words)
        total.setToolTip(gTxtNewsAllWordCount + QStringLiteral(": ") + QString::number(*words));
}

// Only the last part shows the photos' space, and the tooltip is rebuilt at every move.
void lblMinMaxTextBox_MouseMove(int index, int, int, float, float) {
    if (index == kStoryPartCount - 1)
        StoryUi().lblMinMaxTextBox[index]->setToolTip(PhotoTextSpaceTooltip());
}

}  // namespace qb
