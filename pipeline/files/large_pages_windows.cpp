// The Windows half of the large pages: large pages there need a privilege a surveyor's account
// does not have, so buffers are left as the C library makes them.
#ifdef _WIN32

#include "pipeline/files/large_pages.h"

namespace korvani {

std::size_t large_room(std::size_t bytes) { return bytes; }

void prefer_large_pages(const void*, std::size_t) {}

}  // namespace korvani

#endif
