// The allocator keeps no small freed blocks apart for a later sorting: after the program's set-up,
// a flood of small blocks freed leaves nothing in the quick lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/memory/allocator_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb {
namespace {

#if defined(__GLIBC__)
size_t QuickListBytesAfterSmallFrees() {
    std::vector<void*> blocks;
    for (int i = 0; i < 4000; ++i) blocks.push_back(std::malloc(24 + (i % 4) * 16));
    for (void* block : blocks) std::free(block);
    return mallinfo2().fsmblks;
}

TEST(AllocatorSettings, SmallFreedBlocksAreMergedAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#endif
    ASSERT_GT(QuickListBytesAfterSmallFrees(), 0u);  // the allocator's default keeps them apart
    SetUpAllocator();
    EXPECT_EQ(QuickListBytesAfterSmallFrees(), 0u);
}
#endif

}  // namespace
}  // namespace qb
