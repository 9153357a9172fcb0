#pragma once
// What the workbook targets require of every sheet a workbook gives: valid UTF-8, one line per
// row up to its last row with a cell, that last line not empty.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "pipeline/workbook/workbook.h"
#include "tests/support/utf8_check.h"

namespace korvani::fuzz {

inline void require_sheet(const WorkbookSheet& sheet) {
  require(korvani::testing::is_valid_utf8(sheet.text), "a sheet's text is valid UTF-8");
  require(static_cast<std::size_t>(std::count(sheet.text.begin(), sheet.text.end(), '\n')) == sheet.rows,
          "a sheet has a line for each of its rows");
  require(sheet.text.empty() || (sheet.text.back() == '\n' && (sheet.text.size() == 1 || sheet.text[sheet.text.size() - 2] != '\n')),
          "a sheet's last line is a row with a cell");
}

// Bounds small enough that a run tries many inputs, big enough for every seed.
inline InflateLimits fuzz_inflate_limits() {
  InflateLimits limits;
  limits.part = 4u << 20;
  limits.total = 8u << 20;
  return limits;
}

inline SheetLimits fuzz_sheet_limits() {
  SheetLimits limits;
  limits.text = 4u << 20;
  return limits;
}

}  // namespace korvani::fuzz
