#include "heap_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ivra {

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // By default glibc raises its mmap threshold to the largest block freed so far and gives the
    // heap's top back to the system once it passes twice that. A document of a few megabytes
    // read, dropped and read again (a lesson, a list reply) then faults every page of its values
    // in anew each time, which costs several times the parse itself. Freed heap up to 32 MB is
    // kept for reuse; blocks of 4 MB and more are still mapped and returned at once.
    constexpr int kMapFrom = 4 << 20;
    constexpr int kKeepUpTo = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
    mallopt(M_TRIM_THRESHOLD, kKeepUpTo);
#endif
}

} // namespace ivra
