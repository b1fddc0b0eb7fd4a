#include "library/file_commands.h"


#include "core/globals.h"
#include "settings/mru.h"
#include "core/window_menus.h"
#include "story/new_story.h"
#include "editor/story_controls.h"
#include "library/backup_restore.h"
#include "library/library_services.h"
#include "library/save_question.h"
#include "library/story_folder_rule.h"
#include "platform/files/paths.h"
#include "platform/prompts/common_dialog.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"
#include "story/story_services.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool StoryIsNamed() {
    return !gStoryFolder.isEmpty() && !gStoryFileName.isEmpty();
}

QString StoryPath() {
    return JoinPath(gStoryFolder, gStoryFileName);
}

QString StoryFilter() {
    return gMsgStoriesLabel + QStringLiteral(" XML (*.xml)|*.xml");
}

void PrepareDialog(const QString& title, const QString& filter) {
    CommonDialog& dialog = CommonDialog1();
    dialog.InitDir = gDirStories;
    dialog.DialogTitle = title;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
}

void WriteStory() {
    bool automatic = false;
    WriteStoryXML(automatic);
}

// What Save As found of the file it writes over, for the save to take instead of checking again.
struct CheckedTarget {
    QString path;
    bool story = false;
};

void AddStoryToMRU() {
    MenuControls& menus = MenusUi();
    ActionMruMenu menu({menus.mnuFileMRU[1], menus.mnuFileMRU[2], menus.mnuFileMRU[3], menus.mnuFileMRU[4]},
                       menus.mnuSepMRU);
    AddToMRU(StoryPath(), menu);
}

bool HasStoryExtension(const QString& name) {
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

// The name the previous dialog left, as a story's name in the stories folder. That dialog may
// have chosen a picture or a document to attach: neither its folder nor its extension is a
// story's, and proposing the file itself would offer to write the story over it. A story's file
// a dialog chose (its whole path: a story opened or saved before) is not proposed at all: Enter
// would write the new story over that one. Only an import leaves a story's name alone, without a
// folder, and that one is proposed.
QString ProposedStoryName(const QString& left) {
    QString name = FileNameOf(left);
    if (name.isEmpty())
        return name;
    if (HasStoryExtension(name))
        return FolderOf(left).isEmpty() ? name : QString();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name + QStringLiteral(".xml");
}

// A name typed without the story extension gets it, so that the open dialog lists the story and
// no other kind of file is named as one.
QString StoryFileName(const QString& typed) {
    return HasStoryExtension(typed) ? typed : typed + QStringLiteral(".xml");
}

// Another story's file is replaced only when the user says so. A file that is not a story is not
// asked about: the story writer refuses it.
bool MayReplace(const CheckedTarget& target) {
    const QString& path = target.path;
    if (!target.story)
        return true;
    if (StoryIsNamed() && CanonicalPath(path) == CanonicalPath(StoryPath()))
        return true;
    return AppPrompts().Message(gMsgStoryAlreadyPresent + kCrLf + path + kCrLf + gMsgStoryBackupReplace,
                                MessageIcon::Exclamation, MessageButtons::YesNo,
                                DefaultButton::Second) == PromptAnswer::Yes;
}

// The story written under another name; when the write does not happen it keeps its own name
// and its modified state.
bool WriteStoryAs(const QString& folder, const QString& fileName, const CheckedTarget& target) {
    const QString ownFolder = gStoryFolder;
    const QString ownFileName = gStoryFileName;
    const bool wasModified = gStoryModified;
    gStoryFolder = folder;
    gStoryFileName = fileName;
    gStoryModified = true;  // cleared by the writer exactly when it wrote
    bool automatic = false;
    WriteStoryXML(automatic, target.path, target.story);
    if (!gStoryModified)
        return true;
    // A read-only file offers a save under yet another name, which names the story itself.
    if (gStoryFolder == folder && gStoryFileName == fileName) {
        gStoryFolder = ownFolder;
        gStoryFileName = ownFileName;
    }
    gStoryModified = wasModified || gStoryModified;
    return false;
}

bool IsLockedStory() {
    return StoryUi().TextBox[kStoryPartCount - 1]->Locked();
}

// After the open dialog: the path's folder is remembered and judged, a document to import
// proposes its name as a story for the next save, and a previous version is restored. False when
// the command ends there.
bool PrepareChosenFile(QString& fileType) {
    const QString folder = FolderOf(gOpenStoryPath);
    if (!folder.isEmpty()) {
        gDirStories = folder;
        if (!AcceptStoryFolder())
            return false;
    }
    const QString name = FileNameOf(gOpenStoryPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && !folder.isEmpty()) {
        fileType = name.mid(dot + 1).toUpper();
        gStoryFileType = fileType;
        if (fileType == u"RTF" || fileType == u"TXT" || fileType == u"DOC") {
            CommonDialog1().FileName = name.left(dot + 1) + QStringLiteral("xml");
        } else if (fileType == u"BML") {
            const std::optional<QString> restored = RestoreBackupStory(gOpenStoryPath);
            if (!restored)
                return false;
            gOpenStoryPath = *restored;
        }
    }
    if (!folder.isEmpty())
        WriteDirStories();
    return true;
}

void ReadChosenFile(const QString& fileType) {
    if (fileType == u"RTF")
        ImportRTFFile();
    else if (fileType == u"TXT")
        ImportTextFile();
    else if (fileType == u"DOC")
        ImportWordDocument();
    else
        LoadStoryXML();
}

}  // namespace

QString OpenDialogFilter(bool wordAvailable) {
    const QString documents =
        wordAvailable
            ? gMsgStoriesLabel + QStringLiteral(" RTF/TXT & MS Word (*.rtf;*.txt;*.doc)|*.rtf;*.txt;*.doc")
            : gMsgStoriesLabel + QStringLiteral(" RTF/TXT (*.rtf;*txt)|*.rtf;*.txt");
    return StoryFilter() + QLatin1Char('|') + gMsgStoriesBackupLabel + QStringLiteral(" (*.bml)|*.bml|") + documents;
}

bool SaveStoryUnderChosenName(const QString& title, bool emptyName) {
    PrepareDialog(title, StoryFilter());
    CommonDialog& dialog = CommonDialog1();
    if (emptyName)
        dialog.FileName.clear();
    else
        dialog.FileName = ProposedStoryName(dialog.FileName);
    if (!dialog.ShowSave())
        return false;
    gOpenStoryPath = dialog.FileName;
    const QString folder = FolderOf(gOpenStoryPath);
    if (folder.isEmpty() || FileNameOf(gOpenStoryPath).isEmpty())
        return false;  // no folder to write into
    const QString fileName = StoryFileName(FileNameOf(gOpenStoryPath));
    gOpenStoryPath = dialog.FileName = JoinPath(folder, fileName);
    gDirStories = folder;
    if (!AcceptStoryFolder())
        return false;
    WriteDirStories();
    // The file is checked once: for the question here, and for the save.
    const CheckedTarget target{gOpenStoryPath, IsStoryFile(gOpenStoryPath)};
    if (!MayReplace(target))
        return false;
    return WriteStoryAs(folder, fileName, target);
}

void CloseStory() {
    if (IsLockedStory())
        gStoryModified = false;  // a story opened read-only has nothing to save
    if (gStoryModified) {
        const bool answeredBefore = SaveAnswerGiven().has_value();
        switch (AskSaveQuestion()) {
        case PromptAnswer::Yes:
            if (answeredBefore)
                return;  // the save this command made did not happen: the story stays
            if (StoryIsNamed())
                WriteStory();
            else if (SaveStoryUnderChosenName(gMsgSaveStory, false))
                AddStoryToMRU();
            if (gStoryModified)
                return;
            break;
        case PromptAnswer::No:
            break;
        default:
            return;
        }
    }
    InitializeStory();
}

void OpenStoryFile() {
    if (gStoryModified) {
        switch (AskSaveQuestion()) {
        case PromptAnswer::Yes:
            if (!StoryIsNamed()) {
                SaveStoryUnderChosenName(gMsgSaveStory, false);
                return;  // the saved story stays in the editor
            }
            WriteStory();
            if (gStoryModified)
                return;
            break;
        case PromptAnswer::No:
            InitializeStory();
            break;
        default:
            return;
        }
    }
    PrepareDialog(gMsgOpenStory, OpenDialogFilter(gWordAvailable));
    CommonDialog& dialog = CommonDialog1();
    dialog.FileName.clear();
    if (!dialog.ShowOpen())
        return;
    OpenChosenStoryFile(dialog.FileName, {});
}

bool LeaveStoryForAnother() {
    if (!gStoryModified)
        return true;
    const SaveQuestionScope oneQuestion;
    SaveStoryFile();
    CloseStory();
    return !gStoryModified;
}

bool OpenChosenStoryFile(const QString& path, const std::function<void()>& beforeReading) {
    gOpenStoryPath = path;
    gStoryFileType.clear();
    QString fileType;
    if (!PrepareChosenFile(fileType))
        return false;
    if (beforeReading)
        beforeReading();
    ReadChosenFile(fileType);
    return true;
}

void SaveStoryFile() {
    if (!gStoryModified)
        return;
    if (StoryIsNamed()) {
        WriteStory();
        return;
    }
    if (AskSaveQuestion() != PromptAnswer::Yes)
        return;
    if (SaveStoryUnderChosenName(gMsgSaveStory, false))
        AddStoryToMRU();
}

void SaveStoryFileAs() {
    SaveStoryUnderChosenName(gMsgSaveStoryAs, true);
}

}  // namespace qb
