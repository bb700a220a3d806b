/*
 * Both calls tune glibc's allocator and do nothing when built against another C library.
 */
#include "platform/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kLargeBlockBytes = 1 << 20;

} // namespace

void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}
