#include "shell/wire_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "editor/editor_hooks.h"
#include "language/language_services.h"
#include "metadata/metadata_controls.h"
#include "shell/view_switching.h"

namespace qb {

void WireEditor() {
    EditorHooks& hooks = editorHooks();
    hooks.ShowView = ShowView;
    hooks.CurrentStoryType = [] { return MetadataUi().lstStoryTypes->currentText(); };
    hooks.ShowQuestionsAnswersWindow = ShowQuestionsAnswersWindow;
    hooks.StoryColumn = [] {
        MetadataControls& metadata = MetadataUi();
        return StoryColumnWidgets{metadata.cmdMetadataTooltip, {metadata.cmdSignature[0], metadata.cmdSignature[1]},
                                  metadata.txtSignature};
    };
}

}  // namespace qb
