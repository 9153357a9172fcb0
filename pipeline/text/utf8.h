#pragma once
// The rules of UTF-8, once: where a sequence ends and whether it is well formed, and how many
// code points a text holds.

#include <cstddef>
#include <string_view>

namespace korvani::utf8 {

// What the bytes at i begin with: a whole letter, or an ill-formed sequence shown as one "?".
// By the rule of maximal subparts, an ill-formed sequence is a lead byte with the bytes that
// validly continue it, up to the first byte that does not (which is left for the next
// sequence), or a single byte that can neither start nor continue a letter.
struct Sequence {
  std::size_t length;
  bool valid;
  bool cut_by_end;  // a valid start that the end of the bytes cut short: more may complete it
};

Sequence sequence_at(std::string_view s, std::size_t i);

// Length of the longest start of s that is valid UTF-8.
std::size_t valid_prefix(std::string_view s);

// A byte that only continues a sequence.
constexpr bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Code points, counted as the bytes that are not continuation bytes: a column or a letter each.
std::size_t code_points(std::string_view s);

// Where the code point after the one at `at` starts: past its continuation bytes.
std::size_t next_code_point(std::string_view s, std::size_t at);

// Where the code point numbered n (from 0) starts, or the size of s when there are no more.
std::size_t code_point_offset(std::string_view s, std::size_t n);

}  // namespace korvani::utf8
