#pragma once
// Where the keys that scroll a pane take it. Both front ends map their own key codes onto these
// and clamp the result with the pane's model.

#include <cstddef>
#include <cstdint>

namespace korvani::ui {

enum class ScrollKey { up, down, page_up, page_down, left, right, home, end };

// A row or column past any text: the model's clamping turns it into the last.
inline constexpr std::ptrdiff_t far_end = PTRDIFF_MAX / 2;

struct ScrollTarget {
  std::ptrdiff_t row;
  std::ptrdiff_t column;
  bool operator==(const ScrollTarget&) const = default;
};

// The first row and column the key asks for, before clamping. With Control, Home and End go to
// the top and the bottom of the text; without, to the start and the end of the rows in view.
ScrollTarget scroll_target(ScrollKey key, bool control, std::size_t first_row, std::size_t first_column,
                           std::size_t visible_rows);

}  // namespace korvani::ui
