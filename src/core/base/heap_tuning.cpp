#include "core/base/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mirvex {

void keepHeapForStreaming()
{
#if defined(__GLIBC__)
    // Blocks of 1 MiB and more still get mappings of their own, so a large answer's memory goes back when freed.
    constexpr int kOwnMappingFrom = 1 << 20;
    constexpr int kKeptFreeHeap = 4 << 20;
    // The C library gives each new thread that allocates a heap of its own, up to 8 per core; each keeps its freed
    // memory resident. The pool threads only decode and write, and the chart's browser engine brings dozens more
    // threads: two heaps serve them all.
    constexpr int kHeaps = 2;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
    mallopt(M_ARENA_MAX, kHeaps);
#endif
}

} // namespace mirvex
