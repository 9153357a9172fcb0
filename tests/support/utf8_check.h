#pragma once
// A check of UTF-8 written apart from the program's decoder, for the tests and the fuzz targets.

#include <string_view>

namespace korvani::testing {

// True when the bytes are well-formed UTF-8 (no overlong form, surrogate or value beyond U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

}  // namespace korvani::testing
