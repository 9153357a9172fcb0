// Tables of arbitrary bytes under every setting the converter can be given, not only those a
// front end lets through: the first bytes of the input choose them (below), the rest is the
// table. Under those settings, and under the settings recognise_table proposes for the table
// (which choose each column once), the table becomes a point list whose every line the program
// reads back as a point (a name and three numbers), in valid UTF-8, one line per point and each
// leading back to a line of the file; every row that is not a point is counted as an error.
// Converted in two pieces cut where the input says, as the load converts a table while reading
// it, the table gives the same list.
// Loaded as the main window loads it (in a file system held in memory), a table the recognition
// is sure of converts every row, when every line of it was looked at; a reading in doubt is
// taken neither by the import window («Преобразовать» waits until «Всё верно») nor by the load.
//
// The input: byte 0 the encoding (bits 0-1), the separator (bits 2-3), the decimal mark (bit 4)
// and the lines to skip (bits 5-7, 0 to 7); bytes 1 to 4 the columns of the name, X, Y and H,
// each byte % 20 - 2: -2 (below the sentinels), -1 (the row number for the name, «нет» for a
// coordinate), or a column from 0 to 17, the same column as often as the bytes say; byte 5 where
// the two pieces are cut, in 255ths of the table; then the table's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/fuzz_check.h"
#include "pipeline/checks/findings.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/files/file_system.h"
#include "pipeline/table/table_conversion.h"
#include "pipeline/table/table_import.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/utf8_check.h"
#include "tests/ui/recording_surface.h"
#include "ui/table_import_behaviour.h"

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

// The load of a table shows nothing: what it found waits for the import window. (A file it
// refuses, a ZIP that is no workbook, has its box.)
class LoadHost : public korvani::Host {
 public:
  void show_message(const std::string&) override { ++messages; }
  bool ask_question(const std::string&, const std::string&) override {
    require(false, "the load asks nothing");
    return false;
  }
  [[noreturn]] void end_program() override { std::abort(); }
  void report_error(const std::string&) override { require(false, "the load fails in no file operation"); }
  int messages = 0;
};

// Whether the recognition looked at every line of the text: its start was not cut, and it has no
// more lines than are looked at (blank ones counted too, to be sure).
bool every_line_looked_at(std::string_view bytes, korvani::TextEncoding encoding) {
  if (bytes.size() >= korvani::recognised_from) return false;
  const std::string text = korvani::decode_text(bytes, encoding);
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  return lines <= korvani::recognised_lines;
}

void check_load(std::string_view bytes) {
  korvani::testing::MemoryFileSystem fs;
  fs.files["table.csv"] = std::string(bytes);
  const korvani::FileSystemOverride use(fs);
  korvani::MainState state;
  state.file_name1 = "table.csv";
  LoadHost host;
  if (korvani::load_point_list(state, host) != korvani::LoadResult::table) return;
  require(state.pending_table.has_value(), "a table waits for the import");
  require(host.messages == 0, "the load of a table shows no message");
  const korvani::TableRecognition recognised = state.pending_table->recognised;
  const bool whole = every_line_looked_at(bytes, recognised.settings.encoding);
  const std::string before = state.source_view.whole_text();
  {
    // The import window, as the main window opens it: with the conversion made while loading.
    korvani::PendingTable& table = *state.pending_table;
    korvani::ui::TableImportBehaviour import(table.bytes, recognised, std::exchange(table.proposed, std::nullopt));
    korvani::testing::RecordingImportSurface window;
    import.start(window);
    if (!recognised.sure()) {
      require(!import.can_convert() && !window["ConvertButton"].enabled, "a reading in doubt holds «Преобразовать»");
      import.click("ConvertButton");
      require(!window.converted.has_value(), "«Преобразовать» waits for the doubt to be settled");
      require(window["ConfirmButton"].visible, "«Всё верно» is there to settle it");
      import.click("ConfirmButton");
      require(import.doubts().empty() && !window["ConfirmButton"].visible, "«Всё верно» settles every doubt");
    } else {
      require(!window["ConfirmButton"].visible, "a sure reading has nothing to settle");
      require(!whole || import.conversion().error_count == 0, "a sure reading converts every row in the window");
    }
    const korvani::TableConversion& shown = import.conversion();
    require(import.can_convert() == (shown.error_count == 0 && shown.points > 0), "settled, it converts when it reads");
  }
  if (!recognised.sure()) {
    bool refused = false;
    try {
      korvani::convert_pending_table(state, recognised.settings);
    } catch (const std::logic_error&) {
      refused = true;
    }
    require(refused && state.pending_table && state.source_view.whole_text() == before,
            "the load takes no reading in doubt");
    return;
  }
  const korvani::TableConversion taken = korvani::convert_pending_table(state, recognised.settings);
  require(!whole || taken.error_count == 0, "a sure reading converts every row");
  require(state.pending_table.has_value() == (taken.error_count > 0), "the table is taken when every row reads");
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
  check_load(bytes);
  return 0;
}
