#pragma once

#include <QString>

namespace qb {

// In workflow mode with a personal story folder, stories are kept in that folder or below it.
// Both paths are judged in their canonical form (links and ".." resolved) and compared component
// by component: a sibling whose name merely begins like the personal folder is outside it.
bool IsInPersonalFolder(const QString& folder, const QString& personalFolder);

// Whether stories may be kept in `folder`: always, unless workflow mode with a personal folder
// confines them to it.
bool StoryFolderAllowed(const QString& folder);

// The exclamation box that refuses a folder: gMsgInvalidDirectory, gMsgAllowedDirectory and the
// personal folder on three lines.
void ShowStoryFolderRefused();

// The rule applied to gDirStories, the folder a story dialog has just returned: true when it may
// hold stories. Otherwise an exclamation box names the allowed folder and gDirStories becomes the
// personal folder, so that the next dialog starts there.
bool AcceptStoryFolder();

}  // namespace qb
