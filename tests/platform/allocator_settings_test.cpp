// After the program's set-up the allocator keeps no small freed blocks apart for a later sorting,
// and keeps the memory a load frees for the next one instead of handing it back to the system.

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

// What the allocator holds free after a load's worth of small blocks is made and freed again.
size_t HeldFreeAfterALoad() {
    constexpr size_t kBlocks = 100000;  // about 24 MB of tree nodes
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(std::malloc(240));
    for (void* block : blocks) std::free(block);
    return mallinfo2().fordblks;
}

// How much of a large block, a file read whole, has pages mapped for it alone.
size_t MappedApartOfABlock(size_t size) {
    const size_t before = mallinfo2().hblkhd;
    void* volatile block = std::malloc(size);  // volatile: the pair may not be optimised away
    const size_t mapped = mallinfo2().hblkhd - before;
    std::free(block);
    return mapped;
}

// The settings hold for the whole process, so one test takes the defaults' measures and then the
// program's.
TEST(AllocatorSettings, FreedMemoryIsMergedAtOnceAndKept) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#endif
    // The allocator's defaults keep small blocks apart, give most of a freed load back to the
    // system and map a large block's pages for it alone. (Freeing that block raises the default
    // limits to twice its size, so it is kept small here.)
    ASSERT_GT(QuickListBytesAfterSmallFrees(), 0u);
    ASSERT_LT(HeldFreeAfterALoad(), size_t{16} << 20);
    ASSERT_GT(MappedApartOfABlock(size_t{1} << 20), 0u);

    SetUpAllocator();
    EXPECT_EQ(QuickListBytesAfterSmallFrees(), 0u);
    EXPECT_GE(HeldFreeAfterALoad(), size_t{20} << 20);
    EXPECT_EQ(MappedApartOfABlock(size_t{16} << 20), 0u);
}
#endif

}  // namespace
}  // namespace qb
