#include "shell/menu_command_logic.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "export/export_services.h"
#include "language/language_services.h"
#include "library/save_question.h"
#include "metadata/metadata_services.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "platform/desktop/web_address.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "shell/story_saving.h"
#include "shell/word_at_caret.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

RichTextBox* CurrentPart() {
    if (gCurrentTextBox < 0 || gCurrentTextBox >= kStoryPartCount)
        return nullptr;
    return MainWindow().TextBox[gCurrentTextBox];
}

bool StoryIsEmpty() {
    const auto& parts = MainWindow().TextBox;
    return std::all_of(parts.begin(), parts.end(), [](const RichTextBox* part) { return part->TextLength() == 0; });
}

bool ToggleCheck(QAction* item) {
    item->setCheckable(true);
    item->setChecked(!item->isChecked());
    return item->isChecked();
}

// Each letter takes its other case only where that is a single character (ß stays ß, as the
// code page has no capital for it), so the text keeps its length and every run its format. The
// runs of a note keep their text: the note is found again by it.
QString OtherCase(const QString& text, bool upper) {
    QString changed = text;
    for (QChar& c : changed)
        c = upper ? c.toUpper() : c.toLower();
    return changed;
}

void ChangeRunCase(QTextDocument& document, bool upper) {
    struct Run {
        int position;
        int length;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !IsProtected(fragment.charFormat()))
                runs.push_back({fragment.position(), fragment.length(), fragment.text(), fragment.charFormat()});
        }
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        const QString changed = OtherCase(run.text, upper);
        if (changed == run.text)
            continue;
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.insertText(changed, run.format);
    }
    cursor.endEditBlock();
}

void ChangeCase(bool upper) {
    RichTextBox* part = CurrentPart();
    if (!part || part->SelText().isEmpty())
        return;
    const int start = part->SelStart();
    const int length = part->SelLength();
    RichTextBox& draft = *MainWindow().rtfDraft;
    draft.SetTextRTF(part->SelRTF());
    ChangeRunCase(*draft.document(), upper);
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    part->SetSelRTF(draft.SelRTF());
    part->SetSelStart(start);
    part->SetSelLength(length);
}

// A part the next-occurrence walk may search: holding text, shown and enabled.
bool Searchable(const RichTextBox& part) {
    return part.TextLength() > 0 && !part.isHidden() && part.Enabled();
}

QTreeWidgetItem* RootOf(QTreeWidgetItem* node) {
    while (node->parent())
        node = node->parent();
    return node;
}

}  // namespace

bool RefuseEmptyStory() {
    ClearStatusMessage();
    if (!StoryIsEmpty())
        return false;
    ShowStatusMessage(gMsgEmptyStory, true);
    AppPrompts().Beep();
    return true;
}

NewsWindowSetup NewsWindowSetupFor(int index, const QString& caption, const QString& tag) {
    NewsWindowSetup setup;
    setup.index = index;
    setup.caption = caption;
    const qsizetype bar = tag.indexOf(QLatin1Char('|'));
    setup.repository = bar < 0 ? tag : tag.left(bar);
    setup.archivesRepository = bar < 0 ? QString() : tag.mid(bar + 1);
    setup.archivesEnabled = bar >= 0;
    setup.ownedByMainWindow = gNewsTopMost;
    return setup;
}

// ---- File ------------------------------------------------------------------------------------

namespace {

// A modified story is left after one save question, also when it has a name: only once it was
// saved, or the user answered No, does the recent file replace it.
bool LeaveModifiedStory() {
    if (!gStoryFileName.isEmpty())
        return AskSaveModifiedStory();
    SaveQuestionScope once;
    SaveStoryWithName();  // a new story: the question, then the save dialog
    return !gStoryModified || SaveAnswerGiven() == PromptAnswer::No;
}

}  // namespace

void mnuFileMRU_Click(int index) {
    if (gStoryModified && !LeaveModifiedStory())
        return;
    const QAction* item = MainWindow().mnuFileMRU.at(index);
    if (!item || item->text().isEmpty())
        return;
    gOpenStoryPath = item->data().toString();
    const qsizetype dot = gOpenStoryPath.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        gStoryFileType = gOpenStoryPath.mid(dot + 1).toUpper();
        if (gStoryFileType == u"RTF") {
            ImportRTFFile();
            return;
        }
    }
    LoadStoryXML();
}

// Exit is the window's own close: one save question, then the window's state is stored and the
// windows it keeps open are closed.
void mnuFileExit_Click() {
    if (MainWindow().close())
        QCoreApplication::quit();
}

// ---- Edition and Display --------------------------------------------------------------------

void mnuEditionMultipleClipboard_Click() {
    frmQuillbox& w = MainWindow();
    gMultipleClipboardVisible = ToggleCheck(w.mnuEditionMultipleClipboard);
    WriteMultipleClipboardVisible();
    const QAction* informations = w.ToolbarTools->Button(QStringLiteral("Informations"));
    const bool metadataShown = (informations && informations->isChecked()) || !w.FrameMetadata->isHidden();
    ResizeStoryFrame(w.mnuDisplayMetadata->isVisible() && metadataShown ? 1 : 2);
}

void mnuDisplayTeleprompter_Click() {
    if (RefuseEmptyStory())
        return;
    BuildTeleprompterText();
    ShowTeleprompterWindow();
}

// Showing or hiding the marks does not modify the story.
void mnuDisplayParagraphs_Click() {
    if (RefuseEmptyStory())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool modified = gStoryModified;
    ToggleParagraphMarks();
    gStoryModified = modified;
    QApplication::restoreOverrideCursor();
}

void mnuDisplayLockMetadata_Click() {
    gLockMetadata = ToggleCheck(MainWindow().mnuDisplayLockMetadata);
    WriteLockMetadata();
    bool lock = gLockMetadata;
    bool colour = true;
    ApplyMetadataLock(lock, colour);
}

// ---- Format and Search ----------------------------------------------------------------------

void mnuFormatToUpperCase_Click() {
    ChangeCase(true);
}

void mnuFormatToLowerCase_Click() {
    ChangeCase(false);
}

void mnuAutoTypography_Click() {
    if (AppPrompts().Message(gTxtFormatAutoTypographyConfirm, MessageIcon::Question, MessageButtons::YesNo,
                             DefaultButton::First, gTxtFormatAutoTypography) == PromptAnswer::Yes)
        ApplyAutoTypography();
}

// The word at the caret, further on in its part, then in the following parts in turn. The walk
// ends once it is back in the part it started from, which holds the word.
void mnuSearchNextOccurrence_Click() {
    RichTextBox* part = CurrentPart();
    if (StoryIsEmpty() || !part)
        return;
    const QString word = SelectWordAtCaret(*part, false);
    if (word.isEmpty())
        return;
    if (part->Find(word, part->SelStart() + 1, -1, RichTextBox::kFindWholeWord) >= 0)
        return;
    for (int step = 0; step < kStoryPartCount; ++step) {
        gCurrentTextBox = (gCurrentTextBox + 1) % kStoryPartCount;
        RichTextBox& next = *MainWindow().TextBox[gCurrentTextBox];
        if (!Searchable(next))
            continue;
        next.setFocus();
        if (next.Find(word, 0, -1, RichTextBox::kFindWholeWord) >= 0)
            return;
    }
}

// ---- Tools and News Services ----------------------------------------------------------------

// An elided article (l') is left out of the word; an apostrophe inside it (aujourd'hui) stays.
void mnuToolsSynonyms_Click() {
    RichTextBox* part = CurrentPart();
    if (!part || part->TextLength() == 0)
        return;
    gSynonymsWord = SelectWordAtCaret(*part, true);
    if (gSynonymsWord.isEmpty())
        return;
    part->SetHideSelection(false);
    ShowSynonymsWindow();
}

void mnuToolsWordStatistics_Click() {
    if (RefuseEmptyStory())
        return;
    MainWindow().mnuToolsWordStatistics->setEnabled(false);
    ShowWordStatisticsWindow();
}

void mnuToolsApplication_Click(int index) {
    const QString commandLine = MainWindow().mnuToolsApplication.at(index)->data().toString();
    if (!commandLine.isEmpty())
        StartOutsideProgram(commandLine);  // a program that does not start is not reported
}

void mnuNewsService_Click(int index) {
    QPointer<QWidget>& slot = gNewsWindows.at(index);
    if (slot) {
        // An open window comes back to the front, also from behind the story or minimised.
        slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
        slot->show();
        slot->raise();
        slot->activateWindow();
        return;
    }
    const QAction* item = MainWindow().mnuNewsService.at(index);
    slot = OpenNewsWindow(NewsWindowSetupFor(index, item->text(), Tag(item)));
}

// ---- Context menus --------------------------------------------------------------------------

void mnuPopupSynonyms_Click() {
    if (gSynonymsWord.isEmpty())
        return;
    if (RichTextBox* part = CurrentPart())
        part->SetHideSelection(false);
    ShowSynonymsWindow();
}

void mnuPopupAddNote_Click() {
    RichTextBox* part = CurrentPart();
    if (!part)
        return;
    gNoteText = part->SelText();
    gEditingNote = true;
    bool flag = false;
    InsertNote(flag);
}

// The selected text of an unprotected selection, looked up at the link's address.
void mnuPopupInternet_Click(int index) {
    RichTextBox* part = CurrentPart();
    if (!part || part->SelText().isEmpty() || part->SelProtected() != false)
        return;
    const QString address = WebAddressWithQuery(gToolsInternetURLs.at(index), part->SelText().trimmed());
    if (IsOpenableWebAddress(address))
        ShellOpen(address);
}

void mnuPopupNoteSorted_Click() {
    if (gEditingNote)
        return;
    QTreeWidgetItem* root = MainWindow().treeClipboard->topLevelItem(0);
    if (!root)
        return;
    const bool sorted = !NodeSorted(root);
    SetNodeSorted(root, sorted);
    QAction* item = MainWindow().mnuPopupNoteSorted;
    item->setCheckable(true);
    item->setChecked(sorted);
}

// A detail line under an image stands for its image.
void mnuPopupImageOpen_Click() {
    gNode = MainWindow().treeImages->currentItem();
    if (!gNode || gNode->text(0) == RootOf(gNode)->text(0))
        return;
    if (NodeKey(gNode).isEmpty() && gNode->parent())
        gNode = gNode->parent();
    ShellOpen(NodeTag(gNode));
}

}  // namespace qb
