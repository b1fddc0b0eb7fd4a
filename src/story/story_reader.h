#pragma once

namespace qb {

// Opens the story file gOpenStoryPath into the main window (LoadStoryXML in story_services.h):
// a missing file is refused before anything changes; otherwise the editor is reset, a story
// waiting in the send list offers the send window, a file that does not parse or that another
// program wrote offers the text recovery, and a story file fills the metadata, the parts, the
// signature, the notes and the attachments. A read-only file opens locked. Whatever happens, the
// story ends unmodified with no current part.

// The lock of a read-only story: the metadata, the parts, the notes, the signature, saving and
// the editing commands are disabled until the next new-story reset.
void LockReadOnlyStory();

}  // namespace qb
