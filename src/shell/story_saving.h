#pragma once

#include <functional>

#include "platform/desktop/scoped_replacement.h"

namespace qb {

// How the main window saves the story before it is left (closing the window, opening a recent
// file) and by the automatic backup. A save that happened clears gStoryModified; one that was
// cancelled, refused (a mandatory field) or failed leaves it set, and that is how callers know.

struct StorySaving {
    std::function<void(bool automatic)> writeInPlace;  // a named story, in its own file
    std::function<void()> saveWithName;                // asks for a file name when there is none
};

// Installs the savers (empty members restore the story writer and the File > Save command);
// returns the previous ones. Tests script the outcome of a save with it.
StorySaving SetStorySaving(StorySaving saving);
using ScopedStorySaving = ScopedReplacement<StorySaving, &SetStorySaving>;

void WriteStoryInPlace(bool automatic);
void SaveStoryWithName();

// Asks once whether to save a modified story (Yes, No, Cancel) and saves on Yes: a named story
// in its file, a new one through the save dialog without a second question. True when the story may be left: it was not
// modified, it was saved, or the user answered No. Cancel, and a save that did not happen, give
// False: the command that asked stops and the story stays as it is.
bool AskSaveModifiedStory();

}  // namespace qb
