#pragma once
// A working file that a command wrote, shown in a pane as its lines.

#include "pipeline/files/text_file.h"
#include "pipeline/pane_text.h"

namespace korvani {

// Reads the file from its start and appends each line to the view; the file is closed after.
// A view that does not keep appended lines is given the file's name instead, when it has bytes.
void show_file_lines(PaneText& view, TextFile& file);

}  // namespace korvani
