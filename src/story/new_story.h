#pragma once

namespace qb {

// Puts the editor into the state of a new, empty, unnamed and unmodified story: caption,
// metadata (mostly kept with gKeepMetadata), dates, parts and fonts, formatting state, notes,
// undo ring, history, attachments, signature, zoom, commands, author block, metadata lock and
// status panels. The readers that fill the editor start with it and rely on its defaults. Left
// as they are: the current part and the typing state, the story type and the parts' limits, the
// word-count tooltips, the multiple clipboard and the search settings.
void InitializeStory();

// The same reset before a story file is read into the editor: the metadata is emptied whatever
// gKeepMetadata says, since a story read shows its own metadata and nothing of the one before.
void InitializeStoryForReading();

}  // namespace qb
