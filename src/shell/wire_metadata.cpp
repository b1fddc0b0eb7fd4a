#include "shell/wire_metadata.h"

#include <QAction>
#include <QFrame>

#include "attachments/attachment_controls.h"
#include "attachments/attachment_counts.h"
#include "attachments/attachments_services.h"
#include "attachments/story_type_images.h"
#include "core/window_controls.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_hooks.h"
#include "platform/widgets/keyed_toolbar.h"
#include "shell/main_window_layout.h"

namespace qb {

namespace {

// The story frame under the metadata frame while the metadata view is offered and either chosen
// or shown, otherwise alone.
void LayOutStoryFrame() {
    const QAction* informations = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Informations"));
    ResizeStoryFrame(StoryFrameMode(MenusUi().mnuDisplayMetadata->isVisible(),
                                    informations && informations->isChecked(),
                                    !MetadataUi().FrameMetadata->isHidden()));
}

}  // namespace

void WireMetadata() {
    MetadataHooks& hooks = metadataHooks();
    hooks.ShowAttachmentCounts = [] { ShowAttachmentCounts(AttachmentsUi()); };
    hooks.LayOutStoryFrame = LayOutStoryFrame;
    hooks.StoryHasOtherFiles = StoryHasOtherFiles;
    hooks.ClearImagesAndOtherFiles = ClearImagesAndOtherFiles;
    hooks.ApplyStoryTypeImages = ApplyStoryTypeImages;
}

}  // namespace qb
