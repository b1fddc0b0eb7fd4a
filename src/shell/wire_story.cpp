/*
 * Hands the story hooks the shell-level functions that save a story file under a new name, store
 * it in TextML, and show the workflow and FTP windows.
 */
#include "shell/wire_story.h"

#include "library/library_services.h"
#include "story/story_hooks.h"
#include "transmission/transmission_services.h"
#include "workflow/workflow_services.h"

namespace qb {

void WireStory() {
    StoryHooks& hooks = storyHooks();
    hooks.SaveStoryFileAs = SaveStoryFileAs;
    hooks.StoreStoryInTextML = StoreStoryInTextML;
    hooks.ShowWorkflowWindow = ShowWorkflowWindow;
    hooks.ShowFTPWindow = ShowFTPWindow;
}

}  // namespace qb
