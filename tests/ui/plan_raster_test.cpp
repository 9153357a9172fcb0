// A plan frame painted into a pixel buffer: what lands on which pixel, what is painted over
// what, and nothing outside the frame's rows and columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/plan_raster.h"

namespace korvani::ui {
namespace {

constexpr std::uint32_t opaque(std::uint32_t colour) { return 0xFF000000u | colour; }

TEST(PlanRaster, PaintsGridBoxesDotsAndBarInTheirOrderWithinTheFrame) {
  PlanFrame frame;
  frame.width = 40;
  frame.height = 30;
  frame.dot_radius = 1;
  frame.marked_dot_radius = 2;
  frame.grid_columns = {5};
  frame.grid_rows = {7, 22};
  frame.dots = {{20, 10}, {0, 0}, {39, 29}};  // two in corners: their squares are cut at the edges
  frame.marked_dots = {{23, 10}};              // overlapping a plain dot
  frame.name_labels.push_back({{10, 20, 8, 4}, 11, 20, "x", plan_colour::name_text});
  frame.dots.push_back({12, 21});  // no name covers a dot, but the dot would win
  frame.dots.push_back({3, 27});   // under a coordinate at the edge
  frame.grid_labels.push_back({{0, 25, 8, 5}, 2, 25, "1", plan_colour::grid_text});
  frame.scale_bar = {25, 35, 26, 2, 3, 100};

  // Each row has 4 spare words past the frame's width; a guard row follows the frame.
  // A quarter of the dot's colour through three quarters of the background, channel by channel.
  constexpr std::uint32_t veiled_dot = (0x1C + 3 * 0xFF) / 4 << 16 | (0x3F + 3 * 0xFF) / 4 << 8 | (0x8C + 3 * 0xFF) / 4;
  static_assert(plan_colour::dot == 0x1C3F8C && plan_colour::background == 0xFFFFFF);
  constexpr std::size_t stride = 44;
  constexpr std::uint32_t untouched = 0x12345678;
  std::vector<std::uint32_t> pixels(stride * 31, untouched);
  paint_plan(frame, pixels.data(), stride);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]; };

  struct Row {
    const char* why;
    int x, y;
    std::uint32_t colour;
  };
  const Row rows[] = {
      {"background", 30, 3, opaque(plan_colour::background)},
      {"a grid column", 5, 2, opaque(plan_colour::grid)},
      {"a grid row", 30, 7, opaque(plan_colour::grid)},
      {"the grid row beside the box", 30, 22, opaque(plan_colour::grid)},
      {"a name's box hides the grid", 10, 22, opaque(plan_colour::background)},
      {"a plain dot's centre", 20, 10, opaque(plan_colour::dot)},
      {"a plain dot's square, radius 1", 19, 11, opaque(plan_colour::dot)},
      {"outside it", 18, 10, opaque(plan_colour::background)},
      {"the marked dot over the plain one", 21, 10, opaque(plan_colour::marked_dot)},
      {"the marked dot's square, radius 2", 25, 12, opaque(plan_colour::marked_dot)},
      {"a dot over a name's box", 13, 22, opaque(plan_colour::dot)},
      {"a dot in the corner", 0, 0, opaque(plan_colour::dot)},
      {"a coordinate's box on the background", 6, 26, opaque(plan_colour::background)},
      {"a dot under a coordinate's box shows through", 3, 27, opaque(veiled_dot)},
      {"the far corner", 39, 29, opaque(plan_colour::dot)},
      {"the scale bar", 30, 26, opaque(plan_colour::scale_bar)},
      {"its thickness", 30, 27, opaque(plan_colour::scale_bar)},
      {"below it", 30, 28, opaque(plan_colour::background)},
      {"its left tick", 25, 23, opaque(plan_colour::scale_bar)},
      {"its right tick", 34, 23, opaque(plan_colour::scale_bar)},
      {"between the ticks", 30, 23, opaque(plan_colour::background)},
  };
  for (const Row& row : rows) EXPECT_EQ(at(row.x, row.y), row.colour) << row.why;
  for (int y = 0; y < 31; ++y) {
    for (int x = 40; x < 44; ++x) EXPECT_EQ(at(x, y), untouched) << "past the width at " << x << ", " << y;
  }
  for (int x = 0; x < 44; ++x) EXPECT_EQ(at(x, 30), untouched) << "below the frame at " << x;
}

}  // namespace
}  // namespace korvani::ui
