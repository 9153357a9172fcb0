// The plan of the points, headless: the view's transform and fit, zoom and drag, the grid and
// the scale bar, where the names go, which dot the mouse is on, thinning and marked points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "tests/support/plan_frame_check.h"
#include "ui/plan_model.h"

namespace korvani::ui {
namespace {

// Coordinates are metres in the order north, east. A height left out is 0, and a line left at 0
// asks list_of to number the point itself.
struct At {
  const char* name;
  double north;
  double east;
  double height = 0;
  std::uint32_t line = 0;
};

PointList list_of(std::initializer_list<At> points) {
  PointList list;
  std::uint32_t line = 2;
  for (const At& p : points) list.add(p.name, p.north, p.east, p.height, p.line ? p.line : line++);
  return list;
}

// The guide's sample list, as «Упорядочить» leaves it: "Orlan" lies some 70 km from the rest.
PointList sample_list() {
  // North spans 5711.78 m and East 71535.03 m, so East decides the fitted scale in the views used
  // here. Tests refer to these points by index, with "Orlan" as 0, so a change of order or of a
  // coordinate changes their expected values.
  return list_of({{"Orlan", 588240.000, 2254100.000, 325.000},
                  {"BazaQMT0", 593500.000, 2325500.000, 215.700},
                  {"pp1111", 593718.950, 2324953.470, 225.123},
                  {"pp2222", 593951.780, 2325309.070, 205.321},
                  {"pp3333", 593816.320, 2325635.030, 200.555},
                  {"pp4444", 593420.500, 2325596.930, 255.000},
                  {"pp5555", 593350.650, 2325201.120, 235.222}});
}

// Metrics of the tests' imagined font, at 96 DPI; the margin around fitted points follows.
constexpr PlanMetrics metrics{7, 13, 1.0};
// It comes to 37 pixels, and the 13 repeats the second number of the metrics above, so the two
// must change together. A fitted 800 × 600 view leaves 800 - 74 = 726 by 526 pixels for the
// points.
constexpr double margin = 24 + 13;

// "p17" and the like, made by appending (GCC 12 under MinGW warns of "p" + a string, wrongly).
std::string numbered(const char* prefix, int number) {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}

// Returns a model in its fitted state, with no zoom or drag applied yet. With the default findings
// no point is marked.
PlanModel model_of(const PointList& points, int width, int height, const Findings& findings = {},
                   const PlanMetrics& font = metrics) {
  PlanModel model;
  model.set_metrics(font);
  model.set_view_size(width, height);
  model.set_points(points, findings);
  return model;
}

// In a listed point x is North and y is East, while to_view takes East first, hence the swap. The
// result is fractional; tests that need the dot's pixel cut it to whole numbers.
PlanViewPoint view_of(const PlanModel& model, std::size_t i) {
  return model.to_view({model.points()[i].y, model.points()[i].x});
}

// Four ints of at most 11 characters, the punctuation and the final zero need 55 bytes, as × takes
// two in UTF-8, so 64 hold any box.
std::string describe(const PlanBox& b) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d, %d, %d × %d)", b.left, b.top, b.width, b.height);
  return text;
}

// Measures the extremes of the points on the screen, then checks them against the margin, the
// centre and the fill, and last compares distances with those on the ground.
TEST(PlanView, FitShowsEveryPointWithinTheMarginAtEqualScaleEastRightNorthUp) {
  struct Row {
    const char* why;
    PointList points;
    int width;
    int height;
  };
  // In the first row the scale is 726 / 71535.03, about 0.01015 pixels a metre, and the points
  // take about 58 pixels of height. The third spans 800 m of North over 526 pixels, about 0.66
  // pixels a metre.
  const Row rows[] = {
      {"the sample, a wide window: East fills the width", sample_list(), 800, 600},
      {"the sample, a tall narrow window", sample_list(), 300, 900},
      {"a line from South to North: North fills the height", list_of({{"s", 100, 50}, {"n", 900, 50}}), 800, 600},
      {"a line from West to East", list_of({{"w", 10, 1000}, {"e", 10, 1001}}), 800, 600},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const PlanModel model = model_of(row.points, row.width, row.height);
    // The extremes start beyond any place on the screen, so the first point replaces all four.
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (std::size_t i = 0; i < row.points.size(); ++i) {
      const PlanViewPoint v = view_of(model, i);
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
    EXPECT_GE(left, margin - 1e-6);
    EXPECT_LE(right, row.width - margin + 1e-6);
    EXPECT_GE(top, margin - 1e-6);
    EXPECT_LE(bottom, row.height - margin + 1e-6);
    // Centred, and as large as the margin lets one of the axes be.
    EXPECT_NEAR((left + right) / 2, row.width / 2.0, 1e-6);
    EXPECT_NEAR((top + bottom) / 2, row.height / 2.0, 1e-6);
    // One filled axis is enough: with equal scale on both axes the other usually falls short, and
    // filling it too would push the first past the margin.
    const bool fills_width = std::abs(right - left - (row.width - 2 * margin)) < 1e-6;
    const bool fills_height = std::abs(bottom - top - (row.height - 2 * margin)) < 1e-6;
    EXPECT_TRUE(fills_width || fills_height) << "width " << right - left << ", height " << bottom - top;
    // Every pair of points is as far apart on the screen as on the ground times one scale:
    // East to the right, North up.
    const PointList& p = row.points;
    // Comparing with point 0 covers all pairs, since the offset between two points is the
    // difference of their offsets from point 0.
    for (std::size_t i = 1; i < p.size(); ++i) {
      const PlanViewPoint a = view_of(model, 0), b = view_of(model, i);
      EXPECT_NEAR(b.x - a.x, (p[i].y - p[0].y) * model.scale(), 1e-6);
      // The sign turns because y on the screen grows downwards while North grows upwards.
      EXPECT_NEAR(b.y - a.y, -(p[i].x - p[0].x) * model.scale(), 1e-6);
    }
  }
}

// A single point has no extent to derive a scale from, so only its place is checked. With an empty
// list the frame, the search and the summary must still give an answer.
TEST(PlanView, OnePointOrNoneIsCentred) {
  PlanModel one = model_of(list_of({{"p", 5000, 7000}}), 640, 480);
  EXPECT_NEAR(view_of(one, 0).x, 320, 1e-9);
  EXPECT_NEAR(view_of(one, 0).y, 240, 1e-9);
  EXPECT_EQ(one.frame().dots.size(), 1u);

  PlanModel none = model_of(PointList{}, 640, 480);
  EXPECT_TRUE(none.frame().dots.empty());
  EXPECT_FALSE(none.point_at(320, 240).has_value());
  EXPECT_EQ(none.summary_text(), "Точек нет.");
}

// Seven points and 2001 give different radii; the test does not say at which count the change
// falls. In both cases a marked dot is one pixel larger in radius than a plain one.
TEST(PlanView, FewDotsAreDrawnLarger) {
  PlanModel few = model_of(sample_list(), 800, 600);
  EXPECT_EQ(few.frame().dot_radius, 2);
  EXPECT_EQ(few.frame().marked_dot_radius, 3);
  PointList many;
  // Rows of 40 points a metre apart, 51 rows with the last holding one point. Fitted, 50 m of
  // North take 526 pixels, so neighbours lie about 10.5 pixels apart and no two share a pixel.
  // That is why all 2001 dots can be expected.
  for (int i = 0; i < 2001; ++i) many.add(numbered("p", i), i / 40, i % 40, 0, 2 + i);
  PlanModel crowded = model_of(many, 800, 600);
  ASSERT_EQ(crowded.frame().dots.size(), 2001u);
  EXPECT_EQ(crowded.frame().dot_radius, 1);
  EXPECT_EQ(crowded.frame().marked_dot_radius, 2);
}

TEST(PlanView, ZoomAtAPixelKeepsTheWorldPointUnderItEvenAtTheLimits) {
  // Taken from a separate model, as the expected scales are multiples of the fitted one and the
  // models below are zoomed.
  const double fitted = model_of(sample_list(), 800, 600).scale();
  struct Row {
    const char* why;
    double x, y, factor;
    double scale;  // afterwards, as a multiple of the fitted scale, or 0 for the closest
  };
  // A wheel notch is 120 and multiplies the scale by 1.25, so two notches out divide it by 1.5625.
  // The last two rows ask for far more than is allowed: from about 0.01015 a factor of 1e9 stops
  // at 1000 pixels a metre, and 1e-9 stops at a twentieth of the fitted scale.
  const Row rows[] = {
      {"a notch in at the cursor", 100, 50, wheel_zoom_factor(120), 1.25},
      {"two notches out at the bottom right", 700, 500, wheel_zoom_factor(-240), 1 / 1.5625},
      {"at the corner", 0, 0, 3, 3},
      {"no closer than a millimetre a pixel", 400, 300, 1e9, 0},
      {"no further out than twenty times all points", 10, 590, 1e-9, 1.0 / 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    PlanModel model = model_of(sample_list(), 800, 600);
    // Must be read before the zoom, which changes the transform. At a limit the correction of the
    // position has to use the factor really applied, not the one asked for, or this point would
    // slip away from the cursor.
    const PlanWorldPoint before = model.to_world({row.x, row.y});
    model.zoom_at(row.x, row.y, row.factor);
    const PlanWorldPoint after = model.to_world({row.x, row.y});
    EXPECT_NEAR(after.east, before.east, 1e-6);
    EXPECT_NEAR(after.north, before.north, 1e-6);
    EXPECT_NEAR(model.scale(), row.scale == 0 ? 1000 : row.scale * fitted, 1e-9 * model.scale());
  }
}

TEST(PlanView, DragMovesThePlanWithTheMouseAndTheViewFollowsTheWindowUntilThen) {
  PlanModel model = model_of(sample_list(), 800, 600);
  const PlanViewPoint before = view_of(model, 2);
  // A positive second argument moves the plan down, so -20 carries the point 20 pixels up.
  model.pan_by(30, -20);
  EXPECT_NEAR(view_of(model, 2).x, before.x + 30, 1e-6);
  EXPECT_NEAR(view_of(model, 2).y, before.y - 20, 1e-6);

  // A fitted view fits again when the window grows; a view the user moved keeps its scale.
  PlanModel fitted = model_of(sample_list(), 800, 600);
  const double small = fitted.scale();
  fitted.set_view_size(1600, 600);
  // East limits the fit in both windows, so the scale grows by 1526 / 726, about 2.1 times. The
  // height stays at 600 and does not matter, as the points then need only about 122 pixels of it.
  EXPECT_NEAR(fitted.scale(), small * (1600 - 2 * margin) / (800 - 2 * margin), 1e-12);
  model.set_view_size(1600, 600);
  // Exact equality is meant: the resize must leave the scale alone, not compute it again to nearly
  // the same value.
  EXPECT_EQ(model.scale(), small);
  model.fit_all();
  EXPECT_EQ(model.scale(), fitted.scale());
}

// What a user does to the plan, one step at a time.
struct Step {
  enum Kind { zoom, drag, fit, resize, hover } kind;
  double a = 0, b = 0, c = 0;  // zoom: x, y, factor; drag: dx, dy; resize: width, height; hover: x, y
};

// Makes a run of equal steps, such as 20 notches of the wheel at one place.
std::vector<Step> times(int count, const Step& step) { return std::vector<Step>(static_cast<std::size_t>(count), step); }

// Joins two runs in order. The first is taken by value and extended, so the caller's own vector,
// such as look, can be used again in other rows.
std::vector<Step> then(std::vector<Step> first, const std::vector<Step>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Lists the number reader takes, however large, small or far apart, and what a user may do to
// them: every frame returns, finite and in the view (plan_frame_check.h), and the hover text is made.
TEST(PlanView, EveryFrameFinishesAndLiesInTheViewWhateverTheListAndTheSteps) {
  // The ends of the range of a double: twice the largest is infinity, and half the smallest rounds
  // to zero, so sums, extents and middles of such coordinates are easily lost.
  constexpr double largest = std::numeric_limits<double>::max();
  constexpr double smallest = std::numeric_limits<double>::denorm_min();
  const Step in{Step::zoom, 400, 300, wheel_zoom_factor(120)};
  const Step out{Step::zoom, 400, 300, wheel_zoom_factor(-120)};
  const Step all{Step::fit};
  // The first and the last pixel of the 800 × 600 view, and its middle, where the zooms of in and
  // out are centred.
  const Step corners[] = {{Step::hover, 0, 0}, {Step::hover, 799, 599}, {Step::hover, 400, 300}};
  const std::vector<Step> look = {corners[0], corners[1], corners[2]};
  PointList same_place;
  for (int i = 0; i < 100; ++i) same_place.add(numbered("p", i), 1234.5, 678.9, 0, 2 + i);
  struct Row {
    const char* why;
    PointList points;
    bool fitted_shows_all;  // false: wider than the farthest view, shown around its middle
    std::vector<Step> steps;
  };
  // Several rows rest on how doubles behave. 1e308 less -1e308 is infinity, and so is the sum of
  // two values near 1.7e308, though their middle is an ordinary number. Near 1e17 neighbouring
  // doubles lie 16 apart, so 1e17 + 64 is four steps away and adding 5 to such a coordinate
  // changes nothing or jumps by 16.
  const Row rows[] = {
      {"a point near 1e17 North, as the reader takes it, opened", list_of({{"p1", 1e17, 5}}), true, look},
      {"two points near 4e15 zoomed in 20 notches", list_of({{"a", 4e15, 4e15}, {"b", 4e15 + 8, 4e15 + 24}}), true,
       then(times(20, in), look)},
      {"1e300 beside 1, mixed signs, zoomed in to the limit and dragged",
       list_of({{"far", -1e300, 1}, {"near", 1, 2}, {"one", 1, 1}}), true,
       then(times(200, in), {{Step::drag, 300, -200}, {Step::drag, -1e6, 1e6}, corners[2], all})},
      {"extents wider than the largest double: 1e308 and -1e308",
       list_of({{"ne", 1e308, 1e308}, {"sw", -1e308, -1e308}}), false, then(times(30, out), then(times(60, in), look))},
      {"the largest doubles at the corners", list_of({{"max", largest, largest}, {"min", -largest, -largest}}), false,
       then(look, {{Step::drag, 1e9, 1e9}, all, in, {Step::drag, -1e300, 1e300}})},
      {"one point at the largest double, dragged off and zoomed out", list_of({{"max", largest, -largest}}), true,
       then(times(50, {Step::drag, 1e9, -1e9}), then(times(50, out), look))},
      {"two points a hair apart near the largest double, whose sum is beyond it",
       list_of({{"a", 1.7e308, 1.7e308}, {"b", 1.7e308 * (1 + 1e-10), 1.7e308}}), true,
       then(times(10, in), {{Step::drag, 400, 300}, all})},
      {"the smallest doubles beside zero",
       list_of({{"a", smallest, 0}, {"b", 0, -smallest}, {"c", -smallest, smallest}}), true,
       then(times(60, in), then(times(80, out), look))},
      {"a hundred points in one place, zoomed in and out to the limits", same_place, true,
       then(times(100, in), then(times(100, out), then(look, {all})))},
      {"the sample dragged a billion pixels away, zoomed in, dragged back", sample_list(), true,
       {{Step::drag, 1e9, -1e9}, {Step::zoom, 10, 10, 1e9}, {Step::drag, -1e9, 1e9}, corners[2]}},
      {"the sample dragged by more than the numbers hold", sample_list(), true,
       {{Step::drag, 1e300, -1e300}, {Step::drag, largest, largest}, in, all}},
      {"the sample zoomed at places off the view and by factors beyond any wheel", sample_list(), true,
       {{Step::zoom, -1e9, 1e9, 1e300}, {Step::zoom, 1e300, -1e300, 1e-300}, {Step::zoom, 0, 0, wheel_zoom_factor(1 << 30)},
        {Step::zoom, 800, 600, wheel_zoom_factor(-(1 << 30))}}},
      {"views of a pixel, a line and none, hovered far off", sample_list(), true,
       {{Step::resize, 1, 1}, {Step::resize, 3, 500}, in, {Step::resize, 2000, 2}, {Step::resize, 0, 0},
        {Step::resize, 50, 40}, {Step::hover, 2147483647, -2147483648.0}, {Step::hover, -2147483648.0, 2147483647},
        {Step::resize, 800, 600}, all}},
      {"a point near 1e17 in a view resized while zoomed", list_of({{"p1", 1e17, 5}, {"p2", 1e17 + 64, 5}}), true,
       then(times(40, in), {{Step::resize, 1600, 1200}, {Step::resize, 20, 20}, {Step::drag, 7, 7}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    PlanModel model = model_of(row.points, 800, 600);
    // An empty text means that the frame has no fault. This call checks the opened view before any
    // step, so a bad fit is told apart from a bad step.
    EXPECT_EQ(korvani::testing::plan_frame_fault(model, metrics), "");
    // The flag stands in the loop's condition, so a list wider than the farthest view skips the
    // loop altogether.
    for (std::size_t i = 0; row.fitted_shows_all && i < row.points.size(); ++i) {
      const PlanViewPoint v = view_of(model, i);
      // It must be an ASSERT and come before the casts below: turning a double that is NaN or
      // beyond int into an int is undefined. The bounds also make the cast round down, so 799.9
      // gives pixel 799, still in the view.
      ASSERT_TRUE(v.x >= 0 && v.x < 800 && v.y >= 0 && v.y < 600) << i << ": " << v.x << ", " << v.y;
      EXPECT_TRUE(model.point_at(static_cast<int>(v.x), static_cast<int>(v.y)).has_value()) << i;
    }
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE("after step " + std::to_string(i + 1));
      const Step& s = row.steps[i];
      switch (s.kind) {
        case Step::zoom: model.zoom_at(s.a, s.b, s.c); break;
        case Step::drag: model.pan_by(s.a, s.b); break;
        case Step::fit: model.fit_all(); break;
        // The sizes and hover places in the rows are whole numbers within int, up to its two ends,
        // so these casts lose nothing. A new row has to keep to that.
        case Step::resize: model.set_view_size(static_cast<int>(s.a), static_cast<int>(s.b)); break;
        case Step::hover: {
          const std::optional<std::size_t> found = model.point_at(static_cast<int>(s.a), static_cast<int>(s.b));
          // Finding nothing is a fair answer here, as most steps leave open what lies under the
          // mouse. What is found must be a valid index with a text.
          if (found) {
            EXPECT_LT(*found, model.points().size());
            EXPECT_FALSE(model.point_text(*found).empty());
          }
          break;
        }
      }
      // Runs after hover steps too, so asking for a point must leave a good frame behind.
      EXPECT_EQ(korvani::testing::plan_frame_fault(model, metrics), "");
    }
  }
}

TEST(PlanView, PointsOutsideTheViewAreNotDrawn) {
  PlanModel model = model_of(sample_list(), 800, 600);
  // Without this the empty lists below would prove nothing, as they could have been empty from the
  // start.
  ASSERT_FALSE(model.frame().dots.empty());
  // The drag is as long as the view is high, so any point that was in it, at a y of 0 or more,
  // lands at 600 or beyond, past the last row, 599.
  model.pan_by(0, 600);
  EXPECT_TRUE(model.frame().dots.empty() && model.frame().marked_dots.empty());
  EXPECT_TRUE(model.frame().name_labels.empty());
  EXPECT_FALSE(model.point_at(400, 300).has_value());
}

TEST(NiceLength, OneTwoOrFiveTimesAPowerOfTen) {
  struct Row {
    double length, at_least, at_most;
  };
  // A length that is already nice comes back unchanged both ways, as 1 and 1000 do. Nothing is
  // rounded to the nearest: 4999 goes down to 2000 although 5000 is a metre away.
  const Row rows[] = {
      {0.07, 0.1, 0.05}, {0.3, 0.5, 0.2},   {1, 1, 1},       {1.0001, 2, 1},        {3, 5, 2},
      {7, 10, 5},        {70, 100, 50},     {150, 200, 100}, {999, 1000, 500},      {1000, 1000, 1000},
      {4999, 5000, 2000}, {14778, 20000, 10000}, {2e6, 2e6, 2e6},
      // Beyond the lengths a view can have, held at 1e-300 and 1e307, so ten times one is still a double.
      {0, 1e-300, 1e-300}, {std::numeric_limits<double>::denorm_min(), 1e-300, 1e-300}, {3e-300, 5e-300, 2e-300},
      {3e306, 5e306, 2e306}, {std::numeric_limits<double>::max(), 1e307, 1e307},
      {std::numeric_limits<double>::infinity(), 1e307, 1e307},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(nice_length_at_least(row.length), row.at_least) << row.length;
    EXPECT_DOUBLE_EQ(nice_length_at_most(row.length), row.at_most) << row.length;
  }
}

TEST(ScaleBarText, WholeNumbersInTheUnitThatReads) {
  // The unit changes at a centimetre, a metre and a kilometre, and the length at the change
  // already takes the larger unit: 0.01 is "1 см", not "10 мм".
  const std::pair<double, const char*> rows[] = {
      {0.005, "5 мм"}, {0.5, "50 см"}, {0.01, "1 см"}, {1, "1 м"}, {500, "500 м"},
      {1000, "1 км"},  {2000, "2 км"}, {20000, "20 км"},
      // Beyond a long integer; past 10^36 kilometres in exponent form.
      {1e22, "10000000000000000000 км"}, {5e300, "5.00000000000000E+297 км"},
  };
  for (const auto& [metres, text] : rows) EXPECT_EQ(scale_bar_text(metres), text) << metres;
}

TEST(PlanGrid, LinesANiceStepApartWithCoordinatesThatNeverOverlap) {
  // From all points down to a millimetre a pixel, where the coordinates need decimals, in the
  // tests' font and in a large one whose coordinates are wider than the lines' least spacing.
  for (const PlanMetrics& font : {metrics, PlanMetrics{12, 20, 1.0}}) {
    // The fitted scale is about 0.01015, so 2e4 gives some 203 pixels a metre, and 1e5 would give
    // 1015 and is held at the limit of 1000.
    for (const double zoom : {1.0, 7.0, 60.0, 500.0, 2e4, 1e5}) {
      SCOPED_TRACE("zoomed " + std::to_string(zoom) + " times, letters " + std::to_string(font.char_width) + " wide");
      PlanModel model = model_of(sample_list(), 800, 600, {}, font);
      model.zoom_at(700, 80, zoom);
      const PlanFrame& frame = model.frame();
      const double step = frame.grid_step;
      // A nice length is its own answer, so this holds just when the step is one, two or five
      // times a power of ten.
      EXPECT_DOUBLE_EQ(nice_length_at_least(step), step);
      // The loop below compares neighbours and would pass without checking anything if there were
      // fewer than two columns.
      ASSERT_GE(frame.grid_columns.size(), 2u);
      for (std::size_t i = 1; i < frame.grid_columns.size(); ++i) {
        const int apart = frame.grid_columns[i] - frame.grid_columns[i - 1];
        // Lines stand on whole pixels, so a gap may differ from the exact step by up to one.
        EXPECT_NEAR(apart, step * model.scale(), 1.0);
        EXPECT_GE(apart, 72);
      }
      // No sign is assumed for the rows, since North grows up the screen while pixels count down.
      for (std::size_t i = 1; i < frame.grid_rows.size(); ++i) {
        EXPECT_NEAR(std::abs(frame.grid_rows[i] - frame.grid_rows[i - 1]), step * model.scale(), 1.0);
      }
      ASSERT_FALSE(frame.grid_labels.empty());
      int widest = 0;
      for (std::size_t i = 0; i < frame.grid_labels.size(); ++i) {
        const PlanText& a = frame.grid_labels[i];
        // The scale bar's text is among these labels as well, so it counts towards the widest and
        // must keep clear of the coordinates.
        widest = std::max(widest, a.box.width);
        EXPECT_TRUE(a.box.left >= 0 && a.box.top >= 0 && a.box.right() <= 800 && a.box.bottom() <= 600)
            << a.text << " " << describe(a.box);
        for (std::size_t j = 0; j < i; ++j) {
          EXPECT_FALSE(a.box.overlaps(frame.grid_labels[j].box)) << a.text << " on " << frame.grid_labels[j].text;
        }
      }
      // Not sparser than the next smaller step would allow.
      EXPECT_LT(step * model.scale(), 2.5 * std::max(72, widest + 16));
    }
  }
}

TEST(PlanGrid, CoordinatesArePlainMetresAndTheScaleBarANiceLength) {
  PlanModel model = model_of(sample_list(), 800, 600);
  const PlanFrame& frame = model.frame();
  // At about 0.01015 pixels a metre, 72 pixels cover some 7094 m, and the next nice length is
  // 10000 m, about 101 pixels.
  EXPECT_DOUBLE_EQ(frame.grid_step, 10000);
  std::vector<std::string> texts;
  for (const PlanText& t : frame.grid_labels) texts.push_back(t.text);
  for (const char* expected : {"2260000", "2300000", "590000", "10 км"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  EXPECT_DOUBLE_EQ(frame.scale_bar.metres, 10000);
  EXPECT_EQ(frame.scale_bar.right - frame.scale_bar.left, static_cast<int>(std::lround(10000 * model.scale())));

  // At 200 pixels a metre, lines every half metre, whose coordinates carry the decimal.
  model.zoom_at(400, 300, 200 / model.scale());
  // Multiplying by 200 over the present scale leaves 200 pixels a metre. The coordinates now need
  // more than 72 pixels, nine letters of 7 and 16 beside them making 79, or 0.395 m, so the step
  // is 0.5 m and 100 pixels.
  const PlanFrame& close = model.frame();
  EXPECT_DOUBLE_EQ(close.grid_step, 0.5);
  int halves = 0;
  // The length is tested first because size() - 2 would wrap round for a shorter text and substr
  // would throw.
  for (const PlanText& t : close.grid_labels) halves += t.text.size() > 2 && t.text.substr(t.text.size() - 2) == ".5";
  EXPECT_GE(halves, 2);
  EXPECT_DOUBLE_EQ(close.scale_bar.metres, 0.5);
  EXPECT_EQ(close.scale_bar.right - close.scale_bar.left, 100);
  // Relies on the scale bar's text being the last of the grid labels, after the coordinates.
  EXPECT_EQ(close.grid_labels.back().text, "50 см");
}

// Every name's box lies in the view, clear of the other names, the coordinates, the scale bar
// and every dot.
void expect_names_clear(const PlanFrame& frame) {
  // A dot is a square around its pixel: radius 2 gives 5 × 5 pixels, from p - 2 to p + 2.
  const auto dot_box = [](PlanPixel p, int r) { return PlanBox{p.x - r, p.y - r, 2 * r + 1, 2 * r + 1}; };
  for (std::size_t i = 0; i < frame.name_labels.size(); ++i) {
    const PlanBox& box = frame.name_labels[i].box;
    SCOPED_TRACE(frame.name_labels[i].text + " at " + describe(box));
    // right() and bottom() are one past the last pixel covered, so they may equal the frame's
    // width and height.
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right() <= frame.width && box.bottom() <= frame.height);
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(box.overlaps(frame.name_labels[j].box));
    for (const PlanText& grid : frame.grid_labels) EXPECT_FALSE(box.overlaps(grid.box)) << grid.text;
    const PlanScaleBar& bar = frame.scale_bar;
    // The box takes in the ticks above the bar and the bar's own thickness: with y 26, a tick of 3
    // and a thickness of 2 it covers rows 23 to 27.
    EXPECT_FALSE(box.overlaps({bar.left, bar.y - bar.tick, bar.right - bar.left, bar.tick + bar.thickness}));
    for (const PlanPixel& p : frame.dots) EXPECT_FALSE(box.overlaps(dot_box(p, frame.dot_radius)));
    for (const PlanPixel& p : frame.marked_dots) EXPECT_FALSE(box.overlaps(dot_box(p, frame.marked_dot_radius)));
  }
}

TEST(PlanNames, BesideTheirDotsWhereTheyFitNeverOverlappingAnything) {
  // Three points far apart: every name fits beside its dot, as the source writes it; the
  // westernmost has room on its right.
  PlanModel few = model_of(list_of({{"A1", 0, 0}, {"2 пункт", 0, 500}, {"C3", 300, 250}}), 800, 600);
  const PlanFrame& frame = few.frame();
  ASSERT_EQ(frame.name_labels.size(), 3u);
  // Measured from the larger, marked radius even for these plain dots: 3 + 2 = 5 pixels with so
  // few points.
  const int gap = frame.marked_dot_radius + 2;
  for (const PlanText& label : frame.name_labels) {
    // Finds the point by its text, so the check does not depend on the order of the labels. The
    // list was given "2 пункт", while source_name and the label both read "пункт 2".
    std::size_t point = 0;
    while (point < 3 && few.points().source_name(point) != label.text) ++point;
    ASSERT_LT(point, 3u) << label.text;
    const PlanViewPoint view = view_of(few, point);
    const PlanPixel dot{static_cast<int>(view.x), static_cast<int>(view.y)};
    // How far the box is from the dot's pixel, along each axis (0 where the box spans it).
    const int across = std::max({label.box.left - dot.x, dot.x - (label.box.right() - 1), 0});
    // Where the box spans the dot's pixel both differences are zero or less, so the 0 wins. The -
    // 1 turns the exclusive edge into the last pixel covered.
    const int along = std::max({label.box.top - dot.y, dot.y - (label.box.bottom() - 1), 0});
    // The larger of the two distances must equal the gap, which allows a box beside, above, below
    // or at a corner of the dot, but neither nearer nor farther.
    EXPECT_EQ(std::max(across, along), gap) << label.text << " at " << describe(label.box);
    EXPECT_EQ(label.colour, plan_colour::name_text);
    EXPECT_EQ(label.x, label.box.left + 2);
    EXPECT_EQ(label.y, label.box.top);
  }
  EXPECT_EQ(frame.name_labels[0].text, "A1");
  EXPECT_EQ(frame.name_labels[0].box.left, static_cast<int>(view_of(few, 0).x) + gap) << "on the right";
  EXPECT_EQ(frame.name_labels[1].text, "пункт 2");
  expect_names_clear(frame);

  // A cloud: fitted, a few names fit and most cannot; closer in, more. None covers anything.
  PointList cloud;
  // The seed is fixed, so a build repeats its cloud, but the standard library decides how the
  // numbers are spread over the range. The checks below therefore compare and bound, and expect no
  // exact count.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 1000);
  for (int i = 0; i < 3000; ++i) cloud.add(numbered("p", i), at(random), at(random), 0, 2 + i);
  for (const double zoom : {1.0, 4.0, 30.0}) {
    SCOPED_TRACE("zoomed " + std::to_string(zoom) + " times");
    PlanModel model = model_of(cloud, 800, 600);
    model.zoom_at(400, 300, zoom);
    const PlanFrame& clouded = model.frame();
    EXPECT_GT(clouded.name_labels.size(), 0u);
    if (zoom == 1) {
      EXPECT_LT(clouded.name_labels.size(), clouded.dots.size() / 4);
    }
    expect_names_clear(clouded);
  }
}

TEST(PlanNames, AMarkedPointIsNamedFirstAndInRed) {
  // At a metre a pixel, a plain point with a marked one 5 pixels below it, near the left edge:
  // there is room for one name, right of them.
  const PointList points =
      list_of({{"plain_point_name", 0, 0}, {"marked_point_name", -5, 0}, {"far", 100, 300}});
  Findings findings;
  // Findings refer to points by index in the list, not by line: 1 is "marked_point_name".
  findings.items.push_back({FindingKind::repeated_name, {1}});
  PlanModel model = model_of(points, 400, 300, findings);
  model.zoom_at(0, 0, 1 / model.scale());
  // Puts the plain point at (20.5, 100.5), in the middle of pixel (20, 100), so a small rounding
  // error cannot move it to a neighbour. The marked one, 5 m to the South, falls on (20, 105), and
  // "far" stays in the view at (320, 0).
  model.pan_by(20.5 - view_of(model, 0).x, 100.5 - view_of(model, 0).y);
  ASSERT_EQ(model.frame().marked_dots, (std::vector<PlanPixel>{{20, 105}}));
  std::vector<std::string> named;
  for (const PlanText& t : model.frame().name_labels) {
    named.push_back(t.text);
    EXPECT_EQ(t.colour, t.text == "marked_point_name" ? plan_colour::marked_name_text : plan_colour::name_text);
  }
  // The order matters as well as the content: the marked name takes the room before the plain one
  // is tried. Names are 13 pixels high, so side by side on rows 5 apart they would overlap.
  EXPECT_EQ(named, (std::vector<std::string>{"marked_point_name", "far"}));
}

TEST(PlanHitTest, TheNearestDotWithinFivePixels) {
  // 200 × 200 pixels and 126 metres between the corners: a metre a pixel, A at (37, 163).
  PlanModel model = model_of(list_of({{"A", 0, 0}, {"B", 0, 8}, {"C", 126, 126}}), 200, 200);
  // The whole table below counts in pixels from this scale and place, so the test stops here if
  // the fit is different.
  ASSERT_DOUBLE_EQ(model.scale(), 1);
  ASSERT_DOUBLE_EQ(view_of(model, 0).x, 37);
  struct Row {
    const char* why;
    int x, y;
    int point;  // -1: none
  };
  // B is at (45, 163), 8 pixels from A, so both can be in reach and the nearer wins. The distance
  // is a straight line: 3 and 4 give 9 + 16 = 25, just within 5 × 5, while 4 and 4 give 32, which
  // is too far from A and from B alike.
  const Row rows[] = {
      {"on A", 37, 163, 0},
      {"3 from A, 5 from B", 40, 163, 0},
      {"5 from A, 3 from B", 42, 163, 1},
      {"on B", 45, 163, 1},
      {"5 below A: the edge of the reach", 37, 168, 0},
      {"6 below A: too far", 37, 169, -1},
      {"3 and 4 from A: 5 on the diagonal", 40, 167, 0},
      {"4 and 4 from A: beyond 5 on the diagonal", 41, 167, -1},
      {"on C", 163, 37, 2},
      {"nowhere near", 100, 100, -1},
      {"outside the view", -3, 163, -1},
  };
  for (const Row& row : rows) {
    const std::optional<std::size_t> found = model.point_at(row.x, row.y);
    EXPECT_EQ(found ? static_cast<int>(*found) : -1, row.point) << row.why;
  }
}

TEST(PlanThinning, PointsOnOnePixelMakeOneDotAndAMarkedPointWinsItsPixel) {
  PointList points;
  // Even numbers lie at 0 North and odd ones at 500.0001, 500 points at each place.
  for (int i = 0; i < 1000; ++i) points.add(numbered("same", i), 500.0001 * (i % 2), 0, 0, 2 + i);
  points.add("other", 100, 100, 0, 1002);
  PlanModel plain = model_of(points, 400, 300);
  EXPECT_EQ(plain.frame().dots.size(), 2u + 1u) << "500 on one pixel, 500 on another, and the other point";
  EXPECT_TRUE(plain.frame().marked_dots.empty());

  Findings findings;
  // Point 501 is odd, so it shares its pixel with 499 unmarked points, many of them earlier in the
  // list.
  findings.items.push_back({FindingKind::far_point, {501}});
  PlanModel marked = model_of(points, 400, 300, findings);
  const PlanFrame& frame = marked.frame();
  ASSERT_EQ(frame.marked_dots.size(), 1u);
  EXPECT_EQ(frame.dots.size(), 2u) << "the marked point's pixel is no longer a plain dot";
  // The search must agree with the drawing: of 500 points at the same distance it returns the
  // marked one, not the first.
  EXPECT_EQ(marked.point_at(frame.marked_dots[0].x, frame.marked_dots[0].y), 501u);
}

TEST(PlanTexts, StatusLineAndPointTextsWithTheirFindings) {
  const PointList sample = sample_list();
  // The findings must come from the same list as the points, since they refer to them by index.
  PlanModel model = model_of(sample, 800, 600, check_point_list(sample));
  EXPECT_EQ(model.summary_text(),
            "Точек: 7, с замечаниями: 1. N: 588240.000 – 593951.780; E: 2254100.000 – 2325635.030.");
  EXPECT_TRUE(model.marked(0));
  EXPECT_FALSE(model.marked(1));
  const PlanFrame& frame = model.frame();
  ASSERT_EQ(frame.marked_dots.size(), 1u);
  const PlanViewPoint orlan = view_of(model, 0);
  EXPECT_EQ(frame.marked_dots[0], (PlanPixel{static_cast<int>(orlan.x), static_cast<int>(orlan.y)}));
  EXPECT_EQ(model.point_text(0), "«Orlan»: N 588240.000, E 2254100.000, H 325.000, строка 2; далеко от остальных точек");
  EXPECT_EQ(model.point_text(3), "«pp2222»: N 593951.780, E 2325309.070, H 205.321, строка 5");

  // Several findings on one point, and a name of two words as the source writes it.
  const PointList twice = list_of({{"1 пункт", 10, 20, 1.5, 7}, {"1 пункт", 30, 40, 0, 9}});
  PlanModel repeated = model_of(twice, 800, 600, check_point_list(twice));
  EXPECT_EQ(repeated.summary_text(), "Точек: 2, с замечаниями: 2. N: 10.000 – 30.000; E: 20.000 – 40.000.");
  EXPECT_EQ(repeated.point_text(0),
            "«пункт 1»: N 10.000, E 20.000, H 1.500, строка 7; имя повторяется; в имени знаки, которых нет на приборе; "
            "в имени из нескольких слов есть число");
}

}  // namespace
}  // namespace korvani::ui
