#include "engine/platform/memory_use.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define TORVU_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVU_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(TORVU_ADDRESS_SANITIZER)
// The sanitizer's runtime says what it serves; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace torvu {

std::size_t MemoryUse::LiveHeapBytes() {
#if defined(TORVU_ADDRESS_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;  // in the arenas, and in blocks of their own
#endif
}

std::size_t MemoryUse::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? resident * static_cast<std::size_t>(pageSize) : 0;
}

}  // namespace torvu
