#pragma once
// Archives made for the tests with libzip: workbooks no spreadsheet would write.

#include <cstdint>
#include <string>
#include <vector>

namespace korvani::testing {

struct ZipPart {
  std::string name;
  std::string text;          // the part's bytes, then
  std::uint64_t spaces = 0;  // this many spaces (made as libzip reads them)
};

// An archive of the parts, deflated at the best compression, written in the current folder and
// read back.
std::string zip_of(const std::vector<ZipPart>& parts);

// The parts of an .xlsx that name one sheet "S", xl/worksheets/sheet1.xml.
extern const std::string workbook_xml;
extern const std::string relationships;

// An .xlsx of about a megabyte whose sheet, well formed (spaces between its rows), inflates to a
// gigabyte.
std::string gigabyte_bomb();

}  // namespace korvani::testing
