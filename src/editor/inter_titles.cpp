// Inter-titles: headings of the main text, shown bold in the colour of their level; the story
// file writer knows the level by the colour alone.
#include <QLabel>

#include <functional>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;
const QString kLineFeed = QStringLiteral("\n");
const QString kLineBreak = QStringLiteral("\r\n");

void Refuse(const QString& message) {
    ShowStatusMessage(message, true);
    AppPrompts().Beep();
}

// The paragraph in which the selection starts, without its break: the carriage return stays
// out too, or the break would carry the title's look into the next paragraph.
void SelectParagraph(RichTextBox& part) {
    part.UpTo(kLineFeed, false, false);
    part.Span(kLineBreak, true, true);
}

// Formats the selection, leaving alone the characters of any note it reaches into: a note keeps
// the look that tells it apart from the text around it.
void FormatUnprotected(RichTextBox& part, const std::function<void()>& format) {
    if (part.SelProtected() == false) {
        format();
        return;
    }
    const int start = part.SelStart();
    const int end = start + part.SelLength();
    int runStart = -1;
    for (int p = start; p <= end; ++p) {
        bool unprotected = false;
        if (p < end) {
            part.SetSelStart(p);
            part.SetSelLength(1);
            unprotected = part.SelProtected() == false;
        }
        if (unprotected && runStart < 0) {
            runStart = p;
        } else if (!unprotected && runStart >= 0) {
            part.SetSelStart(runStart);
            part.SetSelLength(p - runStart);
            format();
            runStart = -1;
        }
    }
    part.SetSelStart(start);
    part.SetSelLength(end - start);
}

}  // namespace

void ToggleInterTitle(int& level) {
    ClearStatusMessage();
    if (gCurrentTextBox != kMainText) {
        Refuse(gMsgInterNotAllowed + QStringLiteral(": ") + StoryUi().lblTextBox[kMainText]->text());
        return;
    }
    if (level < 0 || level >= static_cast<int>(gInterColor.size()))
        return;
    RichTextBox& part = *StoryUi().TextBox[kMainText];
    if (gSelectInter)
        SelectParagraph(part);
    if (part.SelLength() == 0 || part.SelProtected() == true) {
        Refuse(gMsgSelectInter);
        return;
    }
    const qint32 colour = gInterColor[level];
    if (part.SelColor() == colour) {
        FormatUnprotected(part, [&part] {
            part.SetSelBold(false);
            part.SetSelColor(gColorText);
        });
    } else {
        FormatUnprotected(part, [&part, colour] {
            part.SetSelBold(true);
            part.SetSelItalic(false);
            part.SetSelUnderline(false);
            part.SetSelColor(colour);
        });
    }
    SaveUndoState(kMainText);
    gStoryModified = true;
}

}  // namespace qb
