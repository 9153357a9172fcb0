// Tables of arbitrary bytes under every setting the converter can be given, not only those a
// front end lets through: the first bytes of the input choose them (below), the rest is the
// table. Under those settings, and under the settings recognise_table proposes for the table
// (which choose each column once), the table becomes a point list whose every line the program
// reads back as a point (a name and three numbers), in valid UTF-8, one line per point and each
// leading back to a line of the file; every row that is not a point is counted as an error.
// Converted in two pieces cut where the input says, as the load converts a table while reading
// it, the table gives the same list.
//
// The input: byte 0 the encoding (bits 0-1), the separator (bits 2-3), the decimal mark (bit 4)
// and the lines to skip (bits 5-7, 0 to 7); bytes 1 to 4 the columns of the name, X, Y and H,
// each byte % 20 - 2: -2 (below the sentinels), -1 (the row number for the name, «нет» for a
// coordinate), or a column from 0 to 17, the same column as often as the bytes say; byte 5 where
// the two pieces are cut, in 255ths of the table; then the table's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "pipeline/checks/findings.h"
#include "pipeline/table/table_conversion.h"
#include "pipeline/table/table_import.h"
#include "tests/support/utf8_check.h"

namespace {

using korvani::fuzz::require;

constexpr std::size_t settings_bytes = 6;

int column_from(std::uint8_t byte) { return static_cast<int>(byte % 20) - 2; }

korvani::TableSettings settings_from(const std::uint8_t* data) {
  korvani::TableSettings settings;
  settings.encoding = static_cast<korvani::TextEncoding>(data[0] & 3);
  settings.separator = static_cast<korvani::Separator>((data[0] >> 2) & 3);
  settings.decimal = static_cast<korvani::DecimalMark>((data[0] >> 4) & 1);
  settings.skip = (data[0] >> 5) & 7;
  settings.columns = {column_from(data[1]), column_from(data[2]), column_from(data[3]), column_from(data[4])};
  return settings;
}

void check(std::string_view bytes, const korvani::TableSettings& settings, std::uint8_t cut_at) {
  const korvani::TableConversion conversion = korvani::convert_table(bytes, settings);
  require(korvani::testing::is_valid_utf8(conversion.point_list), "the point list is UTF-8");
  require(conversion.source_lines.size() == conversion.points + 1, "a file line for every line");
  require(conversion.errors.size() <= conversion.error_count, "errors kept are counted");
  std::size_t start = conversion.point_list.find("\r\n");
  require(start != std::string::npos, "a count line");
  const std::string count_line = conversion.point_list.substr(0, start);
  require(count_line.substr(count_line.find_first_not_of(' ')) == std::to_string(conversion.points),
          "the count line counts");
  std::uint32_t lines = 0;
  for (start += 2; start < conversion.point_list.size();) {
    const std::size_t end = conversion.point_list.find("\r\n", start);
    require(end != std::string::npos, "every line ends");
    require(korvani::reads_as_point_entry(std::string_view(conversion.point_list).substr(start, end - start)),
            "every line reads as a point");
    ++lines;
    require(conversion.source_lines[lines] > conversion.source_lines[lines - 1], "file lines in order");
    start = end + 2;
  }
  require(lines == conversion.points, "one line per point");
  if (korvani::is_ascii_based(settings.encoding)) {
    korvani::TableConverter converter(settings, bytes.size());
    const std::size_t taken = converter.convert(bytes.substr(0, bytes.size() * cut_at / 255), false);
    converter.convert(bytes.substr(taken), true);
    const korvani::TableConversion pieces = converter.finish();
    require(pieces.point_list == conversion.point_list && pieces.source_lines == conversion.source_lines &&
                pieces.error_count == conversion.error_count,
            "two pieces give the same list");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < settings_bytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + settings_bytes, size - settings_bytes);
  const std::uint8_t cut_at = data[5];
  if (const auto recognised = korvani::recognise_table(bytes)) {
    require(korvani::repeated_columns(recognised->settings.columns).empty(), "the proposed columns are each chosen once");
    check(bytes, recognised->settings, cut_at);
  }
  check(bytes, settings_from(data), cut_at);
  return 0;
}
