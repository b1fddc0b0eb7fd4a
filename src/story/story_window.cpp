/*
 * The top-level window that holds the story frame, found from that frame.
 */
#include "story/story_window.h"

#include <QFrame>

#include "editor/story_controls.h"

namespace qb {

QWidget* StoryWindow() {
    return StoryUi().FrameStory->window();
}

}  // namespace qb
