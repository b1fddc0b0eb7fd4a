#include "story/story_save.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QTimer>
#include <optional>

#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/dates/date_formats.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "metadata/metadata_controls.h"
#include "platform/widgets/keyed_toolbar.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/story_body_markup.h"
#include "story/story_hooks.h"
#include "story/story_reader_controls.h"
#include "story/story_save_checks.h"
#include "story/story_services.h"
#include "story/story_writer.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool gSaveRunning = false;

// The File commands and the metadata frame are out of reach while a save runs, with the
// hourglass on a manual save; leaving the save by any way gives them back as they were.
class SaveInProgress {
public:
    explicit SaveInProgress(bool automatic) : waitCursor_(!automatic) {
        ToolbarControls& toolbars = ToolbarsUi();
        MetadataControls& metadata = MetadataUi();
        MenuControls& menus = MenusUi();
        controls_ = {toolbars.ToolbarFile, metadata.FrameMetadata};
        actions_ = {menus.mnuFileNew,   menus.mnuFileOpen,  menus.mnuFileSave, menus.mnuFileSaveAs,
                    menus.mnuFileClose, menus.mnuFilePrint, menus.mnuFileExit};
        for (QWidget* control : controls_) {
            controlStates_.push_back(control->isEnabled());
            control->setEnabled(false);
        }
        for (QAction* action : actions_) {
            actionStates_.push_back(action->isEnabled());
            action->setEnabled(false);
        }
        if (waitCursor_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        gSaveRunning = true;
    }
    ~SaveInProgress() {
        gSaveRunning = false;
        if (waitCursor_)
            QApplication::restoreOverrideCursor();
        for (size_t i = 0; i < controls_.size(); ++i)
            controls_[i]->setEnabled(controlStates_[i]);
        for (size_t i = 0; i < actions_.size(); ++i)
            actions_[i]->setEnabled(actionStates_[i]);
    }
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;

private:
    bool waitCursor_;
    std::vector<QWidget*> controls_;
    std::vector<QAction*> actions_;
    std::vector<bool> controlStates_;
    std::vector<bool> actionStates_;
};

// Why the file at target may not be replaced, or an empty text when it may. A file that is not a
// story (a picture or document the save dialog was pointed at, a damaged or foreign file) is never
// written over: it may be the only copy of something the story does not hold.
QString TargetRefusal(const QString& target, const std::optional<bool>& checkedStory) {
    if (!QFileInfo::exists(target))
        return QString();
    if (!(checkedStory ? *checkedStory : IsStoryFile(target)))
        return gMsgNotStoryFile;
    if (IsReadOnly(target))
        return gMsgReadOnlyStory;
    return QString();
}

void AskSaveUnderNewName(const QString& target, const QString& refusal) {
    const PromptAnswer answer =
        AppPrompts().Message(target + kCrLf + refusal + kCrLf + kCrLf + gMsgReadOnlyStorySave,
                             MessageIcon::Question, MessageButtons::YesNo);
    if (answer == PromptAnswer::Yes)
        CallHook(storyHooks().SaveStoryFileAs);
}

// Writes the new file beside the old one and puts it in its place in one step. The previous
// version replaces the one before it only once the new file is in place, so that a failed write
// leaves both as they were. An empty result means success.
QString ReplaceStoryFile(const QString& target, const QByteArray& bytes, bool keepPrevious) {
    QString error;
    const bool written =
        keepPrevious ? ReplaceFileKeepingPrevious(target, bytes,
                                                  JoinPath(FolderOf(target), BackupFileName(FileNameOf(target))), &error)
                     : WriteFileAtomically(target, bytes, &error);
    if (!written)
        return error.isEmpty() ? gMsgNotSavedStory : error;
    return QString();
}

// A copy into a tracking folder, replacing one of the same name; failures are not reported.
// A tracking copy is published: written under a hidden name and renamed into place, so that a
// workstation scanning the tracking folder meanwhile never reads half a copy, and a failed copy
// leaves the last whole one.
void PublishToTracking(const QByteArray& bytes, const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return;
    if (const std::optional<QString> destination = SafeChildPath(NativePath(folder), name))
        WriteFileAtomically(*destination, bytes);
}

void CopyToTracking(const QString& source, const QString& folder, const QString& name) {
    QFile file(source);
    if (!folder.isEmpty() && file.open(QIODevice::ReadOnly))
        PublishToTracking(file.readAll(), folder, name);
}

void ReportFailedWrite(const QString& target, const QString& error) {
    ShowStatusMessage(gMsgNotSavedStory + QStringLiteral(": ") + target, true);
    AppPrompts().Message(gMsgNotSavedStory + QStringLiteral(": ") + target + kCrLf + error, MessageIcon::Critical,
                         MessageButtons::OK);
}

// A part of the file no reader would take back: nothing is written, the user is told which.
void ReportTooLong(const QString& part) {
    ShowStatusMessage(gMsgStoryPartTooLong + QStringLiteral(": ") + part, true);
    AppPrompts().Message(gMsgStoryPartTooLong + QStringLiteral(": ") + part, MessageIcon::Exclamation,
                         MessageButtons::OK);
}

void ShowSavedState(const QString& target) {
    DisplayControls& w = DisplayUi();
    ShowStoryCaption();
    ShowStatusMessage(FormatTimeWithSeconds(QTime::currentTime()) + QStringLiteral(" - ") + gMsgSavedStory +
                      QStringLiteral(": ") + target);
    gStoryModified = false;
    gBackupAutoCountdown = gBackupAutoTime;
    if (gBackupAuto) {
        if (!w.TimerBackupAuto->isActive())
            w.TimerBackupAuto->start();
    } else {
        w.TimerBackupAuto->stop();
    }
}

// Steps of a save that may write: the previous version, the file, the tracking copies and the
// TextML tracking base. False when the file could not be written, or would not read back (reported).
bool WriteStoryFiles(const QString& target, bool automatic) {
    const bool keepPrevious = !automatic && gBackupStories;
    if (keepPrevious) {
        const qsizetype dot = gStoryFileName.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            gStoryFileType = gStoryFileName.mid(dot + 1).toUpper();
    }
    const StoryFile file = BuildStoryFile();
    if (!file.tooLong.isEmpty()) {
        ReportTooLong(file.tooLong);
        return false;
    }
    const QString error = ReplaceStoryFile(target, file.bytes, keepPrevious);
    if (!error.isEmpty()) {
        ReportFailedWrite(target, error);
        return false;
    }
    if (gTrackingEnabled) {
        if (!automatic) {
            for (const WrittenAttachment& attachment : file.attachments)
                CopyToTracking(NativePath(attachment.path), gTrackingImagesDirectory, attachment.displayName);
        }
        PublishToTracking(file.bytes, gTrackingTextsDirectory, TrackingCopyName(gStoryFileName));
    }
    if (gTextMLTrackingEnabled && gTextMLTracking)
        CallHook(storyHooks().StoreStoryInTextML, gStoryFolder, gStoryFileName);
    return true;
}

}  // namespace

namespace {

// The save, with what its caller already knows of the file it replaces.
void WriteStory(bool& automatic, const std::optional<bool>& checkedStory) {
    if (gSaveRunning)
        return;
    RemoveHighlight();
    if (!automatic && !MetadataUi().chkColdStory->isChecked() && !PassSaveChecks())
        return;
    const QString target = JoinPath(gStoryFolder, gStoryFileName);
    QString refusal;
    {
        SaveInProgress progress(automatic);
        BuildBodyXML();
        if (gBodyXML.isEmpty()) {
            ShowStatusMessage(gMsgEmptyStory, true);
            AppPrompts().Beep();
            return;
        }
        refusal = TargetRefusal(target, checkedStory);
        if (refusal.isEmpty() && !WriteStoryFiles(target, automatic))
            return;
    }
    // Asked with the commands back in reach: a save under a new name needs them.
    if (!refusal.isEmpty()) {
        AskSaveUnderNewName(target, refusal);
        return;
    }
    UpdateMetadataSummary();
    ShowSavedState(target);
}

}  // namespace

void WriteStoryXML(bool& automatic) {
    WriteStory(automatic, std::nullopt);
}

void WriteStoryXML(bool& automatic, const QString& checkedTarget, bool targetIsStory) {
    const bool same = checkedTarget == JoinPath(gStoryFolder, gStoryFileName);
    WriteStory(automatic, same ? std::optional<bool>(targetIsStory) : std::nullopt);
}

}  // namespace qb
