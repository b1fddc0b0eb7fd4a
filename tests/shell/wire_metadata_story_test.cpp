#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "metadata/metadata_hooks.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "story/story_hooks.h"

namespace qb {
namespace {

// A hook left empty does nothing without a word: the metadata panel or the story file would
// silently skip what the parts above them are asked to do.
TEST(WireMetadataAndStory, TheMainWindowFillsInEveryHook) {
    ResetProgramState();
    ResetPreferences();
    metadataHooks() = {};
    storyHooks() = {};
    auto window = std::make_unique<frmQuillbox>();

    const MetadataHooks& metadata = metadataHooks();
    EXPECT_TRUE(metadata.ShowAttachmentCounts);
    EXPECT_TRUE(metadata.LayOutStoryFrame);
    EXPECT_TRUE(metadata.StoryHasOtherFiles);
    EXPECT_TRUE(metadata.ClearImagesAndOtherFiles);
    EXPECT_TRUE(metadata.ApplyStoryTypeImages);

    const StoryHooks& story = storyHooks();
    EXPECT_TRUE(story.SaveStoryFileAs);
    EXPECT_TRUE(story.StoreStoryInTextML);
    EXPECT_TRUE(story.ShowWorkflowWindow);
    EXPECT_TRUE(story.ShowFTPWindow);

    window.reset();
    ResetPreferences();
    ResetProgramState();
}

}  // namespace
}  // namespace qb
