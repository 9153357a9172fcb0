// The list of findings beside the plan: its rows, what copying gives, and what choosing a row
// does to the plan.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/plan_fixtures.h"
#include "ui/plan_findings.h"

namespace korvani::ui {
namespace {

using testing::two_sites;

Findings findings_of(const PointList& points) {
  Findings findings = check_point_list(points, {"A0 1.0 2.0 3.0", 1, {}});
  return findings;
}

// Members are initialised in the order they are declared, and findings is computed from points, so
// points must stay above it.
struct PlanWithList {
  PointList points = two_sites();
  Findings findings = findings_of(points);
  PlanModel plan;
  PlanFindingList list;

  // The plan and the list get the same findings, so that a row chosen in the list rings the
  // matching points on the plan.
  PlanWithList() {
    plan.set_view_size(800, 600);
    plan.set_points(points, findings);
    list.set_findings(findings);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < list.size(); ++row) rows.push_back(list.text(plan.points(), row));
    return rows;
  }
};

TEST(PlanFindingList, EveryFindingIsARowWithItsNamesAndLines) {
  const PlanWithList p;
  EXPECT_EQ(p.texts(),
            (std::vector<std::string>{
                "строка 1: первая строка «A0 1.0 2.0 3.0» похожа на точку, но прочитана как строка с числом точек: "
                "этой точки нет в результате; добавьте в начало списка строку с числом точек",
                "строка 4: имя «A1» повторяется: строки 2, 4",
                "строка 8: точка «B1» далеко от остальных точек: проверьте её координаты, нет ли в них лишней или пропущенной цифры",
                "строка 9: точка «B2» далеко от остальных точек: проверьте её координаты, нет ли в них лишней или пропущенной цифры",
            }));
  // The rows are given out of order on purpose: the copy follows the order it is handed, not the
  // list's, and ends each row with CR LF, the last one too.
  const std::size_t chosen[] = {2, 1};
  EXPECT_EQ(p.list.copied_text(p.plan.points(), chosen),
            "строка 8: точка «B1» далеко от остальных точек: проверьте её координаты, нет ли в них лишней или пропущенной цифры\r\n"
            "строка 4: имя «A1» повторяется: строки 2, 4\r\n");
}

// Findings about a line alone (the count line, the end mark) are rows with that line; choosing
// one rings nothing.
TEST(PlanFindingList, AFindingAboutALineAloneIsARowWithItsLine) {
  const PointList points = two_sites();
  // The first line promises 3 points while the list holds more, which gives the finding about the
  // count.
  SourceNotes notes{"     3", 1, {}};
  notes.end_mark_line = 12;
  notes.lines_after_end_mark = 4;
  const Findings findings = check_point_list(points, notes);
  PlanModel plan;
  plan.set_view_size(800, 600);
  plan.set_points(points, findings);
  PlanFindingList list;
  list.set_findings(findings);
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < list.size(); ++row) {
    const std::string text = list.text(plan.points(), row);
    if (text.rfind("строка 1:", 0) == 0 || text.rfind("строка 12:", 0) == 0) {
      rows.push_back(text);
      list.choose(plan, row);
      EXPECT_TRUE(plan.chosen_points().empty()) << text;
    }
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "строка 1: в первой строке число точек 3, а прочитано точек: " + std::to_string(points.size()) +
                          "; проверьте, не пропали ли строки и не обрезан ли файл, и исправьте число в первой строке",
                      "строка 12: знак конца текста (Ctrl-Z, байт 26) в строке 12 останавливает чтение: после него не "
                      "прочитано строк с текстом: 4; удалите этот знак из файла (или файл не текстовый)"}));
}

TEST(PlanFindingList, ChoosingARowRingsItsPointsAndBringsThemIntoView) {
  PlanWithList p;
  // From all points in view, the two A1 entries 6 m apart are brought close, rings apart.
  const double fitted = p.plan.scale();
  p.list.choose(p.plan, 1);
  EXPECT_GT(p.plan.scale(), 10 * fitted);
  ASSERT_EQ(p.plan.frame().chosen.size(), 2u);
  // The centres are more than two radii apart, so the rings do not overlap. With 20 km fitted into
  // 600 pixels, 6 m would be a fraction of a pixel.
  EXPECT_GT(std::abs(p.plan.frame().chosen[0].y - p.plan.frame().chosen[1].y), 2 * p.plan.frame().chosen_ring_radius);

  p.plan.zoom_at(400, 300, 5);  // closer than the two sites can be seen together
  p.list.choose(p.plan, 1);     // A1, lines 2 and 4: a few metres apart
  // Read after the choice, which may itself change the scale; the choices of B1 and of the count
  // line below must both leave this value alone.
  const double scale = p.plan.scale();
  EXPECT_EQ(p.plan.chosen_points(), (std::vector<std::uint32_t>{0, 2}));
  const PlanFrame& near = p.plan.frame();
  ASSERT_EQ(near.chosen.size(), 2u);
  // Their middle in the middle of the view.
  EXPECT_NEAR((near.chosen[0].x + near.chosen[1].x) / 2.0, 400, 2);
  EXPECT_NEAR((near.chosen[0].y + near.chosen[1].y) / 2.0, 300, 2);

  // B1 is 20 km off: the view moves there at the same scale.
  p.list.choose(p.plan, 2);
  EXPECT_DOUBLE_EQ(p.plan.scale(), scale);
  // A world point is east first, then north, the reverse of PointList::add.
  const PlanViewPoint b1 = p.plan.to_view({200, 20100});
  EXPECT_NEAR(b1.x, 400, 1);
  EXPECT_NEAR(b1.y, 300, 1);
  ASSERT_EQ(p.plan.frame().chosen.size(), 1u);

  // The count line is about no point: the view stays and nothing is ringed.
  p.list.choose(p.plan, 0);
  EXPECT_TRUE(p.plan.chosen_points().empty());
  EXPECT_TRUE(p.plan.frame().chosen.empty());
  EXPECT_DOUBLE_EQ(p.plan.scale(), scale);
  EXPECT_NEAR(p.plan.to_view({200, 20100}).x, 400, 1);
}

TEST(PlanFindingList, AGroupWiderThanTheViewIsZoomedOutToFitWhole) {
  PointList points = two_sites();
  points.add("A1", 20102, 205, 1, 10);  // a repeat on the far site
  Findings findings = check_point_list(points);
  PlanModel plan;
  plan.set_view_size(800, 600);
  plan.set_points(points, findings);
  // Zoomed in first, so the group cannot fit and choosing it has to lower the scale.
  plan.zoom_at(400, 300, 50);
  PlanFindingList list;
  list.set_findings(findings);
  // No source notes were passed, so there is no row for the first line and the repeat is row 0
  // here.
  ASSERT_EQ(list.text(plan.points(), 0), "строка 4: имя «A1» повторяется: строки 2, 4, 10");
  const double close = plan.scale();
  list.choose(plan, 0);
  EXPECT_LT(plan.scale(), close);
  ASSERT_EQ(plan.frame().chosen.size(), 3u) << "every point of the group in view";
}

TEST(PlanFindingList, ANewListTakesTheRingsAway) {
  PlanWithList p;
  p.list.choose(p.plan, 1);
  // Without rings to begin with, the checks after set_points would pass while proving nothing.
  ASSERT_FALSE(p.plan.chosen_points().empty());
  // Even the same points and findings count as a new list.
  p.plan.set_points(p.points, p.findings);
  EXPECT_TRUE(p.plan.chosen_points().empty());
  EXPECT_TRUE(p.plan.frame().chosen.empty());
}

TEST(PlanStatus, ANoteComesFirst) {
  PlanWithList p;
  p.plan.set_note("Список неполон: «Упорядочить» остановилось на строке 4.");
  EXPECT_EQ(p.plan.summary_text().rfind("Список неполон: «Упорядочить» остановилось на строке 4. Точек: 8", 0), 0u)
      << p.plan.summary_text();
  // An empty note removes the old one, and the summary starts with the count again.
  p.plan.set_note({});
  EXPECT_EQ(p.plan.summary_text().rfind("Точек: 8", 0), 0u);
}

// The width is a third of the window, but at least 320 times the scale, and never more than the
// window. At 1200 and 1.5 a third is 400, below 480, so 480; at 200 the least width of 320 is cut
// to 200.
TEST(PlanFindingList, TheListWidensWithTheWindow) {
  struct Row {
    const char* why;
    int window_width;
    double scale;
    int expected;
  };
  const Row rows[] = {
      {"the design's window: its least width", 900, 1.0, 320},
      {"a wider window: a third of it", 1500, 1.0, 500},
      {"a full-HD screen at 96 DPI", 1920, 1.0, 640},
      {"at 144 DPI the least width is scaled", 1200, 1.5, 480},
      {"a third of a narrow window is less than the least width", 700, 1.0, 320},
      {"at 144 DPI a wide window: a third", 1800, 1.5, 600},
      {"narrower than twice the least width: the least width still", 500, 1.0, 320},
      {"narrower than the list: the whole window", 200, 1.0, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(finding_list_width_in(row.window_width, row.scale), row.expected);
  }
}

}  // namespace
}  // namespace korvani::ui
