#include "editor/notes.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/editor_services.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "editor/undo_ring.h"
#include "platform/colors/system_colors.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_text.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"
#include "core/shared_helpers.h"

namespace qb {

bool gNoteStored = false;

namespace {

const QColor kOtherAuthorGrey(128, 128, 128);

RichTextBox* CurrentPart() {
    if (gCurrentTextBox < 0 || gCurrentTextBox >= kStoryPartCount)
        return nullptr;
    return StoryUi().TextBox[gCurrentTextBox];
}

// Runs of one letter (either case) in a pattern, each replaced by what `field` makes of it; the
// other characters are copied.
template <class Field>
QString FillPattern(const QString& pattern, Field field) {
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar letter = pattern.at(i).toUpper();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toUpper() == letter)
            ++run;
        const std::optional<QString> value = field(letter, static_cast<int>(run));
        result += value ? *value : pattern.mid(i, run);
        i += run;
    }
    return result;
}

QString Number(int value, int run) {
    return run >= 2 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
}

bool IsNoteNode(const QTreeWidgetItem* node) {
    return node != nullptr && node != NotesRoot();
}

// The node added last by AddNoteNode while its note window was open; nullptr once the window
// removed it. The node is a plain note: it becomes a bookmark only once its run stands in a part,
// so that a note removed in its window never counts as one.
QTreeWidgetItem* AddNoteAndShowWindow() {
    QTreeWidgetItem* root = NotesRoot();
    if (root == nullptr)
        return nullptr;
    QTreeWidget& tree = *StoryUi().treeNotes;
    QTreeWidgetItem* node = NewNode(QString(), NewNoteStamp(QDateTime::currentDateTime()));
    root->insertChild(0, node);  // the newest note on top
    if (!gNoteText.isEmpty())
        SetNodeTag(node, gNoteText);
    tree.setCurrentItem(node);
    gStoryModified = true;
    gNoteStored = false;
    ShowNoteWindow();
    ShowNotesCount();
    return gNoteStored && root->indexOfChild(node) >= 0 ? node : nullptr;
}

}  // namespace

// ---- Stamps and runs ----------------------------------------------------------------------------

QString FormatStampDate(const QString& pattern, const QDate& date) {
    return FillPattern(pattern, [&](QChar letter, int run) -> std::optional<QString> {
        if (letter == u'D')
            return Number(date.day(), run);
        if (letter == u'M')
            return Number(date.month(), run);
        if (letter == u'Y')
            return run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                            : Number(date.year() % 100, 2);
        return std::nullopt;
    });
}

QString FormatStampTime(const QString& pattern, const QTime& time) {
    return FillPattern(pattern, [&](QChar letter, int run) -> std::optional<QString> {
        if (letter == u'H')
            return Number(time.hour(), run);
        if (letter == u'M' || letter == u'N')
            return Number(time.minute(), run);
        if (letter == u'S')
            return Number(time.second(), run);
        return std::nullopt;
    });
}

QString NewNoteStamp(const QDateTime& now) {
    const QString who = gBookmarksInitials ? gInitials : gAuthor;
    return who + QLatin1Char(' ') + FormatStampDate(gBookmarksDate, now.date()) + QLatin1Char(' ') +
           FormatStampTime(gBookmarksTime, now.time());
}

// The stamp goes in as escaped RTF text after a delimiter, so that a blank or a digit at its start
// stays text and the run reads exactly as the stamp.
QString NoteRunRtf(const QString& stamp) {
    return QStringLiteral("{{\\colortbl ;\\red") + gBookmarksColorRed + QStringLiteral("\\green") +
           gBookmarksColorGreen + QStringLiteral("\\blue") + gBookmarksColorBlue +
           QStringLiteral(";}\\protect\\highlight1\\ulwave1 ") + QString::fromLatin1(RtfEscapeText(stamp)) +
           QStringLiteral("\\ulwave0\\highlight0\\protect0}");
}

QString NoteAuthor(const QString& stamp) {
    const qsizetype timeBlank = stamp.lastIndexOf(QLatin1Char(' '));
    if (timeBlank <= 0)
        return QString();
    const qsizetype dateBlank = stamp.lastIndexOf(QLatin1Char(' '), timeBlank - 1);
    return dateBlank < 0 ? QString() : stamp.left(dateBlank);
}

bool UserOwnsNote(const QString& stamp) {
    const QString author = NoteAuthor(stamp);
    return !author.isEmpty() && (author == gAuthor || author == gInitials);
}

void MarkNoteOwnership(QTreeWidgetItem* note) {
    if (note != nullptr && !gManageAllNotes && !UserOwnsNote(note->text(0)))
        note->setForeground(0, kOtherAuthorGrey);
}

bool IsBookmarkNode(const QTreeWidgetItem* node) {
    if (node == nullptr)
        return false;
    const QBrush background = node->background(0);
    return background.style() != Qt::NoBrush &&
           background.color().rgb() == ColorFromValue(gBookmarksColor).rgb();
}

bool IsOtherAuthorsNote(const QTreeWidgetItem* node) {
    if (node == nullptr)
        return false;
    const QBrush foreground = node->foreground(0);
    return foreground.style() != Qt::NoBrush && foreground.color().rgb() == kOtherAuthorGrey.rgb();
}

bool UserMayManageNote(const QTreeWidgetItem* node) {
    return gManageAllNotes || !IsOtherAuthorsNote(node);
}

// ---- The notes tree -----------------------------------------------------------------------------

QTreeWidgetItem* NotesRoot() {
    return StoryUi().treeNotes->topLevelItem(0);
}

void ShowNotesCount() {
    if (QTreeWidgetItem* root = NotesRoot())
        root->setText(0, gNotesName + QStringLiteral(" [") + QString::number(root->childCount()) +
                             QLatin1Char(']'));
}

QTreeWidgetItem* AppendNoteAtEnd(int part, const QString& text, const QDateTime& now) {
    QTreeWidgetItem* root = NotesRoot();
    if (root == nullptr)
        return nullptr;
    const QString stamp = NewNoteStamp(now);
    QTreeWidgetItem* node = NewNode(QString(), stamp);
    root->insertChild(0, node);
    SetNodeTag(node, text);
    StoryUi().treeNotes->setCurrentItem(node);
    ShowNotesCount();
    gStoryModified = true;
    if (part < 0 || part >= kStoryPartCount)
        return node;
    node->setBackground(0, ColorFromValue(gBookmarksColor));
    RichTextBox& box = *StoryUi().TextBox[part];
    box.SetSelStart(box.TextLength());
    box.SetSelLength(0);
    box.SetSelBold(false);
    box.SetSelItalic(false);
    box.SetSelUnderline(false);
    box.SetSelColor(gColorText);
    box.SetSelRTF(NoteRunRtf(stamp));
    gTextBoxNoteChars[part] += static_cast<int>(stamp.size());
    box.SetSelStart(box.TextLength());
    box.SetSelLength(0);
    box.SetSelProtected(false);
    // A step back past the run would leave the note without it, as for any note inserted.
    ClearUndoRing();
    return node;
}

void TakeBookmarkRunsOut(const QString& stamp, bool windowForm) {
    if (stamp.isEmpty())
        return;
    RichTextBox& draft = *StoryUi().rtfDraft;
    const auto length = static_cast<int>(stamp.size());
    for (int i = 0; i < kStoryPartCount; ++i) {
        RichTextBox& part = *StoryUi().TextBox[i];
        if (part.TextLength() == 0)
            continue;
        draft.SetTextRTF(part.TextRTF());
        int from = 0;
        for (int p = draft.Find(stamp, from, -1, RichTextBox::kFindMatchCase); p >= 0;
             p = draft.Find(stamp, from, -1, RichTextBox::kFindMatchCase)) {
            draft.SetSelStart(p);
            draft.SetSelLength(length);
            if (draft.SelProtected() != true) {
                from = p + 1;  // text that only reads like the stamp is not a run
                continue;
            }
            draft.SetSelProtected(false);
            draft.SetSelText(QString());
            gTextBoxNoteChars[i] -= length;
            from = p;
        }
        part.SetTextRTF(draft.TextRTF());
        if (windowForm) {
            part.SetSelLength(0);
            part.SetToolTipText(QString());
        }
    }
}

QTreeWidgetItem* NoteNodeAtCaret(int k) {
    if (k < 0 || k >= kStoryPartCount)
        return nullptr;
    RichTextBox& part = *StoryUi().TextBox[k];
    if (part.SelProtected() != true)
        return nullptr;
    RichTextBox& draft = *StoryUi().rtfDraft;
    draft.SetTextRTF(QString());
    draft.SetSelStart(0);
    draft.SetSelLength(0);
    draft.SetSelProtected(false);
    draft.SetTextRTF(part.TextRTF());
    const auto protectedAt = [&draft](int position) {
        draft.SetSelStart(position);
        draft.SetSelLength(1);
        return draft.SelProtected() == true;
    };
    int p = part.SelStart();
    while (p >= 0 && protectedAt(p))
        --p;
    const int start = p + 1;
    int q = start;
    while (q <= draft.TextLength() - 1 && protectedAt(q))
        ++q;
    draft.SetSelStart(start);
    draft.SetSelLength(q - start);
    const QString run = draft.SelText();
    QTreeWidgetItem* root = NotesRoot();
    if (root == nullptr)
        return nullptr;
    if (root->text(0) == run)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == run)
            return root->child(i);
    return nullptr;
}

// ---- Procedures ---------------------------------------------------------------------------------

// A note made from the notes tree has no run in the text, wherever the last click went: it is no
// bookmark.
void AddNoteNode() {
    AddNoteAndShowWindow();
}

// Every step past the first goes on whatever the previous one did; nothing is reported.
void InsertNote(bool& fromDrop) {
    ClearStatusMessage();
    RichTextBox* part = CurrentPart();
    const int index = gCurrentTextBox;
    const int keptStart = part ? part->SelStart() : 0;
    const int keptLength = part ? part->SelLength() : 0;
    QTreeWidgetItem* node = AddNoteAndShowWindow();
    // Without a current part there is no place for the run: the note is a note of the tree alone.
    if (!gNoteStored || node == nullptr || part == nullptr)
        return;
    node->setBackground(0, ColorFromValue(gBookmarksColor));
    const QString stamp = node->text(0);
    gTextBoxNoteChars[index] += static_cast<int>(stamp.size());
    part->SetSelStart(keptStart);
    part->SetSelLength(0);
    part->SetSelBold(false);
    part->SetSelItalic(false);
    part->SetSelUnderline(false);
    part->SetSelColor(gColorText);
    part->SetSelRTF(NoteRunRtf(stamp));
    ClearUndoRing();
    // The drop is taken as a copy, so the dragged text is still in the part, right after the run:
    // it is selected again rather than inserted a second time.
    if (fromDrop) {
        part->SetSelStart(keptStart + static_cast<int>(stamp.size()));
        part->SetSelLength(keptLength);
    }
}

void ModifyNote() {
    QTreeWidget& tree = *StoryUi().treeNotes;
    QTreeWidgetItem* node = tree.currentItem();
    if (node == nullptr)
        return;
    QTreeWidgetItem* root = NotesRoot();
    if (root != nullptr && node->text(0) == root->text(0)) {
        root->setExpanded(true);
        return;
    }
    ShowNoteWindow();
    gStoryModified = true;
}

void RemoveNote() {
    QTreeWidget& tree = *StoryUi().treeNotes;
    QTreeWidgetItem* node = tree.currentItem();
    QTreeWidgetItem* root = NotesRoot();
    if (node == nullptr || root == nullptr || node->text(0) == root->text(0))
        return;
    if (!UserMayManageNote(node)) {
        AppPrompts().Beep();
        return;
    }
    const QString stamp = node->text(0);
    if (AppPrompts().Message(gMsgNoteRemove + QLatin1Char(' ') + stamp, MessageIcon::Question,
                             MessageButtons::YesNo) != PromptAnswer::Yes)
        return;
    if (IsBookmarkNode(node)) {
        TakeBookmarkRunsOut(stamp, false);
        ClearUndoRing();
    }
    delete node;
    ShowNotesCount();
    tree.setToolTip(QString());
    gStoryModified = true;
}

void TextBox_DblClick(int index) {
    QTreeWidgetItem* node = NoteNodeAtCaret(index);
    if (node == nullptr)
        return;
    StoryUi().treeNotes->setCurrentItem(node);
    gEditingNote = true;
    ModifyNote();
}

// ---- Handlers of treeNotes ----------------------------------------------------------------------

void treeNotes_Click() {
    gNoteEditing = false;
}

void treeNotes_DblClick() {
    gEditingNote = true;
    ModifyNote();
}

void treeNotes_KeyDown(int& keyCode, int /*shift*/) {
    if (keyCode == 46)
        RemoveNote();
}

void treeNotes_KeyPress(int& keyAscii) {
    if (keyAscii != 13)
        return;
    gNoteText.clear();
    gEditingNote = true;
    AddNoteNode();
}

// The node under the mouse decides the entries' state; Modify and Remove act on the selected node.
void treeNotes_MouseDown(int button, int /*shift*/, const QPoint& at) {
    QTreeWidgetItem* node = StoryUi().treeNotes->itemAt(at);
    if (node == nullptr || button != 2)
        return;
    gEditingNote = true;
    SetShown(MenusUi().mnuPopupNoteModify, true);
    SetCaption(MenusUi().mnuPopupNoteRemove, gTxtRemoveLabel);
    SetShown(MenusUi().mnuPopupNoteSorted, false);
    const bool manageable = IsNoteNode(node) && UserMayManageNote(node);
    MenusUi().mnuPopupNoteModify->setEnabled(manageable);
    MenusUi().mnuPopupNoteRemove->setEnabled(manageable);
    MenusUi().mnuPopupNote->popup(QCursor::pos());
}

void treeNotes_MouseMove(int /*button*/, int /*shift*/, const QPoint& at) {
    QTreeWidget& tree = *StoryUi().treeNotes;
    QTreeWidgetItem* node = tree.itemAt(at);
    if (node == nullptr)
        return;
    if (node == NotesRoot()) {
        tree.setToolTip(gNotesToolTipText);
        return;
    }
    const QString tag = NodeTag(node);
    if (tag.isEmpty())
        return;
    const QString tip = ShortenForDisplay(tag, 120);
    if (tree.toolTip() != tip)
        tree.setToolTip(tip);
}

// The part does not take the focus: the run is only selected there.
void treeNotes_NodeClick(QTreeWidgetItem* node) {
    if (!IsBookmarkNode(node))
        return;
    const QString stamp = node->text(0);
    for (RichTextBox* part : StoryUi().TextBox) {
        const int p = part->Find(stamp, 0, -1, RichTextBox::kFindMatchCase);
        if (p >= 0) {
            part->SetSelStart(p);
            part->SetSelLength(static_cast<int>(stamp.size()));
            return;
        }
    }
}

void treeNotes_OLEDragDrop(const QString& text) {
    gNoteText = text;
    gEditingNote = true;
    if (gNoteEditing) {
        bool fromDrop = true;
        InsertNote(fromDrop);
    } else {
        AddNoteNode();
    }
}

}  // namespace qb
