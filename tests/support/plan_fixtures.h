#pragma once
// The lists the plan window's tests show and what the status line and the list of findings
// say about them, shared by the window layer's script and both front ends' wiring tests.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "pipeline/point_list.h"
#include "ui/plan_model.h"

namespace korvani::testing {

// A point list's text (the count line, then name N E H per line) as «Упорядочить» leaves it.
inline PointList points_of(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);  // the count
  PointList points;
  std::uint32_t number = 1;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string name;
    double north = 0, east = 0, height = 0;
    if (words >> name >> north >> east >> height) points.add(name, north, east, height, number);
  }
  return points;
}

// The guide's sample point list (guide_text("sample_points.txt")): seven points, Orlan (the
// first) far from the rest, pp2222 the fourth.
inline constexpr std::size_t sample_orlan = 0;
inline constexpr std::size_t sample_pp2222 = 3;
inline constexpr std::string_view sample_summary =
    "Точек: 7, с замечаниями: 1. N: 588240.000 – 593951.780; E: 2254100.000 – 2325635.030.";
inline constexpr std::string_view sample_orlan_text =
    "«Orlan»: N 588240.000, E 2254100.000, H 325.000, строка 2; далеко от остальных точек";

// Six points a few metres apart, "A1" twice, and two on a second site 20 km away: three
// findings, the repeat (lines 2 and 4) and the two far points (lines 8 and 9).
inline PointList two_sites() {
  PointList points;
  const struct {
    const char* name;
    double north, east;
  } rows[] = {{"A1", 100, 200}, {"A2", 103, 204}, {"A1", 106, 201}, {"A3", 101, 209},
              {"A4", 104, 206}, {"A5", 102, 203}, {"B1", 20100, 200}, {"B2", 20103, 201}};
  std::uint32_t line = 2;
  for (const auto& row : rows) points.add(row.name, row.north, row.east, 1, line++);
  return points;
}
inline constexpr std::string_view two_sites_repeat_row = "строка 4: имя «A1» повторяется: строки 2, 4";
inline constexpr std::string_view two_sites_far_b2_row = "строка 9: точка «B2» далеко от остальных точек: проверьте её координаты, нет ли в них лишней или пропущенной цифры";
inline constexpr std::uint32_t two_sites_b1 = 6;
inline constexpr std::uint32_t two_sites_b2 = 7;

// Where the point is drawn in the plan's pixels.
inline ui::PlanPixel view_of(const ui::PlanModel& model, std::size_t point) {
  const ui::PlanViewPoint v = model.to_view({model.points()[point].y, model.points()[point].x});
  return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

}  // namespace korvani::testing
