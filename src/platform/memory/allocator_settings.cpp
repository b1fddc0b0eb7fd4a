#include "platform/memory/allocator_settings.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb {

void SetUpAllocator() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);  // no fast bins: every small block freed beyond the thread's cache is merged at once
#endif
}

}  // namespace qb
