// Files of arbitrary bytes as a load takes them: any file that starts as an archive is told by
// recognise_workbook, and an .xlsx or .ods is read within its bounds. Nothing crashes, hangs or
// passes the bounds; what the workbook gives holds workbook_check.h's properties. The seeds are
// workbooks as spreadsheets write them, so the fuzzer mutates the ZIP layer around real parts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/workbook_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!korvani::starts_as_archive(bytes)) return 0;
  const korvani::WorkbookKind kind = korvani::recognise_workbook(bytes);
  if (kind != korvani::WorkbookKind::xlsx && kind != korvani::WorkbookKind::ods) {
    korvani::fuzz::require(!korvani::workbook_refusal("f", kind).empty(), "a refused file is told why");
    return 0;
  }
  try {
    const auto sheets =
        korvani::read_workbook(bytes, kind, korvani::fuzz::fuzz_inflate_limits(), korvani::fuzz::fuzz_sheet_limits());
    korvani::fuzz::require(!sheets.empty(), "a workbook read has a sheet");
    for (const auto& sheet : sheets) korvani::fuzz::require_sheet(sheet);
    korvani::fuzz::require(korvani::first_sheet_with_data(sheets) < sheets.size(), "the sheet chosen is one of them");
  } catch (const korvani::WorkbookError&) {
    // Refused with its reason: what a damaged workbook gives.
  }
  return 0;
}
