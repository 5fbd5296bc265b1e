/*
 * Asks the allocator for its current total.
 */
#include "Tests/Support/HeapBytes.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace TestSupport {

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that glibc maps directly are counted only in `hblkhd`, so both are needed.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace TestSupport
