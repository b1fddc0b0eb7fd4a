/*
 * Finds the top-level window holding the registered story frame.
 */
#include "editor/story_controls.h"

#include <QFrame>

namespace qb {

QWidget* StoryWindow() {
    return StoryUi().FrameStory->window();
}

}  // namespace qb
