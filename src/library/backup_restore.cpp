/*
 * Restores a .bml backup as the story file of the same base name in the same folder. AskRestore
 * puts the question, ReplaceByBackup renames the backup over the story, and AddRestoreEntry writes
 * a history entry of type "A" for the restored file. Each step runs only after the one before it
 * succeeded.
 */
#include "library/backup_restore.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/config_metadata_fields.h"
#include "core/globals.h"
#include "platform/dates/date_formats.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "story/story_services.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// With no story file, the question names the backup as base plus ".bml", whatever the backup's
// real extension.
bool AskRestore(const QString& base, const QString& backupName, bool storyExists) {
    AppPrompts().Beep();
    const QString text = storyExists ? gMsgStoryBackupReplace + QStringLiteral(" '") + base + QStringLiteral(".xml'") +
                                           kCrLf + gMsgStoryBackupReplaceBy + QStringLiteral(" '") + backupName +
                                           QLatin1Char('\'')
                                     : gMsgStoryBackupOpen + QStringLiteral(" '") + base + QStringLiteral(".bml'");
    // Replacing the story deletes it: Enter keeps it. Opening the backup alone loses nothing.
    return AppPrompts().Message(text, MessageIcon::Question, MessageButtons::YesNo,
                                storyExists ? DefaultButton::Second : DefaultButton::First) == PromptAnswer::Yes;
}

void ReportFailure(const QString& path, const QString& reason) {
    AppPrompts().Message(path + kCrLf + reason, MessageIcon::Exclamation, MessageButtons::OK);
}

// rename() replaces the story in one step: there is no moment without a story file.
bool ReplaceByBackup(const QString& backupPath, const QString& storyPath) {
    // An existing read-only story is refused before the rename, so the backup stays where it was.
    if (QFileInfo::exists(storyPath) && IsReadOnly(storyPath)) {
        ReportFailure(storyPath, gMsgReadOnlyStory);
        return false;
    }
    // On failure, errno from rename is turned into the reason shown in the message, beside both
    // paths.
    if (std::rename(QFile::encodeName(backupPath).constData(), QFile::encodeName(storyPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ReportFailure(backupPath + QStringLiteral(" -> ") + storyPath, reason);
        return false;
    }
    return true;
}

void AddRestoreEntry(const QString& storyPath) {
    gLogStoryFile = storyPath;
    // The entry reads: current short date, time, the backup-to-story labels and the author in
    // brackets.
    gLogText = FormatShortDate(QDate::currentDate()) + QLatin1Char(' ') + FormatTime(QTime::currentTime()) +
               QStringLiteral(" - ") + gMsgStoryBackupLabel + QStringLiteral(" -> ") + gMsgStoryLabel +
               QStringLiteral(" [") + gAuthor + QLatin1Char(']');
    QString type = QStringLiteral("A");
    AddLogToStoryFile(type);
}

}  // namespace

std::optional<QString> RestoreBackupStory(const QString& backupPath) {
    const QString backupName = FileNameOf(backupPath);
    // The base is the name up to its last dot: "Tale.v2.bml" gives "Tale.v2" and the story
    // "Tale.v2.xml"; a name without a dot is used whole.
    const qsizetype dot = backupName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? backupName : backupName.left(dot);
    const QString storyPath = JoinPath(FolderOf(backupPath), base + QStringLiteral(".xml"));
    // A No answer returns nothing before either file is touched.
    if (!AskRestore(base, backupName, QFileInfo::exists(storyPath)))
        return std::nullopt;
    if (!ReplaceByBackup(backupPath, storyPath))
        return std::nullopt;
    AddRestoreEntry(storyPath);
    return storyPath;
}

}  // namespace qb
