/*
 * Walks the text one character at a time: the lead byte gives the length and the top bits, each
 * following byte adds six more, and the finished value is then checked.
 */
#include "tests/support/utf8_check.h"

namespace korvani::testing {

bool is_valid_utf8(std::string_view bytes) {
  // Decodes each code point and checks it, rather than the byte ranges the program checks.
  static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead >> 5) == 0x6) {
      n = 2;
      point = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
      n = 3;
      point = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
      n = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    // A character cut off by the end of the text is refused before its bytes are read.
    if (i + n > bytes.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next >> 6) != 0x2) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // The bytes C0 80 give n = 2 and point = 0, below least[2] = 0x80, so the overlong form is
    // refused.
    if (point < least[n] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace korvani::testing
