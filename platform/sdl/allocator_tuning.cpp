#include "platform/sdl/allocator_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on the C library that has these settings
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::sdl {

void TuneAllocator() {
#if defined(__GLIBC__)
    // A fixed threshold: by default it grows to the size of the largest block freed, after
    // which whole pictures (a window-sized one is 3.8 MB) stay in the heap once let go.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace platform::sdl
