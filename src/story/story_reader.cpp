#include "story/story_reader.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include "core/configuration.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "settings/mru.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_root.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/new_story.h"
#include "story/story_attachments_reader.h"
#include "story/story_body_reader.h"
#include "story/story_metadata_reader.h"
#include "story/story_reader_controls.h"
#include "story/story_hooks.h"
#include "story/story_services.h"
#include "story/text_recovery.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A file the story reader can open: a plain file that is not hidden.
bool StoryFileExists(const QString& path) {
    return QFileInfo(path).isFile() && !IsHidden(path);
}

bool HasFolder(const QString& path) {
    return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
}

// True when the send list already holds a story of this file's name.
bool WaitsInSendList(const QString& path) {
    const std::optional<QString> queued = SafeChildPath(gSendFolder, FileNameOf(path));
    return queued && QFileInfo(*queued).isFile();
}

// A read-only story in the send list: the user may go to the send window instead of opening it.
// True when a send window was shown, which ends the opening.
bool OfferSendList(const QString& path) {
    if (!IsReadOnly(path) || !HasFolder(path) || !WaitsInSendList(path))
        return false;
    MenuControls& w = MenusUi();
    AppPrompts().Beep();
    const PromptAnswer answer =
        AppPrompts().Message(gMsgStoryAlreadyInList + QStringLiteral(":") + kCrLf + path + kCrLf + kCrLf + gMsgDisplayList,
                             MessageIcon::Question, MessageButtons::YesNo);
    if (answer != PromptAnswer::Yes)
        return false;
    if (w.mnuToolsSendWorkflow->isVisible()) {
        CallHook(storyHooks().ShowWorkflowWindow);
        return true;
    }
    if (w.mnuToolsFTP->isVisible()) {
        CallHook(storyHooks().ShowFTPWindow);
        return true;
    }
    return false;
}

void OfferRecovery(const QString& message) {
    AppPrompts().Beep();
    if (AppPrompts().Message(message + kCrLf + gMsgReadAsSimpleText, MessageIcon::Question, MessageButtons::YesNo) ==
        PromptAnswer::Yes)
        RecoverStoryText();
}

// The source line and the reason come from the file: a file of garbage gives control characters
// and a "line" of any length, so each shows as one short line of printable characters.
QString ParseErrorMessage(const QString& path, const XmlParseError& error) {
    constexpr int kShownLength = 100;
    return QStringLiteral("Parsing error: ") + kCrLf + path + kCrLf + QStringLiteral("line: ") +
           QString::number(error.line) + QStringLiteral(", pos: ") + QString::number(error.linepos) + kCrLf +
           ShortenForDisplay(error.srcText, kShownLength) + kCrLf + ShortenForDisplay(error.reason, kShownLength);
}

// The one test of a story's root, on the element as the reader holds it or as the save's check
// meets it: this program wrote it.
bool IsStoryAppName(const QString& appName) {
    return appName == kProductName;
}

bool IsStoryRoot(const XmlNode& root) {
    return IsStoryAppName(root.getAttribute(QStringLiteral("AppName")));
}

void AddOpenedToMRU() {
    MenuControls& w = MenusUi();
    ActionMruMenu menu({w.mnuFileMRU[1], w.mnuFileMRU[2], w.mnuFileMRU[3], w.mnuFileMRU[4]}, w.mnuSepMRU);
    AddToMRU(gOpenStoryPath, menu);
}

void RestartBackupCountdown() {
    DisplayControls& w = DisplayUi();
    gBackupAutoCountdown = gBackupAutoTime;
    if (gBackupAuto)
        w.TimerBackupAuto->start();
    else
        w.TimerBackupAuto->stop();
}

// The story in the editor ends unmodified with no current part, however the opening went.
void EndOpening() {
    gStoryModified = false;
    gCurrentTextBox = -1;
    StoryWindow()->unsetCursor();
}

void FillEditor(const XmlNode& root) {
    ReadStoryMetadata(root);
    ReadStoryBody(root);
    ReadStoryAttachments(root);
    UpdateMetadataSummary();
    AddOpenedToMRU();
    bool lock = gLockMetadata;
    bool colour = false;
    ApplyMetadataLock(lock, colour);
}

}  // namespace

void LockReadOnlyStory() {
    MetadataControls& metadata = MetadataUi();
    StoryControls& story = StoryUi();
    ToolbarControls& toolbars = ToolbarsUi();
    MenuControls& menus = MenusUi();
    AppPrompts().Beep();
    ShowStatusMessage(gMsgReadOnlyStory, true);
    QWidget* window = StoryWindow();
    window->setWindowTitle(window->windowTitle() + QStringLiteral(" [") + gMsgReadOnlyStory + QLatin1Char(']'));
    metadata.treePublications->setEnabled(false);
    metadata.treeTaxonomy->setEnabled(false);
    metadata.treeKeywords->setEnabled(false);
    metadata.FrameMetadata->setEnabled(false);
    for (RichTextBox* part : story.TextBox)
        part->SetLocked(true);
    story.treeNotes->setEnabled(false);
    metadata.txtSignature->setReadOnly(true);
    for (const char* key : {"Save", "SaveAs"}) {
        if (QAction* button = toolbars.ToolbarFile->Button(QLatin1String(key)))
            button->setEnabled(false);
    }
    for (QAction* item : {menus.mnuFileSave, menus.mnuFileSaveAs, menus.mnuFileSaveClose,
                          menus.mnuEdition->menuAction(), menus.mnuInsert->menuAction(),
                          menus.mnuFormat->menuAction(), menus.mnuReplaceText, menus.mnuToolsSpellChecker,
                          menus.mnuToolsSynonyms, menus.mnuDisplayLockMetadata})
        item->setEnabled(false);
    toolbars.ToolbarEdition->setEnabled(false);
    for (QAction* button : toolbars.ToolbarEdition->Buttons())
        button->setEnabled(false);
}

// The reader's own parse and test, keeping no tree: the save replaces exactly the files this reader
// opens whole.
bool IsStoryFile(const QString& path) {
    return QFileInfo(path).isFile() && IsXmlFileWithRoot(path, [](const XmlRootElement& root) {
               return IsStoryAppName(root.attribute(QStringLiteral("AppName")));
           });
}

void LoadStoryXML() {
    const QString path = gOpenStoryPath;
    ClearStatusMessage();
    if (!StoryFileExists(path)) {
        AppPrompts().Beep();
        AppPrompts().Message(gMsgUnknownStory + QStringLiteral(":") + kCrLf + path, MessageIcon::Exclamation,
                             MessageButtons::OK);
        EndOpening();
        return;
    }
    InitializeStoryForReading();
    if (OfferSendList(path))
        return;
    XmlDocument document;
    if (!document.load(path)) {
        OfferRecovery(ParseErrorMessage(path, document.parseError()));
        EndOpening();
        return;
    }
    const XmlNode root = document.documentElement();
    if (!IsStoryRoot(root)) {
        OfferRecovery(gMsgInvalidStory + QStringLiteral(":") + kCrLf + path + kCrLf);
        EndOpening();
        return;
    }
    StoryWindow()->setCursor(Qt::WaitCursor);
    if (HasFolder(path)) {
        gStoryFolder = FolderOf(path);
        gStoryFileName = FileNameOf(path);
    }
    ShowStoryCaption();
    FillEditor(root);
    if (IsReadOnly(path))
        LockReadOnlyStory();
    RestartBackupCountdown();
    EndOpening();
}

}  // namespace qb
