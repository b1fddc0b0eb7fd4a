// Copying agency text into the story: the checks before a copy, the copy log's line, the marks of
// the list row and the pane, the note and the text in the story part that receives news.

#include <QDateTime>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/status_messages.h"
#include "editor/editor_services.h"
#include "editor/notes.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "news/frm_news.h"
#include "news/news_copy_log.h"
#include "platform/colors/system_colors.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCopiedMark = QStringLiteral("!!");

// The caret at the end of the part, nothing selected.
void CaretToEnd(RichTextBox& part) {
    part.SetSelStart(part.TextLength());
    part.SetSelLength(0);
}

// Plain text in the text colour at the end of the part.
void AppendPlainText(RichTextBox& part, const QString& text) {
    CaretToEnd(part);
    part.SetSelBold(false);
    part.SetSelItalic(false);
    part.SetSelUnderline(false);
    part.SetSelProtected(false);
    part.SetSelColor(gColorText);
    part.SetSelText(text);
}

// A copy is one step of the undo ring: the part is recorded as it was and as the copy left it.
template <typename Copy>
void CopyAsOneStep(int index, Copy copy) {
    SaveUndoState(index);
    copy();
    SaveUndoState(index);
}

}  // namespace

RichTextBox* StoryPart(int index) {
    if (index < 0 || index >= kStoryPartCount || !ControlRegistry<StoryControls>::Has())
        return nullptr;
    return StoryUi().TextBox[index];
}

void RunTypographyWhenAsked() {
    if (gNewsAutoTypography && ControlRegistry<StoryControls>::Has())
        ApplyAutoTypography();
}

// The note of a copy, naming the files copied, at the end of the text recipient.
void AddNewsNote(const QStringList& fileNames) {
    if (!gNotesVisible || !gNewsBookmark || !ControlRegistry<StoryControls>::Has())
        return;
    QString text = gTxtNewsBookmark;
    for (const QString& name : fileNames)
        text += kCrLf + name;
    AppendNoteAtEnd(gTextRecipient, text, QDateTime::currentDateTime());
}

void AddCopiedMark(QTreeWidgetItem* row) {
    const QString headline = row->text(kNewsColHeadline);
    if (!headline.startsWith(kCopiedMark))
        row->setText(kNewsColHeadline, kCopiedMark + headline);
}

bool frmNews::CopyChecksPass(QTreeWidgetItem* row) {
    if (!RowChecksPass(row))
        return false;
    const RichTextBox* recipient = StoryPart(gTextRecipient);
    if (recipient != nullptr && recipient->TextLength() > 0 && !Confirmed(gTxtNewsNonEmptyStory))
        return false;
    return true;
}

// A log that cannot be written (an archive folder kept read-only) does not hold the copy back:
// the journalist still gets the text, and the status bar says the copy went unrecorded.
bool frmNews::AppendLogLine(QTreeWidgetItem* row, const QString& line) {
    const QString path = ItemPath(FileNameOf(row));
    QString error;
    if (AppendNewsCopyLog(path, line, &error))
        return true;
    ShowStatusMessage(QStringLiteral("Copy log not written: ") + NewsCopyLogPath(path) + QStringLiteral(" (") + error +
                          QLatin1Char(')'),
                      true);
    return false;
}

void frmNews::MarkRowCopied(QTreeWidgetItem* row, NewsCopyState state) {
    const QSignalBlocker quiet(lvNewsML);  // no check mark changes here
    row->setForeground(kNewsColHeadline, NewsCopyColor(state));
    AddCopiedMark(row);
}

QString frmNews::LogWholeCopy(QTreeWidgetItem* row) {
    AppendLogLine(row, NewsWholeLogLine(gAuthor, QDateTime::currentDateTime()));
    QString headline = row->text(kNewsColHeadline);
    if (headline.startsWith(kCopiedMark))
        headline = headline.mid(kCopiedMark.size());
    MarkRowCopied(row, NewsCopyState::Whole);
    return headline;
}

bool frmNews::Confirmed(const QString& text) {
    return AppPrompts().Message(text + kCrLf + gTxtNewsConfirm, MessageIcon::Question, MessageButtons::YesNo,
                                DefaultButton::First, windowTitle()) == PromptAnswer::Yes;
}

void frmNews::CopySelection() {
    mCurrentItem = lvNewsML->currentItem();
    QTreeWidgetItem* row = shown_;
    const QString selected = rtfNewsML->SelText();
    if (row != nullptr && !selected.isEmpty()) {
        if (!CopyChecksPass(row))
            return;
        const int start = rtfNewsML->SelStart();
        const int length = rtfNewsML->SelLength();
        AppendLogLine(row, NewsRangeLogLine(start, length, gAuthor, QDateTime::currentDateTime()));
        const bool whole = start == 0 && length == rtfNewsML->TextLength();
        const NewsCopyState state = whole ? NewsCopyState::Whole : NewsCopyState::Part;
        rtfNewsML->SetSelColor(NewsCopyColor(state));
        MarkRowCopied(row, state);
        AddNewsNote({FileNameOf(row)});
        RichTextBox* recipient = StoryPart(gTextRecipient);
        if (recipient != nullptr)
            CopyAsOneStep(gTextRecipient, [&] { AppendPlainText(*recipient, selected); });
        StepAsideAfterCopy();
        if (recipient != nullptr)
            recipient->setFocus();
    }
    RunTypographyWhenAsked();
}

void frmNews::CopyAll() {
    mCurrentItem = lvNewsML->currentItem();
    QTreeWidgetItem* row = shown_;
    if (row != nullptr) {
        if (!CopyChecksPass(row))
            return;
        const QString headline = LogWholeCopy(row);
        // The note first: inserting it clears the undo ring, which then keeps the headline's step
        // and the text's, so that Undo takes both back.
        AddNewsNote({FileNameOf(row)});
        RichTextBox* headlinePart = StoryPart(gHeadLineRecipient);
        if (mnuCopyHeadlines->isChecked() && headlinePart != nullptr && headlinePart->Enabled()) {
            CopyAsOneStep(gHeadLineRecipient, [&] {
                CaretToEnd(*headlinePart);
                headlinePart->SetSelText(headline);
            });
        }
        rtfNewsML->SetSelStart(0);
        rtfNewsML->SetSelLength(rtfNewsML->TextLength());
        rtfNewsML->SetSelColor(gColorNewsAlreadyCopied);
        const QString text = rtfNewsML->SelText();
        RichTextBox* recipient = StoryPart(gTextRecipient);
        if (recipient != nullptr) {
            CopyAsOneStep(gTextRecipient, [&] { AppendPlainText(*recipient, text); });
            recipient->SetSelStart(0);
            recipient->SetSelLength(0);
        }
        rtfNewsML->SetSelLength(0);
        StepAsideAfterCopy();
        if (recipient != nullptr)
            recipient->setFocus();
    }
    RunTypographyWhenAsked();
}

void frmNews::AppendShownItemToStory(bool withHeadline) {
    QTreeWidgetItem* row = shown_;
    if (row == nullptr)
        return;
    const QString headline = LogWholeCopy(row);
    if (RichTextBox* recipient = StoryPart(gTextRecipient)) {
        CopyAsOneStep(gTextRecipient, [&] {
            if (withHeadline) {
                CaretToEnd(*recipient);
                recipient->SetSelProtected(false);
                recipient->SetSelBold(true);
                recipient->SetSelColor(gInterColor[0]);
                recipient->SetSelText(headline);
            }
            AppendPlainText(*recipient, kCrLf + rtfNewsML->Text() + kCrLf + kCrLf);
        });
    }
    UncheckRow(row);
}

}  // namespace qb
