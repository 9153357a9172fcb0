#include "pipeline/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvani {

void prefer_large_pages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t large_page = 2 * 1024 * 1024;
  if (size < 2 * large_page) return;
  // Only the whole large pages inside the buffer; the advice is a hint, and a system that does
  // not take it (huge pages switched off) leaves the buffer as it was.
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + large_page - 1) & ~(large_page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(large_page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace korvani
