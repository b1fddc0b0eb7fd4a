/*
 * Applies the personal-folder rule to story folders. StoryFolderAllowed passes any folder unless
 * workflow mode is on with a personal folder set. AcceptStoryFolder applies the rule to
 * gDirStories; on refusal it shows the box and resets gDirStories to the personal folder.
 */
#include "library/story_folder_rule.h"

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "texts/message_texts.h"

namespace qb {

bool IsInPersonalFolder(const QString& folder, const QString& personalFolder) {
    // An empty folder is never inside the personal folder, so in workflow mode it is refused.
    if (folder.isEmpty())
        return false;
    return CanonicalPath(folder) == CanonicalPath(personalFolder) || IsInsideFolder(folder, personalFolder);
}

bool StoryFolderAllowed(const QString& folder) {
    if (gPersonalTextsDirectory.isEmpty() || !gWorkflowVisible)
        return true;
    return IsInPersonalFolder(folder, NativePath(gPersonalTextsDirectory));
}

void ShowStoryFolderRefused() {
    const QString crLf = QStringLiteral("\r\n");
    AppPrompts().Message(gMsgInvalidDirectory + crLf + gMsgAllowedDirectory + crLf + gPersonalTextsDirectory,
                         MessageIcon::Exclamation, MessageButtons::OK);
}

bool AcceptStoryFolder() {
    if (StoryFolderAllowed(gDirStories))
        return true;
    ShowStoryFolderRefused();
    gDirStories = NativePath(gPersonalTextsDirectory);
    return false;
}

}  // namespace qb
