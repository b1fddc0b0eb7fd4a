/*
 * Deletes a file by moving it to the desktop trash, and deletes it permanently only after the user
 * answers Yes to a prompt.
 */
#include "platform/files/recycle.h"

#include "platform/files/desktop_trash.h"
#include "platform/prompts/prompts.h"

#include <QFile>

namespace qb {

namespace {

QString CannotTrashQuestion(const QString& path) {
    return QStringLiteral("The file could not be moved to the trash:\r\n%1\r\n\r\nDelete it permanently?")
        .arg(path);
}

}  // namespace

bool RecycleFile(const QString& path, Prompts& prompts) {
    if (!QFile::exists(path))
        return false;
    if (MoveToDesktopTrash(path))
        return true;
    const PromptAnswer answer = prompts.Message(CannotTrashQuestion(path), MessageIcon::Exclamation,
                                                MessageButtons::YesNo, DefaultButton::Second);
    if (answer != PromptAnswer::Yes)
        return false;
    return QFile::remove(path);
}

}  // namespace qb
