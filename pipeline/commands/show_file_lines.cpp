#include "pipeline/commands/show_file_lines.h"

#include <string>

namespace korvani {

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
