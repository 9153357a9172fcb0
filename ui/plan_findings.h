#pragma once
// The list of findings beside the plan: every finding of the checks, one row each in the order
// the checks give them, with its names and lines. Choosing a row shows its points on the plan;
// the rows can be copied as text. Both front ends show this list as it says.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/plan_model.h"

namespace korvani::ui {

// The list stands at the plan's right, at least this wide in design pixels (96 DPI), and only
// when there are findings.
inline constexpr int finding_list_width = 320;

// The list's width in a window of this client width at this scale: a third of the window, so
// it widens with it (the plan keeps two thirds), no narrower than finding_list_width, and no
// wider than the window.
int finding_list_width_in(int window_width, double scale);

// The list's context menu: the one command, which Ctrl+C also gives.
inline constexpr std::string_view copy_findings_command = "Копировать";

class PlanFindingList {
 public:
  // The findings of the points the plan shows (a copy is kept, as the plan keeps its points).
  void set_findings(const Findings& findings) { findings_ = findings; }

  std::size_t size() const { return findings_.items.size(); }
  bool empty() const { return findings_.items.empty(); }

  // "строка 14: имя «P1» повторяется: строки 3, 14". Made when it is shown, so that a list of
  // many findings costs nothing until it is scrolled to.
  std::string text(const PointList& points, std::size_t row) const;
  // The rows' texts in the order given, each line ending in CR LF as the panes copy theirs, for
  // the clipboard (Notepad on Windows 7 knows no other line end).
  std::string copied_text(const PointList& points, std::span<const std::size_t> rows) const;

  // Shows the row's points on the plan, ringed, in the middle of the view and, when there are
  // several, filling it; a row about no point (the count line) leaves the view as it is and
  // rings nothing.
  void choose(PlanModel& plan, std::size_t row) const;

 private:
  Findings findings_;
};

}  // namespace korvani::ui
