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
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
#endif
}

} // namespace mirvex
