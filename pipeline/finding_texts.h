#pragma once
// What the checks found, in Russian: the window's warning box and the command line's warning
// lines. Names are shown as the source line has them, with their lines in the loaded file.

#include <cstdint>
#include <string>
#include <vector>

#include "findings.h"
#include "point_list.h"

namespace korvani {

// How many findings of each warning kind there are, and the first ten of each with their lines.
std::string warning_box_text(const PointList& points, const Findings& findings);

struct WarningLine {
  std::uint32_t line;  // where the finding shows: the line of the second name of a group
  std::string text;    // without the file, the line and the word "предупреждение"
};

// One line per finding of a warning kind, in the order of the findings.
std::vector<WarningLine> warning_lines(const PointList& points, const Findings& findings);

}  // namespace korvani
