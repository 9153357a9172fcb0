#pragma once
// Big buffers filled once: a list of a million points makes texts of tens of megabytes, and
// touching each 4 KiB page of them for the first time costs more than writing the bytes. Where
// the system offers it (Linux's transparent huge pages on request), such a buffer is asked to be
// backed by 2 MiB pages; elsewhere, and for small buffers, nothing changes.

#include <cstddef>
#include <string>
#include <vector>

namespace korvani {

void prefer_large_pages(const void* data, std::size_t size);

// Reserves room for at least size bytes, asked to be backed by large pages when it is big.
inline void reserve_large(std::string& text, std::size_t size) {
  text.reserve(size);
  prefer_large_pages(text.data(), text.capacity());
}

// The same for room for count items.
template <typename Item>
void reserve_large(std::vector<Item>& items, std::size_t count) {
  items.reserve(count);
  prefer_large_pages(items.data(), items.capacity() * sizeof(Item));
}

}  // namespace korvani
