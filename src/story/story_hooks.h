#pragma once

#include <QString>

#include <functional>

#include "metadata/metadata_hooks.h"

namespace qb {

// What the story's reading and saving ask of the parts of the program above them; the main window
// fills these in when it is built. An empty hook does nothing (a test of this folder alone).
struct StoryHooks {
    // The save-as command, offered when the story's file is read-only.
    std::function<void()> SaveStoryFileAs;
    // Stores a saved story file in the tracking base.
    std::function<void(const QString& folder, const QString& fileName)> StoreStoryInTextML;
    // The send windows, offered for a read-only story that waits in the send list.
    std::function<void()> ShowWorkflowWindow;
    std::function<void()> ShowFTPWindow;
};

StoryHooks& storyHooks();

}  // namespace qb
