/*
 * Turns mouse, wheel, key and scroll bar events into a scroll place and a selection, and turns
 * those back into runs, a caret line and scroll bar figures to paint. The scroll place, drag state
 * and repaint flag are held here, while the selection lives in the view model as byte offsets.
 * Scrolling requests go through scroll_to(), which clamps them, so callers may ask for rows before
 * the first or past the last. Font, size and text changes go through rewrap(), because they alter
 * how many rows there are or how many fit. The state-changing calls only set the repaint flag,
 * which the front end collects with take_repaint().
 */
#include "ui/pane_interaction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "pipeline/text/utf8.h"
#include "ui/pane_scrolling.h"

namespace korvani::ui {

namespace {

// wheel() divides by wheel_notch / wheel_rows, here 120 / 3 = 40 units a row; with a remainder a
// full notch would not come out as exactly wheel_rows rows.
static_assert(wheel_notch % wheel_rows == 0, "a notch splits into whole rows");

// Cuts to INT_MAX before the cast, so a huge count stays a large positive number.
int to_int(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

// The default stands for Page keys' neighbour End; key() deals with a, c and insert before it
// calls this, so they do not arrive here.
ScrollKey scroll_key(PaneKey key) {
  switch (key) {
    case PaneKey::up: return ScrollKey::up;
    case PaneKey::down: return ScrollKey::down;
    case PaneKey::page_up: return ScrollKey::page_up;
    case PaneKey::page_down: return ScrollKey::page_down;
    case PaneKey::left: return ScrollKey::left;
    case PaneKey::right: return ScrollKey::right;
    case PaneKey::home: return ScrollKey::home;
    default: return ScrollKey::end;
  }
}

// The result is signed and not yet clamped: a page back from row 3 with 20 rows in view gives -17,
// which scroll_to() turns into 0.
std::ptrdiff_t bar_target(BarAction action, std::size_t now, std::size_t page) {
  const auto at = static_cast<std::ptrdiff_t>(now);
  const auto step = static_cast<std::ptrdiff_t>(page);
  switch (action) {
    case BarAction::line_back: return at - 1;
    case BarAction::line_forward: return at + 1;
    case BarAction::page_back: return at - step;
    case BarAction::page_forward: return at + step;
    case BarAction::to_start: return 0;
    case BarAction::to_end: return far_end;
  }
  return at;
}

}  // namespace

// A quarter of the row height, rounded to the nearest pixel: 11 gives 2.75, so 3. A negative
// height counts as 0.
int pane_text_margin(int row_height) { return static_cast<int>(std::lround(std::max(row_height, 0) / 4.0)); }

// The model is built on empty_, which is declared before model_ and so is constructed first; keep
// that order. measure() comes before rewrap(), which needs the character advance to work out the
// columns.
PaneInteraction::PaneInteraction(const PaneFontMetrics& metrics, bool wraps)
    : metrics_(metrics), wraps_(wraps), model_(std::make_unique<PaneViewModel>(empty_)) {
  model_->set_wrapping(wraps_);
  measure();
  rewrap();
}

// Texts are told apart by address, and changes within one by its revision. A new model has indexed
// its text already, so refresh() returns false for it and changed must be set by hand.
void PaneInteraction::show_text(const PaneText& text) {
  bool changed = false;
  if (&text != text_) {
    text_ = &text;
    model_ = std::make_unique<PaneViewModel>(text);
    model_->set_wrapping(wraps_);
    changed = true;
  }
  if (model_->refresh()) changed = true;
  if (!changed) return;
  // A new text is read from its top.
  first_row_ = 0;
  first_column_ = 0;
  // The selection has gone back to the start with the old text, so a drag still under way must not
  // extend it into the new one.
  dragging_ = false;
  rewrap();
}

void PaneInteraction::font_changed() {
  measure();
  rewrap();
}

void PaneInteraction::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  rewrap();
}

void PaneInteraction::focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  repaint_ = true;
}

// The point may lie past the end of a row or of the text; the model clamps the place when it turns
// it into an offset.
void PaneInteraction::press(PanePoint at, bool shift) {
  const TextPosition place = position_at(at);
  if (shift) {
    model_->extend_selection(place);
  } else {
    model_->select(place, place);
  }
  dragging_ = true;
  repaint_ = true;
}

void PaneInteraction::drag(PanePoint at) {
  if (!dragging_) return;
  auto row = static_cast<std::ptrdiff_t>(first_row_);
  auto column = static_cast<std::ptrdiff_t>(first_column_);
  if (at.y < 0) --row;
  if (at.y >= height_) ++row;
  if (at.x < 0) --column;
  if (at.x >= width_) ++column;
  // Scrolls before the caret is placed, because position_at() counts from first_row_. With first
  // row 10, row height 11 and y = -5, the view moves to row 9 and the caret goes to row 8.
  scroll_to(row, column);
  const TextPosition caret = model_->caret();
  model_->extend_selection(position_at(at));
  // scroll_to() has already asked for a repaint if the view moved; this covers a caret that moved
  // within a still view.
  if (model_->caret() != caret) repaint_ = true;
}

void PaneInteraction::release() { dragging_ = false; }

void PaneInteraction::select_line(std::size_t line) {
  // Brings the line index up to date before the line number is looked up. A later show_text() of
  // the same text then finds nothing changed and leaves this selection and view alone.
  model_->refresh();
  model_->select_line(line);
  const TextPosition start = model_->anchor();
  // The anchor is the line's start, so a wrapped line is placed by its first row. Row 50 with 20
  // rows in view gives first row 40; near the top the difference is negative and clamps to 0.
  scroll_to(static_cast<std::ptrdiff_t>(start.row) - static_cast<std::ptrdiff_t>(visible_rows() / 2), 0);
  repaint_ = true;
}

void PaneInteraction::wheel(int delta) {
  wheel_rest_ += delta;
  // A delta of 50 scrolls one row and leaves 10 for the next turn. Division truncates towards
  // zero, so -50 gives -1 row and leaves -10.
  const int rows = wheel_rest_ / (wheel_notch / wheel_rows);
  wheel_rest_ -= rows * (wheel_notch / wheel_rows);
  scroll_to(static_cast<std::ptrdiff_t>(first_row_) - rows, static_cast<std::ptrdiff_t>(first_column_));
}

PaneKeyResult PaneInteraction::key(PaneKey key, bool control, bool shift) {
  // Keeps a, c and insert out of the Shift branch, so Control+Shift+C still copies.
  const bool moves = key != PaneKey::a && key != PaneKey::c && key != PaneKey::insert;
  if (shift && moves) {
    model_->extend_selection(moved_caret(key, control));
    scroll_to_show(model_->caret());
    repaint_ = true;
    return {true, std::nullopt};
  }
  switch (key) {
    case PaneKey::a:
      if (!control) return {};
      model_->select_all();
      repaint_ = true;
      return {true, std::nullopt};
    case PaneKey::c:
    case PaneKey::insert:
      if (!control) return {};
      // Without a selection the key still counts as used, but copied stays empty, which differs
      // from a copy of empty text.
      if (!model_->has_selection()) return {true, std::nullopt};
      return {true, model_->selected_text()};
    default: {
      const ScrollTarget target = scroll_target(scroll_key(key), control, first_row_, first_column_, visible_rows());
      scroll_to(target.row, target.column);
      return {true, std::nullopt};
    }
  }
}

void PaneInteraction::scroll_bar(PaneBar bar, BarAction action) {
  if (bar == PaneBar::vertical) {
    scroll_to(bar_target(action, first_row_, visible_rows()), static_cast<std::ptrdiff_t>(first_column_));
  } else {
    scroll_to(static_cast<std::ptrdiff_t>(first_row_), bar_target(action, first_column_, visible_columns()));
  }
}

void PaneInteraction::scroll_bar_to(PaneBar bar, int value) {
  if (bar == PaneBar::vertical) {
    scroll_to(value, static_cast<std::ptrdiff_t>(first_column_));
  } else {
    scroll_to(static_cast<std::ptrdiff_t>(first_row_), value);
  }
}

// Up and down keep the column number even where the new row is shorter; extend_selection() then
// clamps it. From column 40 to a row of 10 characters that ends a line, the caret lands at 10, and
// the next move starts from there.
TextPosition PaneInteraction::moved_caret(PaneKey key, bool control) const {
  const TextPosition caret = model_->caret();
  const std::size_t last_row = model_->row_count() == 0 ? 0 : model_->row_count() - 1;
  const std::size_t page = visible_rows();
  const auto row_end = [&](std::size_t row) { return TextPosition{row, model_->row_columns(row)}; };
  switch (key) {
    case PaneKey::up: return {caret.row == 0 ? 0 : caret.row - 1, caret.column};
    case PaneKey::down: return {std::min(caret.row + 1, last_row), caret.column};
    // Subtracting at most caret.row keeps the unsigned row from wrapping below zero: row 3 with a
    // page of 20 gives 0.
    case PaneKey::page_up: return {caret.row - std::min(caret.row, page), caret.column};
    case PaneKey::page_down: return {std::min(caret.row + page, last_row), caret.column};
    case PaneKey::left: {
      if (caret.column > 0) return {caret.row, caret.column - 1};
      if (caret.row == 0) return caret;
      // A wrapped row's end is the next row's start: step over the last character instead.
      const TextPosition end = row_end(caret.row - 1);
      // If row 4 holds bytes 20 to 30 as ten characters and wraps into row 5, its end and the
      // caret at {5, 0} are both offset 30, so the caret goes to {4, 9}. After a real line end the
      // offsets differ by the CR LF. A row that wraps holds at least one character, so the column
      // cannot go below zero.
      if (model_->offset_of(end) == model_->offset_of(caret)) return {end.row, end.column - 1};
      return end;
    }
    case PaneKey::right:
      if (caret.column < model_->row_columns(caret.row)) return {caret.row, caret.column + 1};
      return caret.row < last_row ? TextPosition{caret.row + 1, 0} : caret;
    case PaneKey::home: return control ? TextPosition{0, 0} : TextPosition{caret.row, 0};
    case PaneKey::end: return row_end(control ? last_row : caret.row);
    default: return caret;
  }
}

// Moves the view no further than needed. With first row 0 and 20 rows in view, a caret on row 25
// gives first row 6, which puts it on the last whole row.
void PaneInteraction::scroll_to_show(TextPosition place) {
  auto row = static_cast<std::ptrdiff_t>(first_row_);
  auto column = static_cast<std::ptrdiff_t>(first_column_);
  const auto rows = static_cast<std::ptrdiff_t>(visible_rows());
  const auto columns = static_cast<std::ptrdiff_t>(visible_columns());
  const auto at_row = static_cast<std::ptrdiff_t>(place.row);
  const auto at_column = static_cast<std::ptrdiff_t>(place.column);
  if (at_row < row) row = at_row;
  if (at_row >= row + rows) row = at_row - rows + 1;
  // The caret stands before its column's cell: at the right edge it is still in view.
  if (at_column < column) column = at_column;
  if (at_column > column + columns) column = at_column - columns;
  scroll_to(row, column);
}

std::optional<PaneCaret> PaneInteraction::caret_mark() const {
  if (!focused_) return std::nullopt;
  const TextPosition caret = model_->caret();
  // The extra row is the part row at the bottom, which runs() draws too.
  if (caret.row < first_row_ || caret.row >= first_row_ + visible_rows() + 1) return std::nullopt;
  if (caret.column < first_column_ || caret.column > first_column_ + visible_columns()) return std::nullopt;
  // Multiplies by the fractional advance and rounds once at the end, so the error does not grow
  // along the row: margin 3, three columns and advance 7.5 give 25.5, so 26.
  return PaneCaret{static_cast<int>(std::lround(text_margin() + static_cast<double>(caret.column - first_column_) *
                                                                    char_advance_)),
                   static_cast<int>(caret.row - first_row_) * row_height_, row_height_};
}

bool PaneInteraction::take_repaint() { return std::exchange(repaint_, false); }

std::size_t PaneInteraction::visible_rows() const {
  return static_cast<std::size_t>(std::max(1, height_ / row_height_));
}

// The margin is taken off first: width 100, margin 3 and advance 7.5 give 12 whole columns. A pane
// narrower than its margin still counts as one column, as paging and wrapping need.
std::size_t PaneInteraction::visible_columns() const {
  return static_cast<std::size_t>(std::max(1.0, std::floor((width_ - text_margin()) / char_advance_)));
}

// Each row is cut into the part before the selection, the selected part and the part after it, and
// empty parts are dropped. The runs hold views rather than copies, so they must be painted before
// the text changes.
std::vector<PaneRun> PaneInteraction::runs() const {
  std::vector<PaneRun> runs;
  // A part row at the bottom and a part column at the right are drawn as far as they show.
  const std::size_t last_row = std::min(model_->row_count(), first_row_ + visible_rows() + 1);
  const std::size_t last_column = first_column_ + visible_columns() + 1;
  for (std::size_t row = first_row_; row < last_row; ++row) {
    const std::string_view text = model_->row_text(row);
    const std::size_t characters = model_->row_columns(row);
    const ColumnRange selected = model_->selected_columns(row);
    const int y = static_cast<int>(row - first_row_) * row_height_;
    // Columns [from, to) of the row, cut to the columns in view.
    const auto run = [&](std::size_t from, std::size_t to, bool is_selected) {
      from = std::max(from, first_column_);
      to = std::min(to, last_column);
      if (to <= from) return;
      // Columns may run one past the characters, for a selected line end, so the text is cut at
      // characters while the width is not: "abc" selected with its line end gives three characters
      // and a width of four cells.
      const std::size_t begin = utf8::code_point_offset(text, std::min(from, characters));
      const std::size_t end = utf8::code_point_offset(text, std::min(to, characters));
      runs.push_back({text.substr(begin, end - begin),
                      text_margin() + static_cast<double>(from - first_column_) * char_advance_, y,
                      static_cast<double>(to - from) * char_advance_, is_selected});
    };
    run(0, selected.first, false);
    run(selected.first, selected.last, true);
    // Without a selection the range is {0, 0}, so the first two runs are dropped and this one
    // draws the whole row.
    run(selected.last, std::max(characters, selected.last), false);
  }
  return runs;
}

PaneScrollBar PaneInteraction::bar(PaneBar which) const {
  if (which == PaneBar::vertical) {
    return {to_int(model_->row_count()), to_int(visible_rows()), to_int(first_row_)};
  }
  // In a wrapping pane no row is wider than the visible columns, so this bar's last value is 0.
  return {to_int(model_->longest_row_columns()), to_int(visible_columns()), to_int(first_column_)};
}

TextPosition PaneInteraction::position_at(PanePoint at) const {
  // Rounded down, also above the area: a point just above the top is in the row before.
  const auto rows_down = static_cast<std::ptrdiff_t>(std::floor(static_cast<double>(at.y) / row_height_));
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(first_row_) + rows_down;
  // A point in the margin or left of it counts as the first column in view. Adding a half before
  // truncating picks the nearer side: with advance 8, x = 11 gives column 1 and x = 12 gives
  // column 2.
  const double x = std::max(0, at.x - text_margin());
  // A point between characters goes to the nearer side of the character it is on.
  return TextPosition{static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, row)),
                      first_column_ + static_cast<std::size_t>(x / char_advance_ + 0.5)};
}

// The lower limits of 1 keep visible_rows(), visible_columns() and position_at() from dividing by
// zero.
void PaneInteraction::measure() {
  char_advance_ = std::max(1.0, metrics_.char_advance());
  row_height_ = std::max(1, metrics_.row_height());
}

// The wrapping pane breaks its lines at its width, which changes with the pane or the font.
void PaneInteraction::rewrap() {
  // The width is set before clamping, because it changes the row count that the clamp works
  // against.
  if (wraps_) model_->set_wrap_width(visible_columns());
  clamp_scroll();
  repaint_ = true;
}

void PaneInteraction::clamp_scroll() {
  // Keeps the last page full when the view grows: with 100 rows and first row 80, going from 20 to
  // 30 visible rows moves it to 70.
  first_row_ = model_->clamp_first_row(static_cast<std::ptrdiff_t>(first_row_), visible_rows());
  first_column_ = model_->clamp_first_column(static_cast<std::ptrdiff_t>(first_column_), visible_columns());
}

void PaneInteraction::scroll_to(std::ptrdiff_t row, std::ptrdiff_t column) {
  const std::size_t new_row = model_->clamp_first_row(row, visible_rows());
  const std::size_t new_column = model_->clamp_first_column(column, visible_columns());
  // Pushing against an end of the text clamps to the place already shown, so it asks for no
  // repaint.
  if (new_row == first_row_ && new_column == first_column_) return;
  first_row_ = new_row;
  first_column_ = new_column;
  repaint_ = true;
}

}  // namespace korvani::ui
