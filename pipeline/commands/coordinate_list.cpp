#include "pipeline/commands/coordinate_list.h"

#include "pipeline/commands/cleanup.h"
#include "pipeline/commands/point_columns.h"
#include "pipeline/commands/source_lines.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/working_set.h"

namespace korvani {

namespace {

// Numbers the coordinate lines of "00.akt" into "00v.txt"; returns the number of points.
// lines gets the loaded file's line of every point (where its X stands).
std::int32_t number_points(MainState& state, TextFile& coordinates, TextFile& numbered,
                           std::vector<std::uint32_t>& lines) {
  const NumberRead z{};
  coordinates.open_read();
  numbered.open_write();
  coordinates.next_line();
  coordinates.next_line();
  const auto view_line = [&](std::uint64_t line) { return state.source_line(line); };
  std::int32_t number = 0;
  while (!coordinates.at_end()) {
    ++number;
    const NumberRead x = read_entry_number(coordinates, state.failed_line, view_line);
    lines.push_back(view_line(coordinates.line_number()));
    const NumberRead y = read_entry_number(coordinates, state.failed_line, view_line);
    coordinates.next_line();
    write_point_columns(numbered, std::to_string(number), x, y, z);
  }
  numbered.close_file();
  coordinates.close_file();
  return number;
}

// "00.txt": the count, then the numbered lines unchanged.
void write_point_list(TextFile& numbered, TextFile& points, std::int32_t count) {
  numbered.open_read();
  points.open_write();
  points.write_int(count, 5);
  points.end_line();
  std::string line;  // one buffer for every line: no allocation per line
  while (!numbered.at_end()) {
    numbered.read_line(line);
    numbered.next_line();
    points.write_text(line);
    points.end_line();
  }
  numbered.close_file();
  points.close_file();
}

}  // namespace

bool convert_coordinate_list(MainState& state, Host& host) {
  state.source_view.save_to_file(working_file::coordinate_copy);
  if (!file_exists(working_file::coordinate_copy)) {
    host.show_message("В каталоге нет файла 00.akt");
    return false;
  }
  state.source_view.clear();
  state.failed_line = 0;

  TextFile coordinates(working_file::coordinate_copy);
  TextFile numbered(working_file::intermediate);
  TextFile points(working_file::point_list);
  std::vector<std::uint32_t> lines{1};  // the count line stands for the list's first line
  run_stage(
      [&] {
        const std::int32_t count = number_points(state, coordinates, numbered, lines);
        write_point_list(numbered, points, count);
        state.source_view.load_from_file(working_file::point_list);
        state.source_lines = std::move(lines);
        state.source_kind.set(SourceKind::point_list);
        coordinates.erase_file();
      },
      {&coordinates, &numbered, &points});
  return true;
}

}  // namespace korvani
