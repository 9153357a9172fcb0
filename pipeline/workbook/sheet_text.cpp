/*
 * Builds a sheet's text row by row: cells gather in line_, a finished row is copied to text_ as
 * often as it repeats, and take_text pads the rows to one width at the end. Rows and cells must
 * come in ascending order, and the last row must be ended before take_text, which leaves an open
 * row out. Gaps between cells become tabs and gaps between rows become empty lines, so a line's
 * number equals its row's. Sizes are checked before the text grows, and a breach throws
 * WorkbookError naming the sheet. The helpers beside the builder turn cell references and doubles
 * into text.
 */
#include "pipeline/workbook/sheet_text.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "pipeline/workbook/zip_archive.h"

namespace korvani {

std::string column_letters(std::uint32_t column) {
  std::string letters;
  // Letters count from 1 with no zero digit, hence the c - 1 in both places. Column 27: c = 28
  // gives 27 % 26 = 1, "B", then c = 27 / 26 = 1 gives "A", so "AB". In 64 bits the + 1 cannot
  // wrap to 0 for the largest column.
  for (std::uint64_t c = std::uint64_t{column} + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters;
}

std::string cell_reference(std::uint32_t column, std::uint32_t row) { return column_letters(column) + std::to_string(row); }

// Takes one to four letters of either case, then a row number that fills the rest: "AB12" gives 1
// * 26 + 2 = 28, so column 27, row 12. Row 0, "$C$7" or a fifth letter fail, and column and row
// are written only on success.
bool read_cell_reference(std::string_view reference, std::uint32_t& column, std::uint32_t& row) {
  std::size_t i = 0;
  std::uint64_t letters = 0;
  for (; i < reference.size() && i < 4; ++i) {
    char c = reference[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    letters = letters * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
  }
  if (letters == 0 || letters > UINT32_MAX) return false;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), number);
  if (error != std::errc{} || end != reference.data() + reference.size() || number == 0) return false;
  column = static_cast<std::uint32_t>(letters - 1);
  row = number;
  return true;
}

std::string number_text(double value) {
  // An infinity or a NaN becomes an error text that no reader takes for a number.
  if (!std::isfinite(value)) return "#NUM!";
  if (value == 0) value = 0;  // no "-0"
  char buffer[400];  // the longest fixed form of a double, 1.8e308, fits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

void SheetTextBuilder::fail(const std::string& what) const { throw WorkbookError("лист «" + sheet_ + "»: " + what); }

void SheetTextBuilder::check_size(std::uint64_t more) const {
  // Counts the earlier sheets, the rows ended, the open row and what is about to be added, so
  // callers ask before they append.
  if (limits_.text_before + text_.size() + line_.size() + more > limits_.text) {
    fail("текста больше " + std::to_string(limits_.text >> 20) + " МБ, а список точек столько не занимает");
  }
}

void SheetTextBuilder::start_row(std::uint32_t row) {
  if (row == row_) return;
  // A row left open is closed when another one starts. This end_row calls start_row with the same
  // number, which returns at once, so the recursion stops there.
  if (row_ != 0) end_row(row_);
  // Equality fails too: an ended row cannot be opened again.
  if (row <= last_row_) fail("строка " + std::to_string(row) + " стоит после строки " + std::to_string(last_row_));
  row_ = row;
  line_.clear();
  fields_ = 0;
  next_column_ = 0;
}

void SheetTextBuilder::cell(std::uint32_t row, std::uint32_t column, std::string_view text, std::uint32_t repeated) {
  start_row(row);
  if (column < next_column_) {
    fail("ячейка " + cell_reference(column, row) + " стоит после ячейки " + cell_reference(next_column_ - 1, row));
  }
  if (repeated == 0) return;
  const std::uint64_t end = std::uint64_t{column} + repeated;
  if (text.empty()) {
    // Empty cells may run to the sheet's last column and beyond (an .ods row ends so).
    next_column_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(end, limits_.columns));
    return;
  }
  // The limits on rows and columns are tested after the empty cells have left, as those may run
  // past the sheet's edge.
  if (row > limits_.rows) fail("строк больше " + std::to_string(limits_.rows));
  if (end > limits_.columns) {
    fail("ячейка " + cell_reference(column, row) + " за пределами " + std::to_string(limits_.columns) + " столбцов");
  }
  if (text.size() > limits_.cell) {
    fail("в ячейке " + cell_reference(column, row) + " больше " + std::to_string(limits_.cell >> 20) + " МБ текста");
  }
  const bool quoted = text.find_first_of("\t\"\r\n") != std::string_view::npos;
  // An upper bound, not the exact size: every character doubled as if it were a quote, plus two
  // quotes and a tab for each copy.
  check_size((column - fields_ + 1) + (text.size() * 2 + 3) * std::uint64_t{repeated});
  for (std::uint32_t i = 0; i < repeated; ++i) {
    const std::uint32_t at = column + i;
    // The first cell needs one tab per column before it, a later one also the tab that ends the
    // previous field. After a cell in column 0 (fields_ = 1), column 3 takes 3 - 1 + 1 = 3 tabs.
    line_.append(fields_ == 0 ? at : at - fields_ + 1, '\t');
    fields_ = at + 1;
    if (!quoted) {
      line_.append(text);
      continue;
    }
    // A line end in a cell would end the row: it reads as a space.
    line_ += '"';
    for (const char c : text) {
      if (c == '"') {
        line_ += "\"\"";
      } else {
        line_ += c == '\r' || c == '\n' ? ' ' : c;
      }
    }
    line_ += '"';
  }
  next_column_ = static_cast<std::uint32_t>(end);
}

void SheetTextBuilder::end_row(std::uint32_t row, std::uint32_t repeated) {
  start_row(row);
  row_ = 0;
  if (repeated == 0) repeated = 1;
  const std::uint64_t last = std::uint64_t{row} + repeated - 1;
  if (fields_ == 0) {
    // Empty rows: only the next row's number moves on.
    last_row_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(last, UINT32_MAX - 1));
    return;
  }
  if (last > limits_.rows) fail("строк больше " + std::to_string(limits_.rows));
  line_ += '\n';
  // line_ is already counted once by check_size, so only the other repeated - 1 copies are added,
  // with the line ends of the skipped rows.
  check_size(row - 1 - rows_written_ + std::uint64_t{line_.size()} * (repeated - 1));
  // Empty rows get their lines only now that a row with a cell follows. With 2 lines written and
  // row 5 ending, two line ends stand for rows 3 and 4; empty rows at the sheet's end write
  // nothing.
  text_.append(row - 1 - rows_written_, '\n');
  line_fields_.resize(row - 1, 0);
  width_ = std::max(width_, fields_);
  for (std::uint32_t i = 0; i < repeated; ++i) {
    text_ += line_;
    line_fields_.push_back(fields_);
  }
  rows_written_ = static_cast<std::uint32_t>(last);
  last_row_ = rows_written_;
  line_.clear();
  fields_ = 0;
}

std::string SheetTextBuilder::take_text() {
  std::uint64_t padding = 0;
  for (const std::uint32_t fields : line_fields_) padding += fields > 0 ? width_ - fields : 0;
  if (padding == 0) return std::move(text_);
  check_size(padding);
  std::string padded;
  padded.reserve(text_.size() + padding);
  std::size_t at = 0;
  for (const std::uint32_t fields : line_fields_) {
    // Each line end found here closes a row, because cell() turned those inside cells into spaces.
    const std::size_t end = text_.find('\n', at);
    padded.append(text_, at, end - at);
    if (fields > 0) padded.append(width_ - fields, '\t');
    padded += '\n';
    at = end + 1;
  }
  text_.clear();
  text_.shrink_to_fit();
  return padded;
}

}  // namespace korvani
