#pragma once
// What every frame of the plan keeps, whatever the list and whatever was done to the view, for the
// plan's tests and its fuzz target: every number finite; the dots, the grid lines, the labels and
// the scale bar within the view; no more grid lines than their least spacing lets in, evenly
// spaced; the status line made. Free of GoogleTest, like utf8_check.h.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "ui/plan_model.h"

namespace korvani::testing {

// The first property the frame breaks, described; empty when it keeps them all. metrics: what the
// model was given, for the grid's least spacing.
inline std::string plan_frame_fault(ui::PlanModel& model, const ui::PlanMetrics& metrics) {
  const ui::PlanFrame& frame = model.frame();
  const int w = frame.width, h = frame.height;
  const auto box_text = [](const ui::PlanBox& b) {
    return " at (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.width) + " × " +
           std::to_string(b.height) + ")";
  };
  const auto in_view = [&](const ui::PlanBox& b) {
    return b.left >= 0 && b.top >= 0 && b.width >= 0 && b.height >= 0 && b.right() <= w && b.bottom() <= h;
  };

  if (!(std::isfinite(model.scale()) && model.scale() > 0)) return "the scale is " + std::to_string(model.scale());
  for (const ui::PlanViewPoint corner : {ui::PlanViewPoint{0, 0}, ui::PlanViewPoint{double(w), double(h)}}) {
    const ui::PlanWorldPoint world = model.to_world(corner);
    if (!std::isfinite(world.east) || !std::isfinite(world.north)) return "a corner of the view is not a finite place";
  }

  if (frame.dots.size() + frame.marked_dots.size() > model.points().size()) return "more dots than points";
  for (const auto* dots : {&frame.dots, &frame.marked_dots}) {
    for (const ui::PlanPixel& p : *dots) {
      if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h) {
        return "a dot off the view at " + std::to_string(p.x) + ", " + std::to_string(p.y);
      }
    }
  }
  if (frame.dot_radius < 1 || frame.marked_dot_radius < frame.dot_radius) return "the dots' sizes";

  if (w > 0 && h > 0 && !(std::isfinite(frame.grid_step) && frame.grid_step > 0)) {
    return "the grid step is " + std::to_string(frame.grid_step);
  }
  const long spacing = std::max(1L, std::lround(72 * metrics.pixel_scale));
  const double apart = frame.grid_step * model.scale();
  // Each line's pixel is rounded, so two may be a pixel nearer or further; the doubles of huge
  // coordinates may add a few ten-thousandths of a pixel on top.
  const double slack = 1.001;
  for (const auto& [lines, size] : {std::pair{&frame.grid_columns, w}, std::pair{&frame.grid_rows, h}}) {
    if (static_cast<long>(lines->size()) > size / spacing + 2) {
      return std::to_string(lines->size()) + " grid lines across " + std::to_string(size) + " pixels";
    }
    // Wherever the view is, the lines are there, even where half the view lies past the largest double.
    if (w > 0 && h > 0 && size > 2 * apart + 2 && lines->empty()) {
      return "no grid line across " + std::to_string(size) + " pixels, " + std::to_string(apart) + " apart";
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
      if ((*lines)[i] < 0 || (*lines)[i] >= size) return "a grid line off the view at " + std::to_string((*lines)[i]);
      if (i > 0 && std::abs(std::abs((*lines)[i] - (*lines)[i - 1]) - apart) > slack) {
        return "grid lines " + std::to_string(std::abs((*lines)[i] - (*lines)[i - 1])) + " pixels apart, not " +
               std::to_string(apart);
      }
    }
  }

  if (frame.grid_labels.size() > frame.grid_columns.size() + frame.grid_rows.size() + 1) return "more labels than lines";
  if (frame.name_labels.size() > frame.dots.size() + frame.marked_dots.size()) return "more names than dots";
  for (const auto* labels : {&frame.grid_labels, &frame.name_labels}) {
    for (const ui::PlanText& t : *labels) {
      if (t.text.empty()) return "an empty label";
      if (!in_view(t.box)) return "the label " + t.text + box_text(t.box) + " is not in the view";
      if (t.x < t.box.left || t.x >= t.box.right() || t.y != t.box.top) return "the label " + t.text + " off its box";
    }
  }

  const ui::PlanScaleBar& bar = frame.scale_bar;
  if (bar.metres != 0) {
    if (!(std::isfinite(bar.metres) && bar.metres > 0)) return "the scale bar's length is " + std::to_string(bar.metres);
    const ui::PlanBox drawn{bar.left, bar.y - bar.tick, bar.right - bar.left, bar.tick + bar.thickness};
    if (!in_view(drawn)) return "the scale bar" + box_text(drawn) + " is not in the view";
    if (std::abs(bar.right - bar.left - bar.metres * model.scale()) > 1) return "the scale bar is not its length";
  }

  if (model.summary_text().empty()) return "no summary";
  return {};
}

}  // namespace korvani::testing
