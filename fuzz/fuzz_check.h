#pragma once
// What the fuzz targets share: a property that stops the run when it does not hold (the fuzzer
// then keeps the input that broke it), and the first byte of an input as the size of reads.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace korvani::fuzz {

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

// 0 reads whole blocks; 1 to 255 hand out that many bytes per read, as a pipe may, so that
// a few bytes of input cross as many refills as a big file does.
inline std::size_t read_chunk(std::uint8_t byte) {
  return byte == 0 ? std::numeric_limits<std::size_t>::max() : byte;
}

}  // namespace korvani::fuzz
