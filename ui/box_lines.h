#pragma once
// The lines of a box's text, broken before the box breaks them itself: a box wraps a long line
// at any space, so a name could end one line and its «(строка 70)» start the next. Here a line
// breaks only between entries (after ", ") and between the words of a sentence, never inside
// a quoted name «…», a bracket (…) or between a name and its bracket.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvani::ui {

// At most this many letters on a line of a box: well within a box's width on any screen.
inline constexpr std::size_t box_line_letters = 72;

// text with every line longer than letters broken where it may be; a line continues at its own
// indentation and four spaces more. A line with nowhere to break stays whole.
std::string break_box_lines(std::string_view text, std::size_t letters = box_line_letters);

}  // namespace korvani::ui
