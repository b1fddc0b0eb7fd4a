/*
 * Holds one shared hooks object, created on first use and kept.
 */
#include "story/story_hooks.h"

namespace qb {

StoryHooks& storyHooks() {
    static StoryHooks hooks;
    return hooks;
}

}  // namespace qb
