#include "ui/pane_view_model.h"

#include <algorithm>

#include "pipeline/text/utf8.h"

namespace korvani::ui {

namespace {

// The offset after up to n characters from at, stopping at end.
std::size_t advance_columns(std::string_view text, std::size_t at, std::size_t end, std::size_t n) {
  for (; n > 0 && at < end; --n) at = utf8::next_code_point(text, at);
  return at;
}

// Where the next row starts when a row starts at begin and its line runs to end: just after
// the last space within width characters, or after width characters when there is none;
// end when the rest fits.
std::size_t row_break(std::string_view text, std::size_t begin, std::size_t end, std::size_t width) {
  if (end - begin <= width) return end;  // no more bytes than the width, so no more characters
  std::size_t at = begin;
  std::size_t after_space = begin;
  for (std::size_t n = 0; n < width && at < end; ++n) {
    if (text[at] == ' ') after_space = at + 1;
    at = utf8::next_code_point(text, at);
  }
  if (at == end) return end;
  return after_space != begin ? after_space : at;
}

// A piece of text is never wider than its bytes, so only a piece with more bytes than the
// widest so far needs counting: on a list of similar lines that is nearly none of them.
void widen_to(std::size_t& widest, std::string_view piece) {
  if (piece.size() > widest) widest = std::max(widest, utf8::code_points(piece));
}

// A guess from the text's first lines, on the high side. Reserving it spares a big list the
// index's growing by doubling, which touches twice the memory; capacity never used costs
// nothing, as its pages are never touched.
std::size_t expected_line_count(std::string_view text) {
  const std::string_view sample = text.substr(0, 64 * 1024);
  const auto sample_lines = static_cast<std::size_t>(std::count(sample.begin(), sample.end(), '\n'));
  if (sample.size() == text.size()) return sample_lines + 1;
  return (sample_lines + 1) * text.size() / sample.size() * 9 / 8;
}

std::size_t clamp_first(std::ptrdiff_t wanted, std::size_t total, std::size_t visible) {
  if (wanted <= 0) return 0;
  const std::size_t last_first = total > visible ? total - visible : 0;
  return std::min(static_cast<std::size_t>(wanted), last_first);
}

}  // namespace

PaneViewModel::PaneViewModel(const PaneText& text) : pane_text_(text), revision_(text.revision()) {
  index_lines();
}

bool PaneViewModel::refresh() {
  if (pane_text_.revision() == revision_) return false;
  revision_ = pane_text_.revision();
  index_lines();
  if (wrapping_) wrap_rows();
  anchor_ = caret_ = 0;
  return true;
}

bool PaneViewModel::set_wrapping(bool on) {
  if (on == wrapping_) return false;
  wrapping_ = on;
  if (wrapping_) {
    wrap_rows();
  } else {
    std::vector<std::size_t>().swap(wrapped_row_starts_);  // give the memory back
  }
  return true;
}

bool PaneViewModel::set_wrap_width(std::size_t columns) {
  columns = std::max<std::size_t>(columns, 1);
  if (columns == wrap_width_) return false;
  wrap_width_ = columns;
  if (!wrapping_) return false;
  wrap_rows();
  return true;
}

std::string_view PaneViewModel::row_text(std::size_t row) const {
  const std::size_t begin = row_starts()[row];
  return text().substr(begin, row_end(row) - begin);
}

std::size_t PaneViewModel::row_columns(std::size_t row) const { return utf8::code_points(row_text(row)); }

std::size_t PaneViewModel::longest_row_columns() const {
  return wrapping_ ? longest_wrapped_row_columns_ : longest_line_columns_;
}

std::size_t PaneViewModel::offset_of(TextPosition position) const {
  if (position.row >= row_count()) return text().size();
  return advance_columns(text(), row_starts()[position.row], row_end(position.row), position.column);
}

TextPosition PaneViewModel::position_of(std::size_t offset) const {
  offset = std::min(offset, text().size());
  while (offset > 0 && offset < text().size() && utf8::is_continuation(text()[offset])) --offset;
  const std::size_t row = row_of(offset);
  const std::size_t begin = row_starts()[row];
  const std::size_t end = std::min(offset, row_end(row));
  return {row, utf8::code_points(text().substr(begin, end - begin))};
}

void PaneViewModel::select(TextPosition anchor, TextPosition caret) {
  anchor_ = offset_of(anchor);
  caret_ = offset_of(caret);
}

void PaneViewModel::extend_selection(TextPosition caret) { caret_ = offset_of(caret); }

void PaneViewModel::select_line(std::size_t line) {
  if (line_count() == 0) return;
  line = std::min(line, line_count() - 1);
  anchor_ = line_starts_[line];
  caret_ = line_end(line);
}

void PaneViewModel::select_all() {
  anchor_ = 0;
  caret_ = text().size();
}

std::string PaneViewModel::selected_text() const {
  const std::size_t from = std::min(anchor_, caret_);
  return std::string(text().substr(from, std::max(anchor_, caret_) - from));
}

ColumnRange PaneViewModel::selected_columns(std::size_t row) const {
  if (!has_selection()) return {};
  const std::size_t begin = row_starts()[row];
  const std::size_t end = row_end(row);
  const bool has_line_end = ends_line(row) && row + 1 < row_count();
  const std::size_t first = std::max(std::min(anchor_, caret_), begin);
  const std::size_t last = std::min(std::max(anchor_, caret_), has_line_end ? end + 2 : end);
  if (first >= last) return {};
  // Selection ends are never inside a line end, so an offset past the row's end is past its
  // line end: the one cell beyond the characters.
  const auto column = [&](std::size_t offset) {
    return offset > end ? utf8::code_points(text().substr(begin, end - begin)) + 1
                        : utf8::code_points(text().substr(begin, offset - begin));
  };
  return {column(first), column(last)};
}

bool PaneViewModel::is_selected(std::size_t row, std::size_t column) const {
  const ColumnRange selected = selected_columns(row);
  return column >= selected.first && column < selected.last;
}

std::size_t PaneViewModel::clamp_first_row(std::ptrdiff_t wanted, std::size_t visible_rows) const {
  return clamp_first(wanted, row_count(), visible_rows);
}

std::size_t PaneViewModel::clamp_first_column(std::ptrdiff_t wanted, std::size_t visible_columns) const {
  return clamp_first(wanted, longest_row_columns(), visible_columns);
}

std::size_t PaneViewModel::line_end(std::size_t line) const {
  return line + 1 < line_count() ? line_starts_[line + 1] - 2 : text().size();
}

std::size_t PaneViewModel::row_end(std::size_t row) const {
  if (row + 1 >= row_count()) return text().size();
  const std::size_t next = row_starts()[row + 1];
  return ends_line(row) ? next - 2 : next;
}

// Lines contain no CR LF (each one splits them), so a wrapped row can never end just
// before CR LF: CR LF before the next row's start means that row starts a line.
bool PaneViewModel::ends_line(std::size_t row) const {
  if (!wrapping_ || row + 1 >= row_count()) return true;
  const std::size_t next = row_starts()[row + 1];
  return next >= 2 && text().substr(next - 2, 2) == "\r\n";
}

std::size_t PaneViewModel::row_of(std::size_t offset) const {
  const auto after = std::upper_bound(row_starts().begin(), row_starts().end(), offset);
  return static_cast<std::size_t>(after - row_starts().begin()) - 1;
}

// One pass: memchr finds the line ends, so the bytes between them are not looked at unless
// a line is longer than any before it.
void PaneViewModel::index_lines() {
  const std::string_view all = text();
  line_starts_.clear();
  line_starts_.reserve(expected_line_count(all));
  line_starts_.push_back(0);
  longest_line_columns_ = 0;
  std::size_t begin = 0;
  for (std::size_t lf = all.find('\n'); lf != std::string_view::npos; lf = all.find('\n', lf + 1)) {
    if (lf == 0 || all[lf - 1] != '\r') continue;  // a lone LF is part of the line
    widen_to(longest_line_columns_, all.substr(begin, lf - 1 - begin));
    begin = lf + 1;
    line_starts_.push_back(begin);
  }
  widen_to(longest_line_columns_, all.substr(begin));
}

void PaneViewModel::wrap_rows() {
  const std::string_view all = text();
  wrapped_row_starts_.clear();
  wrapped_row_starts_.reserve(line_count());
  longest_wrapped_row_columns_ = 0;
  for (std::size_t line = 0; line < line_count(); ++line) {
    std::size_t begin = line_starts_[line];
    const std::size_t end = line_end(line);
    do {
      wrapped_row_starts_.push_back(begin);
      const std::size_t next = row_break(all, begin, end, wrap_width_);
      if (longest_wrapped_row_columns_ < wrap_width_) {
        widen_to(longest_wrapped_row_columns_, all.substr(begin, next - begin));
      }
      begin = next;
    } while (begin < end);
  }
}

}  // namespace korvani::ui
