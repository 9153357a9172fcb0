#pragma once
// Big buffers filled once: a list of a million points makes texts of tens of megabytes, and
// touching each 4 KiB page of them for the first time costs more than writing the bytes. Where
// the system offers it (Linux's transparent huge pages on request), such a buffer is asked to be
// backed by 2 MiB pages; elsewhere, and for small buffers, nothing changes.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace korvani {

void prefer_large_pages(const void* data, std::size_t size);

// The bytes to ask for, for a buffer of at least that many. A big one is made to fill whole large
// pages with the C library's bookkeeping: the system then places it on a large page's boundary,
// and every page of it can be a large one. Placed anywhere else, the small pages in front of its
// first boundary and behind its last one, up to 4 MiB of them, are each touched for the first
// time at a cost.
std::size_t large_room(std::size_t bytes);

// The same counted in items: at least count of them, more when that fills large pages.
template <typename Item>
std::size_t large_count(std::size_t count) {
  return std::max(count, large_room(count * sizeof(Item)) / sizeof(Item));
}

// Reserves room for at least size bytes, asked to be backed by large pages when it is big.
inline void reserve_large(std::string& text, std::size_t size) {
  text.reserve(large_room(size + 1) - 1);  // and a byte for the terminating zero
  prefer_large_pages(text.data(), text.capacity() + 1);
}

// The same for room for count items.
template <typename Item>
void reserve_large(std::vector<Item>& items, std::size_t count) {
  items.reserve(large_count<Item>(count));
  prefer_large_pages(items.data(), items.capacity() * sizeof(Item));
}

}  // namespace korvani
