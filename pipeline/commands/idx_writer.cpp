#include "pipeline/commands/idx_writer.h"

#include "pipeline/commands/cleanup.h"
#include "pipeline/commands/idx_blocks.h"
#include "pipeline/commands/point_columns.h"
#include "pipeline/commands/show_file_lines.h"
#include "pipeline/commands/source_lines.h"
#include "pipeline/commands/working_folder.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/working_set.h"
#include "pipeline/text/name_field.h"

namespace korvani {

namespace {

void write_lines(TextFile& out, const auto& lines) {
  for (const std::string_view line : lines) {
    out.write_text(line);
    out.end_line();
  }
}

// One point line: East is Y and North is X.
void write_point(TextFile& out, const std::string& name, const NumberRead& x, const NumberRead& y,
                 const NumberRead& z) {
  out.write_text(idx::before_name);
  out.write_text(name, 6);
  out.write_text(idx::after_name);
  out.write_fixed(y, 12, 3);
  out.write_text(idx::between_east_and_north);
  out.write_fixed(x, 12, 3);
  out.write_text(idx::before_elevation);
  out.write_fixed(z, 8, 3);
  out.write_text(idx::line_end);
  out.end_line();
}

// points is "00.txt", whose lines are those of the source view: a number that cannot be read
// names the loaded file's line it came from.
void write_idx(MainState& state, TextFile& idx_file, TextFile& points) {
  const auto view_line = [&](std::uint64_t line) { return state.source_line(line); };
  idx_file.open_write();
  write_lines(idx_file, idx::header);
  points.open_read();
  points.next_line();
  while (!points.at_end()) {
    const std::string name = points.read_field(static_cast<int>(name_field_width));
    const NumberRead x = read_entry_number(points, state.failed_line, view_line);
    const NumberRead y = read_entry_number(points, state.failed_line, view_line);
    const NumberRead z = read_entry_number(points, state.failed_line, view_line);
    points.next_line();
    write_point(idx_file, name_field(name), x, y, z);
  }
  write_lines(idx_file, idx::trailer);
  state.result_view.clear();
}

// Closes both files and appends the lines of "01.idx" to the result view.
void show_idx(PaneText& result_view, TextFile& idx_file, TextFile& points) {
  if (idx_file.is_open()) idx_file.close_file();
  if (points.is_open()) points.close_file();
  show_file_lines(result_view, idx_file);
}

}  // namespace

void prepare_idx(MainState& state, Host& host) {
  if (!hold_working_folder(state, host)) return;
  if (!file_exists(working_file::point_list)) {
    host.show_message(working_file::point_list_missing);
    host.end_program();
  }
  if (file_exists(working_file::idx) &&
      !host.ask_question(
          "В текущем каталоге уже есть файл 01.idx, перезаписать? прежние данные будут уничтожены.",
          "ВНИМАНИЕ!")) {
    host.end_program();
  }
  if (state.source_view.empty()) host.end_program();

  TextFile idx_file(working_file::idx);
  TextFile points(working_file::point_list);
  // What was written is shown even when the writing stopped.
  state.failed_line = 0;
  state.failure_hint.clear();
  run_stage([&] { write_idx(state, idx_file, points); },
            [&] { show_idx(state.result_view, idx_file, points); }, {&idx_file, &points});
  state.enabled.idx_prepared();
}

}  // namespace korvani
