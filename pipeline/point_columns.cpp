/*
 * Writes a point as one line of spaced columns to a file its caller has opened, and shows a file,
 * opened and closed here, line by line in a view.
 */
#include "point_columns.h"

namespace korvani {

void write_point_columns(TextFile& out, std::string_view name, double x, double y, double z) {
  out.write_text(name, 5);
  out.write_text("    ");
  out.write_fixed(x, 12, 3);
  out.write_text("      ");
  out.write_fixed(y, 12, 3);
  out.write_text("    ");
  out.write_fixed(z, 3, 3);
  out.end_line();
}

void show_file_lines(PaneText& view, TextFile& file) {
  // One pass: the view grows as the lines come.
  file.open_read();
  while (!file.at_end()) {
    // Held as a string of its own, so the text outlasts the step to the next line.
    const std::string line = file.read_line();
    file.next_line();
    view.append_line(line);
  }
  file.close_file();
}

}  // namespace korvani
