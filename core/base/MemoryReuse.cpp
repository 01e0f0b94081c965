#include "core/base/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plaxon {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks below 32 MiB come from the heap (glibc's own ceiling for them), and up to 256 MiB
    // freed at its top stays there; a save's peak memory is unchanged.
    constexpr int kHeapBlockLimit = 32 << 20;
    constexpr int kKeptFreeMemory = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}

}  // namespace plaxon
