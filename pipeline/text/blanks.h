#pragma once
// What the program's text files count as blank. Byte 26 (Ctrl-Z) is the end mark: the reading of
// a file stops at it, so the reader never skips it as a blank. A name or a line looked at on its
// own is already cut at the end mark, and there every byte from 0 to 32 is a blank.

#include <string_view>
#include <vector>

namespace korvani {

inline constexpr unsigned char end_mark = 26;

// A byte of value 0 to 32: what a name is trimmed of and what parts the words of a line.
constexpr bool is_blank_byte(char c) { return static_cast<unsigned char>(c) <= 32; }

// What the reading of a file skips before a field or a number: a blank byte but the end mark.
// c is a byte's value, or negative at the end of the file.
constexpr bool is_skipped_blank(int c) { return c >= 0 && c <= 32 && c != end_mark; }

// The words of a line looked at on its own, as the blanks part them.
inline std::vector<std::string_view> blank_separated_words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < line.size();) {
    if (is_blank_byte(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !is_blank_byte(line[end])) ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace korvani
