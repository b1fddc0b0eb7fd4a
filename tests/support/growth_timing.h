#pragma once

#include <algorithm>
#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#include <ctime>
#include <limits>
#include <ostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/memory/allocator_settings.h"

namespace qb::test {

// The processor time this thread has used, in milliseconds: time the machine gave to other work
// does not count.
inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Beyond the program's own settings, no block is handed back to the system: a block larger than
// the allocator keeps in its heap would otherwise be mapped afresh and its pages faulted in on
// every run, a cost that only the larger inputs pay and that a busy machine multiplies.
inline void KeepEveryFreedBlock() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
}

// The quickest of a few runs of `work`, in milliseconds of this thread's processor time, each
// after `prepare` (not counted). On a shared machine the quickest run is the one least disturbed
// by the others, so that a ratio of two such figures says how the work grows and not how busy
// the machine was. The allocator is set as the program sets it, and keeps every freed block
// besides: pages handed back and faulted in again would weigh on the larger input by chance.
template <class Prepare, class Work>
double QuickestMilliseconds(Prepare prepare, Work work, int runs = 5) {
    SetUpAllocator();
    KeepEveryFreedBlock();
    double quickest = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        prepare();
        const double start = ThreadMilliseconds();
        work();
        quickest = std::min(quickest, ThreadMilliseconds() - start);
    }
    return quickest;
}

template <class Work>
double QuickestMilliseconds(Work work, int runs = 5) {
    return QuickestMilliseconds([] {}, work, runs);
}

// How long some work took at a size n and at eight times that size.
struct Growth {
    long long n = 0;
    double once = 0;
    double eightTimes = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Growth& g) {
    return out << g.once << " ms at " << g.n << ", " << g.eightTimes << " ms at " << 8 * g.n << " (x"
               << g.eightTimes / std::max(g.once, 1e-9) << ")";
}

// Eight times the input costs a linear reader about eight times as long and one that looks again
// over the rest of the input for each piece of it about sixty-four times: the bound lies between,
// far enough from both that a busy machine or a sanitizer build does not move a run across it.
inline constexpr double kEightfoldBound = 24.0;

// Below this many milliseconds the timer's grain and the machine's other work decide a ratio.
inline constexpr double kGrowthFloorMs = 20.0;

// Times the work at n and at 8n, where `timeAt(n)` prepares an input of size n and returns the
// milliseconds one measured pass over it took (QuickestMilliseconds). n starts at `start` and
// doubles while the run at n takes under `floorMs`: below some milliseconds the timer's grain and
// the machine's other work decide a ratio, not the code. A slow reader reaches the floor at once
// and shows its growth at 8n; a quick one is measured on an input large enough to tell. n stops
// doubling at `largestN`, for work that costs next to nothing at any size.
template <class TimeAt>
Growth MeasureEightfold(TimeAt timeAt, long long start, double floorMs = kGrowthFloorMs, long long largestN = 1LL << 40) {
    Growth g;
    g.n = start;
    g.once = timeAt(g.n);
    while (g.once < floorMs && g.n < largestN) {
        g.n *= 2;
        g.once = timeAt(g.n);
    }
    g.eightTimes = timeAt(8 * g.n);
    return g;
}

inline bool GrowsLinearly(const Growth& g) { return g.eightTimes < kEightfoldBound * g.once; }

}  // namespace qb::test
