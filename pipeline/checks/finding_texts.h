#pragma once
// What the checks found, in Russian: the window's warning box and the command line's warning
// lines. Names are shown as the source line has them, with their lines in the loaded file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"

namespace korvani {

// How many findings of each warning kind there are, the first few of each with their lines,
// and where the whole list is; short enough for a box on a small screen.
std::string warning_box_text(const PointList& points, const Findings& findings);

// One finding in a line of its own (the command line, the plan's list of findings), without
// the file, the line and the word "предупреждение".
std::string describe_finding(const PointList& points, const Findings& findings, const Finding& finding);
// The loaded file's line where a finding shows: the line of the second name of a group, of the
// point otherwise, of the count line for that kind.
std::uint32_t finding_line(const PointList& points, const Findings& findings, const Finding& finding);
// What a finding of that kind says of one point, for the point's description in the plan.
std::string_view finding_note(FindingKind kind);

struct WarningLine {
  std::uint32_t line;
  std::string text;  // as describe_finding gives it
};

// One line per finding, in the order of the findings.
std::vector<WarningLine> warning_lines(const PointList& points, const Findings& findings);

}  // namespace korvani
