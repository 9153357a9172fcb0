#pragma once
// Looking for bytes eight at a time in a word, and copying the short pieces found: the rows of a
// table are short and there are millions of them, so a call per search (memchr) or per copy, or
// a test per byte, costs more than the work.
// Words are read in memory order from their lowest byte, on any machine.

#include <bit>
#include <cstdint>
#include <cstring>

namespace korvani::byte_scan {

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

// Up to eight bytes from at, the first in the lowest byte; bytes past count are 0.
inline std::uint64_t load_word(const char* at, std::size_t count = 8) {
  std::uint64_t word = 0;
  if (count >= 8) {
    std::memcpy(&word, at, 8);  // a plain load: a copy of a size not known here would be a call
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return word;
}

// The high bit set in each byte of the word equal to byte, and in no other.
inline std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t lows = ~highs;
  const std::uint64_t x = word ^ (ones * byte);
  return ~(((x & lows) + lows) | x | lows);
}

// The high bit set in the first byte of the word below limit (at most 128), and maybe in bytes
// above it (a borrow), never below: right for finding the first one.
inline std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
  return (word - ones * limit) & ~word & highs;
}

// The place of the first byte marked in marks (not 0).
inline std::size_t first_marked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks) / 8); }

// Copies n bytes, at least sizeof(Word) and at most twice that, as two words that may overlap.
template <typename Word>
inline void copy_two_words(char* to, const char* from, std::size_t n) {
  Word head{}, tail{};
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes: at most 16 with a few plain moves, as the pieces of a line mostly are (a call
// to copy each would cost more than the copy), more with memcpy.
inline void copy_short(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copy_two_words<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copy_two_words<std::uint32_t>(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace korvani::byte_scan
