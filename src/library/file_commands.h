#pragma once

#include <QString>

#include <functional>

namespace qb {

// The File commands (CloseStory, OpenStoryFile, SaveStoryFile, SaveStoryFileAs in
// library_services.h) and the steps they share.
//
// What they guarantee beyond the commands' own description:
// - A story is discarded only when the user said No or it was written: a cancelled, refused or
//   failed save keeps it in the editor, modified.
// - gStoryFolder and gStoryFileName change only when a reader has read the chosen file or a save
//   wrote the story under its new name.
// - A save dialog refuses a folder outside the personal one (story_folder_rule.h) and asks before
//   another story's file is replaced, No being the answer Enter gives; a file that is not a story
//   is never replaced (the story writer refuses it).

// The open dialog's filter: stories, previous versions, and documents to import (Word documents
// among them only while the word processor is available).
QString OpenDialogFilter(bool wordAvailable);

// The save dialog for a story: title, the story filter, the folder gDirStories and the name the
// previous dialog left as a story's name, with the extension .xml (emptied first for Save as);
// a story's file chosen before (opened or saved) is never proposed, an import's name is. A
// name chosen without that extension gets it. On a name in an accepted folder, gDirStories
// follows it into the INI file and the story is written there; the story takes the new name only
// when it was written. True when the story was written.
bool SaveStoryUnderChosenName(const QString& title, bool emptyName);

// Before another window opens a story: a modified story is saved (asking for a name when it has
// none), with one save question for the whole command, and the editor is emptied. False when the
// story stays modified (the user kept it or the save did not happen): nothing may be opened.
bool LeaveStoryForAnother();

// Opens a file chosen in another window (the library, the search) as a file chosen in the open
// dialog is opened, by its type: a previous version is restored first (with its question), a
// document to import proposes its name as a story for the next save. `beforeReading` runs just
// before the reader, once nothing can stop the opening any more (the window closes itself
// there). False when nothing was read: the restore was refused or failed, or the folder is not
// one stories may be opened from.
bool OpenChosenStoryFile(const QString& path, const std::function<void()>& beforeReading);

}  // namespace qb
