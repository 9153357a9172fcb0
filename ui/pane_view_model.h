#pragma once
// What a pane shows, for front ends that draw only the visible rows themselves: a pane may
// hold a million lines, far more than a native edit control takes quickly. Lines are split
// at CR LF (a lone CR or LF is an ordinary character); columns are code points, since the
// panes use a fixed-pitch font.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/pane_text.h"

namespace korvani::ui {

// A place between characters: before the character at column of the display row.
struct TextPosition {
  std::size_t row = 0;
  std::size_t column = 0;
  auto operator<=>(const TextPosition&) const = default;
};

// Selected cells of one row, columns [first, last); the cell just past the row's last
// character stands for its line end.
struct ColumnRange {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const ColumnRange&) const = default;
};

class PaneViewModel {
 public:
  // The text must outlive the model. Everything below reads the text through the index of
  // the last refresh(), so a front end refreshes after each change before reading rows.
  explicit PaneViewModel(const PaneText& text);

  // Indexes the text again when it has changed since; returns whether it had. A new text
  // drops the selection: its places belonged to the old one.
  bool refresh();

  // Both return whether the rows changed. A width below 1 counts as 1.
  bool set_wrapping(bool on);
  bool set_wrap_width(std::size_t columns);
  bool wrapping() const { return wrapping_; }
  std::size_t wrap_width() const { return wrap_width_; }

  std::size_t line_count() const { return line_starts_.size(); }
  std::size_t row_count() const { return row_starts().size(); }
  // The UTF-8 bytes of the row, without its line end.
  std::string_view row_text(std::size_t row) const;
  std::size_t row_columns(std::size_t row) const;
  // The widest row: the longest line when not wrapping, for the horizontal scroll bar.
  std::size_t longest_row_columns() const;

  // The byte offset in the text of a place, clamped to the text: a column past a row's end
  // is its end, a row past the last is the end of the text.
  std::size_t offset_of(TextPosition position) const;
  // The place of a byte offset; an offset inside a character or a line end is taken back to
  // the character's or the line end's start. The end of a wrapped row and the start of the
  // next are the same offset; it reads back as the start of the next row.
  TextPosition position_of(std::size_t offset) const;

  // The selection runs from the anchor to the caret, in either order. It is kept as offsets,
  // so a change of width keeps the same text selected.
  void select(TextPosition anchor, TextPosition caret);
  // Moves the caret and keeps the anchor, as a drag or a shift-click does.
  void extend_selection(TextPosition caret);
  void select_all();
  // Selects the line (from 0; past the last, the last), its line end not included.
  void select_line(std::size_t line);
  TextPosition anchor() const { return position_of(anchor_); }
  TextPosition caret() const { return position_of(caret_); }
  bool has_selection() const { return anchor_ != caret_; }
  // The selected text for the clipboard: lines joined by CR LF, wrapped rows of one line
  // joined as they stand.
  std::string selected_text() const;
  ColumnRange selected_columns(std::size_t row) const;
  bool is_selected(std::size_t row, std::size_t column) const;

  // The first row or column to show, clamped so that the last page stays full.
  // wanted may be negative: a scroll up past the top.
  std::size_t clamp_first_row(std::ptrdiff_t wanted, std::size_t visible_rows) const;
  std::size_t clamp_first_column(std::ptrdiff_t wanted, std::size_t visible_columns) const;

 private:
  std::string_view text() const { return pane_text_.whole_text(); }
  // Without wrapping a row is a line, so the line index serves as the row index.
  const std::vector<std::size_t>& row_starts() const { return wrapping_ ? wrapped_row_starts_ : line_starts_; }
  std::size_t line_end(std::size_t line) const;
  std::size_t row_end(std::size_t row) const;
  bool ends_line(std::size_t row) const;
  std::size_t row_of(std::size_t offset) const;
  void index_lines();
  void wrap_rows();

  const PaneText& pane_text_;
  std::uint64_t revision_ = 0;
  std::vector<std::size_t> line_starts_;
  std::size_t longest_line_columns_ = 0;

  bool wrapping_ = false;
  std::size_t wrap_width_ = 80;
  std::vector<std::size_t> wrapped_row_starts_;  // empty while not wrapping
  std::size_t longest_wrapped_row_columns_ = 0;

  std::size_t anchor_ = 0;  // byte offsets
  std::size_t caret_ = 0;
};

}  // namespace korvani::ui
