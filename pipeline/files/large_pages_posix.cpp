// The POSIX half of the large pages: Linux's transparent huge pages asked for with madvise, and
// the room that makes the C library's mapping of a big buffer fill whole large pages.
#ifndef _WIN32

#include "pipeline/files/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvani {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
namespace {
constexpr std::uintptr_t large_page = 2 * 1024 * 1024;
// What the C library keeps in front of a block it maps on its own (16 bytes) and takes from
// the end of its mapping, rounded to its 16-byte steps.
constexpr std::size_t block_bookkeeping = 32;
// A buffer this close behind a large page's boundary starts its mapping there, and one that ends
// this close before a boundary ends its mapping there.
constexpr std::uintptr_t bookkeeping_slack = 64;
// MADV_COLLAPSE, from Linux 6.1 on; an older system refuses it, and the page stays as it was.
constexpr int collapse_now = 25;
}  // namespace
#endif

std::size_t large_room(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes < large_page || bytes > SIZE_MAX / 2) return bytes;
  return (bytes + block_bookkeeping + large_page - 1) / large_page * large_page - block_bookkeeping;
#else
  return bytes;
#endif
}

void prefer_large_pages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size < large_page) return;
  // Only the large pages the buffer's mapping holds whole; the advice is a hint, and a system
  // that does not take it (huge pages switched off) leaves the buffer as it was.
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t stop = start + size;
  std::uintptr_t begin = (start + large_page - 1) & ~(large_page - 1);
  std::uintptr_t end = stop & ~(large_page - 1);
  if (start - (start & ~(large_page - 1)) <= bookkeeping_slack) begin = start & ~(large_page - 1);
  if (end + large_page - stop <= bookkeeping_slack) end += large_page;
  if (end <= begin) return;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  // The C library wrote its bookkeeping at the start before the advice came, so that first
  // large page was begun with a small one; it is made a large one at once.
  if (begin < start) madvise(reinterpret_cast<void*>(begin), large_page, collapse_now);
#endif
}

}  // namespace korvani

#endif
