#pragma once

#include <QString>

#include <functional>

#include "editor/story_frame_layout.h"

namespace qb {

// What the story editor asks of the parts of the program above it; the main window fills these
// in when it is built. An empty hook does nothing (a test of this folder alone).
struct EditorHooks {
    // Brings a display view to the front ("Story", "Zoom"…), as the view switching does.
    std::function<void(const QString& name)> ShowView;
    // The story type chosen in the metadata panel, as its list shows it.
    std::function<QString()> CurrentStoryType;
    // The questions-and-answers dialog: stores the interview layout and sets gQAActive when
    // confirmed (language/).
    std::function<void()> ShowQuestionsAnswersWindow;
    // The metadata panel's controls in the story frame's column (the summary button, the
    // signature), which the story tab places with the parts.
    std::function<StoryColumnWidgets()> StoryColumn;
    // A story begun or read afresh: the tool windows above the editor that hold what they found
    // in the story before forget it, as the search does.
    std::function<void()> StoryBegun;
};
EditorHooks& editorHooks();

// ShowView through the hook: the editor and the folders above it that have no view switching of
// their own.
void ShowDisplayView(const QString& name);

// The story type chosen in the metadata panel; empty without one.
QString CurrentStoryType();

// The column's controls through the hook; none without it.
StoryColumnWidgets StoryColumn();

}  // namespace qb
