/*
 * Turns a scroll key and the pane's current first row and column into the place asked for, keeping
 * no state and checking no bounds.
 */
#include "ui/pane_scrolling.h"

namespace korvani::ui {

ScrollTarget scroll_target(ScrollKey key, bool control, std::size_t first_row, std::size_t first_column,
                           std::size_t visible_rows) {
  // Signed, so that a step up from row 0 gives -1 instead of wrapping round to a huge unsigned
  // value.
  const auto row = static_cast<std::ptrdiff_t>(first_row);
  const auto column = static_cast<std::ptrdiff_t>(first_column);
  const auto page = static_cast<std::ptrdiff_t>(visible_rows);
  switch (key) {
    case ScrollKey::up: return {row - 1, column};
    case ScrollKey::down: return {row + 1, column};
    case ScrollKey::page_up: return {row - page, column};
    case ScrollKey::page_down: return {row + page, column};
    case ScrollKey::left: return {row, column - 1};
    case ScrollKey::right: return {row, column + 1};
    case ScrollKey::home: return {control ? 0 : row, 0};
    case ScrollKey::end: return {control ? far_end : row, control ? column : far_end};
  }
  return {row, column};
}

}  // namespace korvani::ui
