#pragma once

#include <functional>
#include <utility>

namespace qb {

struct ImageLimits;

// What the metadata panel asks of the parts of the program above it; the main window fills these
// in when it is built. An empty hook does nothing (a test of this folder alone).
struct MetadataHooks {
    // The photo column beside the panel shows the attachment counts (attachments/).
    std::function<void()> ShowAttachmentCounts;
    // Places the story frame again for the views in force, once parts were shown or hidden.
    std::function<void()> LayOutStoryFrame;

    // The image side of a story type: whether the story carries other files, dropping every
    // photo and file, and what the type's image limits do to the images frame and image column.
    std::function<bool()> StoryHasOtherFiles;
    std::function<void()> ClearImagesAndOtherFiles;
    std::function<void(const ImageLimits& limits)> ApplyStoryTypeImages;
};
MetadataHooks& metadataHooks();

void ShowAttachmentCounts();

// Calls a hook when it is filled in; an empty one does nothing and gives the result type's
// default.
template <class Hook, class... Arguments>
auto CallHook(const Hook& hook, Arguments&&... arguments) {
    using Result = decltype(hook(std::forward<Arguments>(arguments)...));
    if (!hook) return Result();
    return hook(std::forward<Arguments>(arguments)...);
}

}  // namespace qb
