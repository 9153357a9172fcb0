/*
 * Turns a finished frame into opaque pixels in the caller's buffer. paint_plan wraps the buffer in
 * a Canvas for one call and lays the layers from back to front, each covering what lies under it.
 * Shapes may hang over the edges, since fill and veil clip everything they write. The veil reads
 * back what is already painted, so the order of the layers is part of the result.
 */
#include "ui/plan_raster.h"

#include <algorithm>
#include <vector>

namespace korvani::ui {

namespace {

class Canvas {
 public:
  Canvas(const PlanFrame& frame, std::uint32_t* pixels, std::size_t stride)
      : width_(frame.width), height_(frame.height), pixels_(pixels), stride_(stride) {}

  // Fills the pixels from (left, top) up to, not including, (right, bottom), clipped to the canvas.
  void fill(int left, int top, int right, int bottom, std::uint32_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    const std::uint32_t opaque = 0xFF000000u | colour;
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * stride_;
      // A box wholly off one side leaves right below left after clipping; the max turns that into
      // an empty range, where std::fill would otherwise run past its end.
      std::fill(row + left, row + std::max(left, right), opaque);
    }
  }

  // Lays a veil of the colour over the pixels: three parts colour to one part what was there.
  void veil(const PlanBox& box, std::uint32_t colour) {
    const int left = std::max(box.left, 0);
    const int right = std::min(box.right(), width_);
    for (int y = std::max(box.top, 0); y < std::min(box.bottom(), height_); ++y) {
      std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * stride_;
      for (int x = left; x < right; ++x) {
        std::uint32_t mixed = 0xFF000000u;
        for (const int shift : {0, 8, 16}) {
          const std::uint32_t under = (row[x] >> shift) & 0xFF;
          const std::uint32_t over = (colour >> shift) & 0xFF;
          // The sum is at most 1020, so the quotient fits its byte and never spills into the next
          // channel. White over a dot's red of 28 gives (28 + 765) / 4 = 198; white stays 255.
          mixed |= ((under + 3 * over) / 4) << shift;
        }
        row[x] = mixed;
      }
    }
  }

  // A square ring two pixels thick, radius pixels from its centre to its outer edge.
  void ring(PlanPixel at, int radius, std::uint32_t colour) {
    // right and bottom are exclusive, hence the + 1: radius 6 spans 13 pixels with the centre in
    // the middle.
    const int left = at.x - radius, top = at.y - radius, right = at.x + radius + 1, bottom = at.y + radius + 1;
    fill(left, top, right, top + 2, colour);
    fill(left, bottom - 2, right, bottom, colour);
    fill(left, top, left + 2, bottom, colour);
    fill(right - 2, top, right, bottom, colour);
  }

  void dots(const std::vector<PlanPixel>& at, int radius, std::uint32_t colour) {
    for (const PlanPixel& p : at) fill(p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1, colour);
  }

 private:
  int width_;
  int height_;
  std::uint32_t* pixels_;
  std::size_t stride_;
};

}  // namespace

void paint_plan(const PlanFrame& frame, std::uint32_t* pixels, std::size_t stride) {
  Canvas canvas(frame, pixels, stride);
  canvas.fill(0, 0, frame.width, frame.height, plan_colour::background);
  for (const int x : frame.grid_columns) canvas.fill(x, 0, x + 1, frame.height, plan_colour::grid);
  for (const int y : frame.grid_rows) canvas.fill(0, y, frame.width, y + 1, plan_colour::grid);
  // Clears the grid behind the names before the dots go down, so a dot touching a box is not cut.
  for (const PlanText& text : frame.name_labels) {
    canvas.fill(text.box.left, text.box.top, text.box.right(), text.box.bottom(), plan_colour::background);
  }
  canvas.dots(frame.dots, frame.dot_radius, plan_colour::dot);
  canvas.dots(frame.marked_dots, frame.marked_dot_radius, plan_colour::marked_dot);
  for (const PlanPixel& at : frame.chosen) canvas.ring(at, frame.chosen_ring_radius, plan_colour::chosen_ring);
  // The coordinates at the edges stay readable over dots, which still show through.
  for (const PlanText& text : frame.grid_labels) canvas.veil(text.box, plan_colour::background);
  const PlanScaleBar& bar = frame.scale_bar;
  if (bar.metres > 0) {
    canvas.fill(bar.left, bar.y, bar.right, bar.y + bar.thickness, plan_colour::scale_bar);
    // The ticks stop just above the bar: with y 100 and tick 6 they fill rows 94 to 99.
    canvas.fill(bar.left, bar.y - bar.tick, bar.left + bar.thickness, bar.y, plan_colour::scale_bar);
    canvas.fill(bar.right - bar.thickness, bar.y - bar.tick, bar.right, bar.y, plan_colour::scale_bar);
  }
}

}  // namespace korvani::ui
