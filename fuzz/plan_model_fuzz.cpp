// The plan of the points under any list the number reader takes and any steps of the user: after
// each zoom, drag, fit, resize, change of font or hover the frame returns, every number in it is
// finite and every dot, grid line, label and the scale bar lies in the view
// (plan_frame_check.h); a fit shows every point of a list that is not wider than a view can be;
// the status texts are made.
//
// Input: a byte each for the view's width and height, the letters' width and height and the
// pixel scale; a byte for the number of points (up to 32), then for each a byte for its name and
// mark and its North and East; then steps, a byte for the kind and the bytes of its arguments,
// until the input ends. A coordinate is a byte that picks a value from a table of extremes (bit 6:
// moved by a few of its own units, the next byte telling how many) or, with its top bit set,
// the next 8 bytes as a double; NaN and infinity, which the reader never yields, fall back to
// the table. Missing bytes count as 0.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "tests/support/plan_frame_check.h"
#include "ui/plan_model.h"

namespace {

using korvani::fuzz::require;
using korvani::ui::PlanMetrics;
using korvani::ui::PlanModel;

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();
constexpr double least_normal = std::numeric_limits<double>::min();
// The seeds pick these by their places: keep the order.
constexpr std::array extremes = {
    0.0, -0.0, 1.0, -1.0, 0.001,
    593500.0, 2325500.03,                          // an ordinary list's
    4e15, -4e15, 0x1p53, 0x1p53 + 2, 1e17, -1e17,  // where a double's unit grows to a metre and past it
    1e36, -1e36,                                   // where the coordinates are written with an exponent
    1e300, -1e300, 1e308, -1e308, largest, -largest,
    least_normal, -least_normal, smallest, -smallest, 1e-300,
    1.7e308, 1.7e308 * (1 + 1e-10),  // their sum is beyond the largest double
};
constexpr std::array pixel_scales = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr std::size_t most_steps = 32;  // so that one input runs in milliseconds

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t bits(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{byte()} << (8 * i);
    return value;
  }
  int signed16() { return static_cast<std::int16_t>(bits(2)); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

double coordinate(Bytes& in) {
  const std::uint8_t pick = in.byte();
  if (pick & 0x80) {
    const double raw = std::bit_cast<double>(in.bits(8));
    if (std::isfinite(raw)) return raw;
  }
  const double value = extremes[pick % extremes.size()];
  if (!(pick & 0x40)) return value;
  const double moved = value + static_cast<std::int8_t>(in.byte()) * std::max(std::fabs(value) * 0x1p-44, 0.25);
  return std::isfinite(moved) ? moved : value;
}

// Sizes up to 191 pixels one by one, then up to 696 eight at a time: most views are small, as a
// frame's work grows with its pixels, so a run tries many lists and steps.
int view_size(std::uint8_t byte) { return byte < 192 ? byte : 192 + (byte - 192) * 8; }

PlanMetrics metrics_from(Bytes& in) {
  PlanMetrics metrics;
  metrics.char_width = 1 + in.byte() % 24;
  metrics.text_height = 1 + in.byte() % 40;
  metrics.pixel_scale = pixel_scales[in.byte() % pixel_scales.size()];
  return metrics;
}

void check_frame(PlanModel& model, const PlanMetrics& metrics) {
  const std::string fault = korvani::testing::plan_frame_fault(model, metrics);
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  require(fault.empty(), "every frame is finite and lies in its view");
}

// A list no wider than a view can be shows every point when fitted, given room beside the margin.
void check_fit(PlanModel& model, const PlanMetrics& metrics, int width, int height) {
  const korvani::PointList& points = model.points();
  if (points.empty()) return;
  const double margin = 2 * (std::lround(24 * metrics.pixel_scale) + metrics.text_height) + 2;
  if (width <= margin || height <= margin) return;
  double low_east = points[0].y, high_east = low_east, low_north = points[0].x, high_north = low_north;
  for (const korvani::ListedPoint& p : points.points()) {
    low_east = std::min(low_east, p.y);
    high_east = std::max(high_east, p.y);
    low_north = std::min(low_north, p.x);
    high_north = std::max(high_north, p.x);
  }
  if (high_east / 2 - low_east / 2 > 5e289 || high_north / 2 - low_north / 2 > 5e289) return;
  for (const korvani::ListedPoint& p : points.points()) {
    const korvani::ui::PlanViewPoint v = model.to_view({p.y, p.x});
    require(v.x >= -0.5 && v.x <= width + 0.5 && v.y >= -0.5 && v.y <= height + 0.5, "a fit shows every point");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  int width = view_size(in.byte());
  int height = view_size(in.byte());
  PlanMetrics metrics = metrics_from(in);

  korvani::PointList points;
  korvani::Findings findings;
  const std::size_t count = in.byte() % 33;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t kind = in.byte();
    // Appended, not "ПУНКТ" + a string: GCC 12 warns of an overlap that cannot happen (-Wrestrict).
    std::string name = (kind & 0x20) ? "ПУНКТ" : "p";
    name += std::to_string(i);
    if (kind & 0x40) name += std::string(40, 'W');
    if (kind & 0x80) name.clear();
    const double north = coordinate(in);
    const double east = coordinate(in);
    points.add(name, north, east, static_cast<double>(i), static_cast<std::uint32_t>(i + 2));
    if ((kind & 7) < 4) {
      findings.items.push_back({static_cast<korvani::FindingKind>(kind & 7), {static_cast<std::uint32_t>(i)}});
    }
  }

  PlanModel model;
  model.set_metrics(metrics);
  model.set_view_size(width, height);
  model.set_points(points, findings);
  check_fit(model, metrics, width, height);
  check_frame(model, metrics);
  require(!model.summary_text().empty(), "the status line is made");

  for (std::size_t step = 0; step < most_steps && !in.empty(); ++step) {
    const std::uint8_t kind = in.byte();
    // Places anywhere from half a view before it to half a view after it.
    const auto across = [&](int extent) { return in.byte() / 255.0 * 2 * extent - extent / 2.0; };
    switch (kind % 8) {
      case 0: {  // the wheel, by any angle
        const double x = across(width), y = across(height);
        const int angle = (kind & 0x80) ? static_cast<int>(in.bits(4)) : in.signed16();
        model.zoom_at(x, y, korvani::ui::wheel_zoom_factor(angle));
        break;
      }
      case 1: {  // notches one after the other, in or out
        const double x = across(width), y = across(height);
        const int notches = in.byte() % 64;
        for (int i = 0; i < notches; ++i) model.zoom_at(x, y, korvani::ui::wheel_zoom_factor(kind & 0x80 ? 120 : -120));
        break;
      }
      case 2: {  // a drag, of a few pixels up to more than any double holds in metres
        const double power = std::pow(10.0, in.byte() % 20);
        const double dx = in.signed16() * power;
        const double dy = in.signed16() * power;
        model.pan_by(dx, dy);
        break;
      }
      case 3:
        model.fit_all();
        check_fit(model, metrics, width, height);
        break;
      case 4:
        width = view_size(in.byte());
        height = view_size(in.byte());
        model.set_view_size(width, height);
        break;
      case 5:
        metrics = metrics_from(in);
        model.set_metrics(metrics);
        break;
      default: {  // the mouse, in the view or far off it
        const int x = (kind & 0x80) ? static_cast<int>(in.bits(4)) : in.signed16();
        const int y = (kind & 0x80) ? static_cast<int>(in.bits(4)) : in.signed16();
        const std::optional<std::size_t> found = model.point_at(x, y);
        if (found) {
          require(*found < model.points().size(), "the point under the mouse is one of the list");
          require(!model.point_text(*found).empty(), "the point's text is made");
        }
        break;
      }
    }
    check_frame(model, metrics);
  }
  return 0;
}
