#pragma once
// How much memory the process holds: the live heap (what is allocated and not
// yet freed, whichever allocator serves it) and the resident size.
#include <cstddef>

namespace torvu {

class MemoryUse {
 public:
  // Bytes allocated on the heap and not freed: glibc's count of them, or the
  // address sanitizer's when it serves the allocations.
  static std::size_t LiveHeapBytes();
  // Bytes of the process in memory now; 0 where the system does not say.
  static std::size_t ResidentBytes();
};

}  // namespace torvu
