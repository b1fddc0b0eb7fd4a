#pragma once

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb::test {

// A field of this process's status in the kernel, in kilobytes (VmRSS, VmHWM); 0 when absent.
inline long long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    }
    return 0;
}

// The memory some work added at its peak, in bytes. The allocator first hands back what it holds
// free, which the work would otherwise take without a page more, and the resident memory's peak
// starts again from what the process holds then.
template <class Work>
double PeakBytesAdded(Work work) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = StatusKilobytes("VmRSS:");
    work();
    return double(StatusKilobytes("VmHWM:") - before) * 1024.0;
}

// The memory that what some work returns still holds once the work is over, in bytes: what a
// reader's rows keep for as long as a window lists them.
template <class Work>
double HeldBytesAdded(Work work) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const long long before = StatusKilobytes("VmRSS:");
    const auto kept = work();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const long long after = StatusKilobytes("VmRSS:");
    (void)kept;
    return double(after - before) * 1024.0;
}

}  // namespace qb::test
