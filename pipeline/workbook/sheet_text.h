#pragma once
// A sheet as the table import reads it: UTF-8 text, one line per row of the sheet (so the lines
// are numbered as the sheet's rows), the cells of a row split by tabs (every row with a cell as
// wide as the widest), a cell in double quotes where its text needs them. A number cell gives the double it stores, as the shortest text that
// reads back to it; a text cell its text; a boolean, an error or a date a text that reads as no
// number, so that in a coordinate's column it is a row error with its cell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvani {

// How much of a sheet is read: a spreadsheet's own limits, and for the text as a whole a bound
// no list of points comes near.
struct SheetLimits {
  std::uint32_t rows = 1048576;
  std::uint32_t columns = 16384;
  std::size_t text = 128u << 20;  // of all the workbook's sheets together
  std::size_t text_before = 0;    // of the sheets read before this one
  std::size_t cell = 1u << 20;  // bytes of one cell's text
};

// The reference of a cell, its column in letters and its row: column 2, row 7 is «C7» (from 0 and
// from 1).
std::string cell_reference(std::uint32_t column, std::uint32_t row);
// The column in letters: 0 is «A», 26 «AA».
std::string column_letters(std::uint32_t column);
// A reference such as «C7» read back: false when it is none.
bool read_cell_reference(std::string_view reference, std::uint32_t& column, std::uint32_t& row);

// The shortest text that reads back to the same double, in fixed notation: 147.005, 6535026.39.
std::string number_text(double value);

class SheetTextBuilder {
 public:
  explicit SheetTextBuilder(std::string sheet, SheetLimits limits = {}) : sheet_(std::move(sheet)), limits_(limits) {}

  // A cell of a row (rows from 1, columns from 0), the same cell repeated times side by side.
  // Cells come row by row, left to right; an empty text only moves the next cell on. A cell out
  // of order or, with a text, beyond the limits throws WorkbookError naming it.
  void cell(std::uint32_t row, std::uint32_t column, std::string_view text, std::uint32_t repeated = 1);
  // The row ends, and stands repeated times (an .ods row repeated).
  void end_row(std::uint32_t row, std::uint32_t repeated = 1);

  // The text, without the empty rows at its end, each row with a cell padded with empty cells to
  // the widest row, as a spreadsheet saves a sheet as text: a row's cells never look moved.
  std::string take_text();
  // Lines in the text: the last row with a cell.
  std::uint32_t rows() const { return rows_written_; }

 private:
  [[noreturn]] void fail(const std::string& what) const;
  void start_row(std::uint32_t row);
  void check_size(std::uint64_t more) const;

  std::string sheet_;
  SheetLimits limits_;
  std::string text_;  // the rows ended
  std::uint32_t rows_written_ = 0;  // lines in text_
  std::uint32_t last_row_ = 0;      // the last row ended
  std::uint32_t row_ = 0;           // the row being read, 0 between rows
  std::string line_;                // its cells so far
  std::uint32_t fields_ = 0;        // in line_
  std::uint32_t next_column_ = 0;   // the least column the next cell may have
  std::uint32_t width_ = 0;         // the fields of the widest row
  std::vector<std::uint32_t> line_fields_;  // of each line in text_, 0 for an empty one
};

}  // namespace korvani
