/*
 * Forwards editor requests to hooks held in one static EditorHooks that the main window fills; an
 * unset hook does nothing or returns empty.
 */
#include "editor/editor_hooks.h"

namespace qb {

EditorHooks& editorHooks() {
    static EditorHooks hooks;
    return hooks;
}

void ShowDisplayView(const QString& name) {
    if (editorHooks().ShowView)
        editorHooks().ShowView(name);
}

QString CurrentStoryType() {
    return editorHooks().CurrentStoryType ? editorHooks().CurrentStoryType() : QString();
}

StoryColumnWidgets StoryColumn() {
    return editorHooks().StoryColumn ? editorHooks().StoryColumn() : StoryColumnWidgets();
}

}  // namespace qb
