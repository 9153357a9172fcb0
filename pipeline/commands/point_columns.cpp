#include "pipeline/commands/point_columns.h"

#include "pipeline/text/name_field.h"

namespace korvani {

void write_point_columns(TextFile& out, std::string_view name, const NumberRead& x, const NumberRead& y,
                         const NumberRead& z) {
  out.write_text(name, static_cast<int>(name_field_width));
  out.write_text("    ");
  out.write_fixed(x, 12, 3);
  out.write_text("      ");
  out.write_fixed(y, 12, 3);
  out.write_text("    ");
  out.write_fixed(z, 3, 3);
  out.end_line();
}

void show_file_lines(PaneText& view, TextFile& file) {
  // A pane nobody looks at does not hold the lines: it reads them if it is saved.
  if (!view.keeps_appended_lines()) {
    if (file.bytes_written() > 0) view.show_lines_of(file.name());
    return;
  }
  // One pass: the view grows as the lines come, into room made once for what was written.
  view.reserve(view.whole_text().size() + file.bytes_written() + 2);
  file.open_read();
  std::string line;
  while (!file.at_end()) {
    file.read_line(line);
    file.next_line();
    view.append_line(line);
  }
  file.close_file();
}

}  // namespace korvani
