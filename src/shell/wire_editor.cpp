/*
 * Connects the story editor's hooks to the shell: view switching, the story type selected in the
 * metadata panel's list, the questions-and-answers window, the metadata column, and forgetting the
 * story's words when a story begins.
 */
#include "shell/wire_editor.h"

#include <QComboBox>

#include "editor/editor_hooks.h"
#include "language/language_services.h"
#include "metadata/metadata_controls.h"
#include "shell/story_frame_layout.h"
#include "shell/view_switching.h"

namespace qb {

void WireEditor() {
    EditorHooks& hooks = editorHooks();
    hooks.ShowView = ShowView;
    hooks.CurrentStoryType = [] { return MetadataUi().lstStoryTypes->currentText(); };
    hooks.ShowQuestionsAnswersWindow = ShowQuestionsAnswersWindow;
    hooks.StoryColumn = [] { return MetadataColumn(MetadataUi()); };
    hooks.StoryBegun = ForgetStoryWords;
}

}  // namespace qb
