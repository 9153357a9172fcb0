#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvani {

// The instrument shows and stores five bytes of a point's name.
inline constexpr std::size_t name_field_width = 5;

// The text without the bytes of value 0 to 32 at either end (bytes above 127 stay): a view of
// the text's own bytes.
std::string_view trim_blanks(std::string_view text);

// The five-byte name of a point: trimmed, then cut to five bytes or filled with spaces.
std::string name_field(std::string_view name);

}  // namespace korvani
