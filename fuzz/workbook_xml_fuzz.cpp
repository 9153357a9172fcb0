// The XML of a workbook's parts mutated alone, without the ZIP around it: byte 0 says which part
// the rest is (% 4: an .xlsx sheet, its shared strings, its styles, an .ods content.xml), handed
// to the reader in pieces of byte 1's size (fuzz_check.h's read_chunk). A sheet is read with the
// shared strings and date styles of the seeds. Nothing crashes or hangs; every sheet holds
// workbook_check.h's properties; a refusal is a WorkbookError.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/workbook_check.h"

namespace {

using namespace korvani::workbook_parts;

korvani::PartSource source_of(std::string_view xml, std::size_t chunk) {
  return [xml, chunk](const std::function<void(std::string_view)>& sink) {
    for (std::size_t i = 0; i < xml.size(); i += chunk) sink(xml.substr(i, std::min(chunk, xml.size() - i)));
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view xml(reinterpret_cast<const char*>(data) + 2, size - 2);
  const korvani::PartSource part = source_of(xml, korvani::fuzz::read_chunk(data[1]));
  XlsxShared shared;
  shared.strings = {"Rp7", "0012", ""};
  shared.date_styles = {false, true};
  try {
    switch (data[0] % 4) {
      case 0:
        korvani::fuzz::require_sheet(
            read_xlsx_sheet("S", "xl/worksheets/sheet1.xml", part, shared, korvani::fuzz::fuzz_sheet_limits()));
        break;
      case 1:
        read_shared_strings(part, shared);
        for (const auto& text : shared.strings) {
          korvani::fuzz::require(korvani::testing::is_valid_utf8(text), "a shared string is valid UTF-8");
        }
        break;
      case 2:
        read_styles(part, shared);
        break;
      default:
        for (const auto& sheet : read_ods_content(part, korvani::fuzz::fuzz_sheet_limits())) {
          korvani::fuzz::require_sheet(sheet);
        }
        break;
    }
  } catch (const korvani::WorkbookError&) {
    // Refused with its reason.
  }
  return 0;
}
