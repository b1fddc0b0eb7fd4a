#pragma once

namespace qb {

// The File commands and the story library, as the menus, toolbars and other windows use them.

// ---- File commands --------------------------------------------------------------------------
void CloseStory();       // save prompt for a modified story, then an empty story
void OpenStoryFile();    // save prompt, open dialog, then the file opened by its type
void SaveStoryFile();    // asks for a name when the story has none
void SaveStoryFileAs();
void PrintStory();

// ---- Windows --------------------------------------------------------------------------------
void ShowMyStoriesWindow();      // frmMyStories, modal, no owner
void ShowSearchStoriesWindow();  // frmSearchStories, modal

}  // namespace qb
