#pragma once

#include <cstddef>

namespace TestSupport {

// The bytes the program's heap holds at this moment, as the allocator counts them (under
// AddressSanitizer, the bytes asked for; otherwise glibc's bytes in use). The difference across a
// call that keeps its result is what that result holds.
std::size_t HeapBytesInUse();

}  // namespace TestSupport
