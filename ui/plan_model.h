#pragma once
// The plan of the points: the normalised list as dots at equal scale, East to the right and
// North up, with a grid, a scale bar and the names where they fit. The model works out
// everything in the view's pixels, so a front end only paints what the frame lists (see
// plan_raster.h) and writes its texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/geometry.h"

namespace korvani::ui {

// The status line's hint: the wheel and the drag do what one expects; the key that fits is told.
inline constexpr std::string_view plan_hint = "Home или пробел: все точки";

// Colours as 0xRRGGBB.
namespace plan_colour {
inline constexpr std::uint32_t background = 0xFFFFFF;
inline constexpr std::uint32_t grid = 0xDCDCDC;
inline constexpr std::uint32_t grid_text = 0x606060;
inline constexpr std::uint32_t dot = 0x1C3F8C;
inline constexpr std::uint32_t marked_dot = 0xE00000;
inline constexpr std::uint32_t name_text = 0x202020;
inline constexpr std::uint32_t marked_name_text = 0xC00000;
inline constexpr std::uint32_t scale_bar = 0x000000;
inline constexpr std::uint32_t chosen_ring = 0xFF8C00;  // around the points of a chosen finding
}  // namespace plan_colour

struct PlanPixel {
  int x = 0;
  int y = 0;
  bool operator==(const PlanPixel&) const = default;
};

// A box of the plan in its pixels: the window layer's rectangle.
using PlanBox = Rect;

// A text on a filled box: the front end fills nothing (the raster did), it writes the text
// with its top-left corner at (x, y).
struct PlanText {
  PlanBox box;
  int x = 0;
  int y = 0;
  std::string text;  // UTF-8
  std::uint32_t colour = 0;
};

// A bar of metres drawn from left to right on row y, thickness rows high, with ticks rising
// tick pixels at its ends; none when metres is 0.
struct PlanScaleBar {
  int left = 0;
  int right = 0;
  int y = 0;
  int thickness = 2;
  int tick = 6;
  double metres = 0;
};

// What one view of the plan draws, in its pixels.
struct PlanFrame {
  int width = 0;
  int height = 0;
  int dot_radius = 1;         // a dot is a square of 2r+1 pixels
  int marked_dot_radius = 2;  // points with findings stand out
  std::vector<PlanPixel> dots;         // plain points, one per pixel that holds any
  std::vector<PlanPixel> marked_dots;  // a pixel holding a marked point shows it, whatever else is there
  std::vector<PlanPixel> chosen;       // points of the chosen finding in view, each ringed
  int chosen_ring_radius = 6;          // the ring's outer half-width; it is two pixels thick
  double grid_step = 0;                // metres between grid lines
  std::vector<int> grid_columns;       // x of the lines of equal East
  std::vector<int> grid_rows;          // y of the lines of equal North
  PlanScaleBar scale_bar;
  std::vector<PlanText> grid_labels;  // coordinates at the edges and the scale bar's length
  std::vector<PlanText> name_labels;
};

// What the front end's text looks like, and its pixels per design pixel (DPI / 96). The
// labels are sized from char_width, so it must be the widest advance of the font's letters.
struct PlanMetrics {
  int char_width = 7;
  int text_height = 13;
  double pixel_scale = 1;
};

struct PlanWorldPoint {
  double east = 0;
  double north = 0;
};

struct PlanViewPoint {
  double x = 0;
  double y = 0;
};

class PlanModel {
 public:
  // Takes a copy of the list, so the plan stays whole while the commands change the window's;
  // the view fits all points until the user zooms or pans.
  void set_points(const PointList& points, const Findings& findings);
  void set_view_size(int width, int height);
  void set_metrics(const PlanMetrics& metrics);

  // Pixels per metre, the same along both axes.
  double scale() const { return scale_; }
  PlanViewPoint to_view(PlanWorldPoint world) const;
  PlanWorldPoint to_world(PlanViewPoint view) const;

  // Shows every point with a margin.
  void fit_all();
  // Scales by factor (above 1 is closer) keeping the world point under (x, y) there.
  void zoom_at(double x, double y, double factor);
  // Moves the plan with the mouse by so many pixels.
  void pan_by(double dx, double dy);
  // Rings these points (indexes into the list) and centres the view on them; two or more fill
  // the view as far as the zoom allows. An empty set takes the rings away.
  void focus_on(std::span<const std::uint32_t> points);
  // Said first in the status line (a list that is not whole, say); empty for nothing.
  void set_note(std::string note) { note_ = std::move(note); }

  // The view as it stands, worked out again after any change.
  const PlanFrame& frame();
  // The point drawn nearest to (x, y), within a few pixels; none where no dot is that close.
  std::optional<std::size_t> point_at(int x, int y);

  const PointList& points() const { return points_; }
  bool marked(std::size_t point) const { return finding_kinds_[point] != 0; }
  const std::vector<std::uint32_t>& chosen_points() const { return chosen_points_; }

  // The status line: the note, the count and the extents.
  std::string summary_text() const;
  // One point: name, N, E, H, its line in the loaded file and what the checks found.
  std::string point_text(std::size_t point) const;

 private:
  void changed() { frame_valid_ = false; }
  double scale_to_show(PlanWorldPoint low, PlanWorldPoint high) const;
  double fit_scale() const;
  double finest_scale() const;
  double clamped_scale(double scale) const;
  void keep_in_bounds();
  void place_dots();
  void place_grid();
  void place_scale_bar();
  void place_names();
  void place_chosen();
  int pixels(double design_pixels) const;

  PointList points_;
  std::vector<double> east_, north_;  // side by side, so a frame reads no more than it needs
  std::vector<std::uint32_t> finding_kinds_;  // a bit per FindingKind for each point
  static_assert(finding_kind_count <= 32);
  std::vector<std::uint32_t> marked_points_;
  std::vector<std::uint32_t> chosen_points_;
  std::string note_;
  PlanWorldPoint low_, high_;  // the extents

  PlanMetrics metrics_;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
  PlanWorldPoint centre_;
  bool fitted_ = true;  // the view follows the window's size until the user zooms or pans

  bool frame_valid_ = false;
  PlanFrame frame_;
  std::vector<std::uint32_t> pixel_owner_;  // point + 1 drawn at each pixel, 0 for none
  std::vector<std::uint32_t> cells_;        // the label placement's occupancy grid
  int cell_columns_ = 0;
};

// The smallest and the largest length of 1, 2 or 5 times a power of ten at least or at most
// the given length, which is taken within 1e-300 to 1e307 (0, a denormal or infinity included).
double nice_length_at_least(double length);
double nice_length_at_most(double length);
// A scale bar's length as it is written under it: "50 см", "500 м", "2 км".
std::string scale_bar_text(double metres);
// The zoom factor of a mouse wheel turned by angle_delta (120 a notch, away from the user positive).
double wheel_zoom_factor(int angle_delta);

}  // namespace korvani::ui
