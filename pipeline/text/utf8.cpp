/*
 * Checks and steps through UTF-8 held as plain bytes. sequence_at judges one sequence and
 * valid_prefix repeats it over the text, passing ASCII quickly; the counting and stepping
 * functions only tell continuation bytes from others and do not check that the text is well
 * formed.
 */
#include "pipeline/text/utf8.h"

#include <algorithm>

#include "pipeline/text/byte_scan.h"

namespace korvani::utf8 {

// i must be below s.size().
Sequence sequence_at(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {1, true, false};
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    // A continuation byte, C0, C1 or F5 and above cannot start a sequence.
    return {1, false, false};
  }
  std::size_t k = 1;
  for (; k < n; ++k) {
    if (i + k == s.size()) return {k, false, true};
    const auto next = static_cast<unsigned char>(s[i + k]);
    if (next < low || next > high) break;
    // Only the second byte has a narrowed range.
    low = 0x80;
    high = 0xBF;
  }
  // The byte that broke the sequence is not counted: E2 41 gives length 1, so 41 is read afresh.
  return {k, k == n, false};
}

std::size_t valid_prefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain bytes eight at a time: they are nearly all of a point list.
    while (s.size() - i >= 8 && (byte_scan::load_word(s.data() + i) & byte_scan::highs) == 0) i += 8;
    if (i == s.size()) break;
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const Sequence sequence = sequence_at(s, i);
    if (!sequence.valid) break;
    i += sequence.length;
  }
  return i;
}

std::size_t code_points(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(c); }));
}

std::size_t next_code_point(std::string_view s, std::size_t at) {
  // Steps at least once, so at must be below s.size().
  do ++at;
  while (at < s.size() && is_continuation(s[at]));
  return at;
}

std::size_t code_point_offset(std::string_view s, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_continuation(s[i])) continue;
    if (count++ == n) return i;
  }
  // With n code points or fewer, the end.
  return s.size();
}

}  // namespace korvani::utf8
