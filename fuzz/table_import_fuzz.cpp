// Tables of arbitrary bytes: recognised with the settings it proposes, or under settings chosen by
// the first byte, a table becomes a point list whose every line the program reads back as a point
// (a name and three numbers), in valid UTF-8, one line per point and each leading back to a line
// of the file; every row that is not a point is counted as an error. Converted in two pieces, as
// the load converts a table while reading it, the table gives the same list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "pipeline/findings.h"
#include "pipeline/table_conversion.h"
#include "pipeline/table_import.h"
#include "tests/support/utf8_check.h"

namespace {

using korvani::fuzz::require;

korvani::TableSettings settings_from(std::uint8_t byte) {
  korvani::TableSettings settings;
  settings.encoding = static_cast<korvani::TextEncoding>(byte & 3);
  settings.separator = static_cast<korvani::Separator>((byte >> 2) & 3);
  settings.decimal = static_cast<korvani::DecimalMark>((byte >> 4) & 1);
  settings.skip = (byte >> 5) & 1;
  settings.columns = (byte >> 6) & 1 ? korvani::TableColumns{-1, 0, 1, -1} : korvani::TableColumns{0, 1, 2, 3};
  return settings;
}

void check(std::string_view bytes, const korvani::TableSettings& settings) {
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
    const std::size_t taken = converter.convert(bytes.substr(0, bytes.size() * 7 / 13), false);
    converter.convert(bytes.substr(taken), true);
    const korvani::TableConversion pieces = converter.finish();
    require(pieces.point_list == conversion.point_list && pieces.source_lines == conversion.source_lines &&
                pieces.error_count == conversion.error_count,
            "two pieces give the same list");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto settings = korvani::recognise_table(bytes)) check(bytes, *settings);
  check(bytes, settings_from(data[0]));
  return 0;
}
