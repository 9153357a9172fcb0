#pragma once
// Turning a table into the point list, a piece at a time: the file's text may be converted while
// it is still being read, each block as it comes, and gives the same list as convert_table.

#include <cstdint>
#include <string>
#include <string_view>

#include "pipeline/table/table_fields.h"
#include "pipeline/table/table_import.h"

namespace korvani {

class TableConverter {
 public:
  // expected_bytes: about how long the text will be (the file's size), for the room kept.
  TableConverter(const TableSettings& settings, std::size_t expected_bytes);

  // Converts the whole lines at the start of text, which goes on from where the last call
  // stopped: the file's bytes in an encoding whose line ends are ASCII (is_ascii_based), else
  // its decoded text. Returns how many bytes it took: up to the last line feed, or all when last.
  std::size_t convert(std::string_view text, bool last);

  // The list, once the last text has been converted.
  TableConversion finish();

 private:
  // One line, numbered in the file.
  void convert_line(std::string_view line, bool ascii, std::uint32_t number);
  void fail(std::uint32_t line, std::string reason, int column = -1);

  TableSettings settings_;
  bool by_line_;  // the text is the file's bytes, decoded a line at a time
  bool grouped_;
  // The settings' columns, read so that any choice is safe: a column may be chosen for more than
  // one of the name, X, Y and H (the front ends refuse that, the converter only writes it), and
  // any column below 0 is the row number or «нет».
  TableColumns columns_;
  std::size_t needed_;  // fields a row must have
  std::size_t width_;  // of the count line's number
  // The fields of the first row that became a point: a later row with a field more or fewer
  // would have its columns moved, and is an error instead (0 until that row).
  std::size_t row_fields_ = 0;
  std::uint32_t first_point_line_ = 0;
  bool started_ = false;
  std::uint32_t lines_done_ = 0;
  table::FieldSplitter splitter_;
  std::string decoded_line_;
  std::string row_;
  TableConversion result_;
};

}  // namespace korvani
