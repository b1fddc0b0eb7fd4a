#include "platform/memory/allocator_settings.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb {

void SetUpAllocator() {
#if defined(__GLIBC__)
    constexpr int kKeptFreeBytes = 64 << 20;
    constexpr int kLargestHeapBlock = 32 << 20;
    mallopt(M_MXFAST, 0);  // no fast bins: every small block freed beyond the thread's cache is merged at once
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
#endif
}

}  // namespace qb
