/*
 * Each row number indexes the stored findings directly, both for the texts and for the points
 * handed to the plan.
 */
#include "ui/plan_findings.h"

#include <algorithm>
#include <cmath>

#include "pipeline/checks/finding_texts.h"

namespace korvani::ui {

std::string PlanFindingList::text(const PointList& points, std::size_t row) const {
  const Finding& finding = findings_.items.at(row);
  return "строка " + std::to_string(finding_line(points, findings_, finding)) + ": " +
         describe_finding(points, findings_, finding);
}

std::string PlanFindingList::copied_text(const PointList& points, std::span<const std::size_t> rows) const {
  std::string copied;
  for (const std::size_t row : rows) copied += text(points, row) + "\r\n";
  return copied;
}

void PlanFindingList::choose(PlanModel& plan, std::size_t row) const {
  // focus_on replaces the earlier choice and skips indices past the plan's points.
  plan.focus_on(findings_.items.at(row).points);
}

int finding_list_width_in(int window_width, double scale) {
  const int narrowest = static_cast<int>(std::lround(finding_list_width * scale));
  // The window's width caps last, so it beats the minimum: at scale 1, 1200 gives 400, 600 gives
  // 320, 200 gives 200.
  return std::max(0, std::min(std::max(narrowest, window_width / 3), window_width));
}

}  // namespace korvani::ui
