#include "ui/plan_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "pipeline/checks/finding_texts.h"
#include "pipeline/numbers/format_fixed.h"
#include "pipeline/text/utf8.h"

namespace korvani::ui {

namespace {

// Sizes in design pixels (96 DPI).
constexpr double fit_margin = 24;       // around all points when they are fitted
constexpr double grid_spacing = 72;     // between grid lines at least
constexpr double grid_label_gap = 16;   // between two coordinates under the plan at least
constexpr double text_padding = 2;      // left and right of a text on its box
constexpr double longest_scale_bar = 150;
constexpr double edge_gap = 10;         // between the scale bar and the view's edges
constexpr double hit_radius = 5;        // how near the mouse must be to a dot
constexpr int cell_size = 4;            // the label placement's grid, in the view's pixels
constexpr std::size_t few_dots = 2000;  // so few in view are drawn larger

constexpr double closest_scale = 1000;  // pixels per metre: a millimetre a pixel
constexpr double farthest_zoom_out = 20;  // times smaller than all points fitted
// Where the numbers give out, whatever the list. A pixel is never finer than 2^-40 of the largest
// coordinate, so dots and grid lines land to a small fraction of a pixel and a grid line's number
// of steps is a whole number a double holds exactly; and never coarser than 2^1000 metres, so a
// view, the grid's step and the scale bar stay finite. A list wider than that is shown around its
// middle.
constexpr double finest_part_of_largest = 0x1p-40;
constexpr double farthest_scale = 0x1p-1000;
constexpr double farthest_pan = 100;  // views beyond the points a drag may take the centre
// Nice lengths are looked for in this range, so that ten times one is still a double.
constexpr double shortest_length = 1e-300;
constexpr double longest_length = 1e307;

// What a cell of the occupancy grid holds: 0 for nothing, a dot's number + 1, or these.
constexpr std::uint32_t cell_label = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t cell_dots = cell_label - 1;  // more than one dot

std::string metres_text(double value, int decimals) { return format_fixed(value, 0, decimals); }

// Past the largest double there is nothing to show: a place beyond it is held at it.
double within_doubles(double value) {
  constexpr double largest = std::numeric_limits<double>::max();
  return std::clamp(value, -largest, largest);
}

// A place in pixels, rounded; one far beyond any view is held short of int's range.
int rounded_pixel(double value) { return static_cast<int>(std::lround(std::clamp(value, -0x1p30, 0x1p30))); }

// Grid steps under a metre need their decimals: 0.5 → 1, 0.05 → 2.
int decimals_of(double step) { return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9)); }

// The double nearest to 10^exponent, for exponents the lengths can have. Read from its decimal
// text, since pow is not exact everywhere (MinGW's misses by hundreds of units far from 1).
double power_of_ten(int exponent) {
  static const std::vector<double> powers = [] {
    std::vector<double> table;
    for (int e = -310; e <= 310; ++e) {
      const std::string text = "1e" + std::to_string(e);
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      table.push_back(value);
    }
    return table;
  }();
  return powers[static_cast<std::size_t>(std::clamp(exponent, -310, 310) + 310)];
}

double power_of_ten_at_most(double length) {
  int exponent = static_cast<int>(std::floor(std::log10(length)));
  // log10 may land a hair off for exact powers of ten.
  if (power_of_ten(exponent + 1) <= length * (1 + 1e-9)) ++exponent;
  if (power_of_ten(exponent) > length * (1 + 1e-9)) --exponent;
  return power_of_ten(exponent);
}

}  // namespace

double nice_length_at_least(double length) {
  length = std::clamp(length, shortest_length, longest_length);
  const double power = power_of_ten_at_most(length);
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= length * (1 - 1e-9)) return m * power;
  }
  return 10 * power;
}

double nice_length_at_most(double length) {
  length = std::clamp(length, shortest_length, longest_length);
  const double power = power_of_ten_at_most(length);
  for (const double m : {5.0, 2.0}) {
    if (m * power <= length * (1 + 1e-9)) return m * power;
  }
  return power;
}

std::string scale_bar_text(double metres) {
  const auto whole = [](double v) {
    std::string text = format_fixed(v, 0, 0);
    text.erase(0, text.find_first_not_of(' '));  // the exponent form keeps room for a sign
    return text;
  };
  if (metres >= 1000) return whole(metres / 1000) + " км";
  if (metres >= 1) return whole(metres) + " м";
  if (metres >= 0.01) return whole(metres * 100) + " см";
  return whole(metres * 1000) + " мм";
}

double wheel_zoom_factor(int angle_delta) { return std::pow(1.25, angle_delta / 120.0); }

void PlanModel::set_points(const PointList& points, const Findings& findings) {
  points_ = points;
  finding_kinds_.assign(points_.size(), 0);
  for (const Finding& finding : findings.items) {
    for (const std::uint32_t point : finding.points) {
      if (point < finding_kinds_.size()) finding_kinds_[point] |= std::uint32_t{1} << static_cast<int>(finding.kind);
    }
  }
  marked_points_.clear();
  chosen_points_.clear();
  for (std::size_t i = 0; i < finding_kinds_.size(); ++i) {
    if (finding_kinds_[i] != 0) marked_points_.push_back(static_cast<std::uint32_t>(i));
  }
  east_.resize(points_.size());
  north_.resize(points_.size());
  low_ = {};
  high_ = {};
  if (!points_.empty()) low_ = high_ = {points_[0].y, points_[0].x};
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const ListedPoint& p = points_[i];
    east_[i] = p.y;
    north_[i] = p.x;
    low_.east = std::min(low_.east, p.y);
    high_.east = std::max(high_.east, p.y);
    low_.north = std::min(low_.north, p.x);
    high_.north = std::max(high_.north, p.x);
  }
  fit_all();
}

void PlanModel::set_view_size(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (fitted_) fit_all();
  keep_in_bounds();
  changed();
}

void PlanModel::set_metrics(const PlanMetrics& metrics) {
  metrics_ = metrics;
  if (fitted_) fit_all();
  keep_in_bounds();
  changed();
}

int PlanModel::pixels(double design_pixels) const { return rounded_pixel(design_pixels * metrics_.pixel_scale); }

PlanViewPoint PlanModel::to_view(PlanWorldPoint world) const {
  return {width_ / 2.0 + (world.east - centre_.east) * scale_, height_ / 2.0 - (world.north - centre_.north) * scale_};
}

PlanWorldPoint PlanModel::to_world(PlanViewPoint view) const {
  return {within_doubles(centre_.east + (view.x - width_ / 2.0) / scale_),
          within_doubles(centre_.north - (view.y - height_ / 2.0) / scale_)};
}

double PlanModel::finest_scale() const {
  const double largest = std::max({std::fabs(low_.east), std::fabs(high_.east), std::fabs(low_.north), std::fabs(high_.north)});
  return std::min(closest_scale, 1 / (finest_part_of_largest * largest));
}

// The scale at which everything from low to high fits the view with the margin; infinite
// when low and high are one place.
double PlanModel::scale_to_show(PlanWorldPoint low, PlanWorldPoint high) const {
  const double margin = pixels(fit_margin) + metrics_.text_height;
  const double room_x = std::max(1.0, width_ - 2 * margin);
  const double room_y = std::max(1.0, height_ - 2 * margin);
  double scale = std::numeric_limits<double>::infinity();
  if (high.east > low.east) scale = room_x / (high.east - low.east);
  if (high.north > low.north) scale = std::min(scale, room_y / (high.north - low.north));
  return scale;
}

double PlanModel::fit_scale() const {
  if (points_.empty()) return 1;
  double scale = scale_to_show(low_, high_);
  if (std::isinf(scale)) {  // one place: ten metres around it
    const double margin = pixels(fit_margin) + metrics_.text_height;
    scale = std::min(std::max(1.0, width_ - 2 * margin), std::max(1.0, height_ - 2 * margin)) / 10;
  }
  return std::min(scale, finest_scale());
}

double PlanModel::clamped_scale(double scale) const {
  const double fit = fit_scale();
  return std::clamp(scale, std::max(fit / farthest_zoom_out, farthest_scale), finest_scale());
}

// Whatever the steps before, the scale and the centre stay where the numbers hold.
void PlanModel::keep_in_bounds() {
  scale_ = std::clamp(scale_, farthest_scale, finest_scale());
  const double reach = farthest_pan * std::max({width_, height_, 1}) / scale_;
  centre_.east = within_doubles(std::clamp(centre_.east, low_.east - reach, high_.east + reach));
  centre_.north = within_doubles(std::clamp(centre_.north, low_.north - reach, high_.north + reach));
}

void PlanModel::fit_all() {
  scale_ = fit_scale();
  // In halves: the sum of two large coordinates may be beyond the largest double.
  centre_ = {low_.east / 2 + high_.east / 2, low_.north / 2 + high_.north / 2};
  fitted_ = true;
  keep_in_bounds();
  changed();
}

void PlanModel::zoom_at(double x, double y, double factor) {
  // The cursor is on the view: a place off it is taken at the nearest edge.
  x = std::clamp(x, 0.0, static_cast<double>(width_));
  y = std::clamp(y, 0.0, static_cast<double>(height_));
  const PlanWorldPoint held = to_world({x, y});
  scale_ = clamped_scale(scale_ * factor);
  centre_ = {held.east - (x - width_ / 2.0) / scale_, held.north + (y - height_ / 2.0) / scale_};
  fitted_ = false;
  keep_in_bounds();
  changed();
}

void PlanModel::pan_by(double dx, double dy) {
  centre_.east -= dx / scale_;
  centre_.north += dy / scale_;
  fitted_ = false;
  keep_in_bounds();
  changed();
}

const PlanFrame& PlanModel::frame() {
  if (frame_valid_) return frame_;
  frame_valid_ = true;
  frame_.width = width_;
  frame_.height = height_;
  frame_.dots.clear();
  frame_.marked_dots.clear();
  frame_.chosen.clear();
  frame_.grid_step = 0;
  frame_.grid_columns.clear();
  frame_.grid_rows.clear();
  frame_.scale_bar = {};
  frame_.grid_labels.clear();
  frame_.name_labels.clear();
  pixel_owner_.clear();
  if (width_ <= 0 || height_ <= 0) return frame_;
  place_dots();
  const bool few = frame_.dots.size() + frame_.marked_dots.size() <= few_dots;
  frame_.dot_radius = std::max(1, pixels(few ? 2 : 1));
  frame_.marked_dot_radius = std::max(2, pixels(few ? 3 : 2));
  place_grid();
  place_scale_bar();
  place_names();
  place_chosen();
  return frame_;
}

// One pass over the points: each lands on a pixel, and only the first point of a pixel makes a
// dot. Marked points go first, so a red dot is never lost under a plain one.
void PlanModel::place_dots() {
  const std::size_t width = static_cast<std::size_t>(width_);
  pixel_owner_.assign(width * static_cast<std::size_t>(height_), 0);
  const double scale = scale_;
  const double origin_x = width_ / 2.0 - centre_.east * scale;
  const double origin_y = height_ / 2.0 + centre_.north * scale;
  const double right = width_;
  const double bottom = height_;
  const auto put = [&](std::size_t i, std::vector<PlanPixel>& dots) {
    const double x = origin_x + east_[i] * scale;
    const double y = origin_y - north_[i] * scale;
    if (!(x >= 0 && x < right && y >= 0 && y < bottom)) return;
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    std::uint32_t& owner = pixel_owner_[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)];
    if (owner != 0) return;
    owner = static_cast<std::uint32_t>(i + 1);
    dots.push_back({column, row});
  };
  for (const std::uint32_t i : marked_points_) put(i, frame_.marked_dots);
  const std::size_t count = points_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (finding_kinds_[i] == 0) put(i, frame_.dots);
  }
}

void PlanModel::place_grid() {
  const int text_height = metrics_.text_height;
  const int char_width = metrics_.char_width;
  const int padding = pixels(text_padding);
  const PlanWorldPoint top_left = to_world({0, 0});
  const PlanWorldPoint bottom_right = to_world({static_cast<double>(width_), static_cast<double>(height_)});

  // Lines far enough apart for the coordinates written under them, which grow with fewer decimals.
  double step = nice_length_at_least(pixels(grid_spacing) / scale_);
  for (int round = 0; round < 3; ++round) {
    const int decimals = decimals_of(step);
    const std::size_t widest = std::max(metres_text(top_left.east, decimals).size(),
                                        metres_text(bottom_right.east, decimals).size());
    const double needed = static_cast<double>(widest) * char_width + 2 * padding + pixels(grid_label_gap);
    if (step * scale_ >= needed) break;
    step = nice_length_at_least(needed / scale_);
  }
  frame_.grid_step = step;
  const int decimals = decimals_of(step);
  const auto label = [&](int left, int top, std::string text) {
    const int width = static_cast<int>(text.size()) * char_width + 2 * padding;
    return PlanText{{left, top, width, text_height}, left + padding, top, std::move(text), plan_colour::grid_text};
  };

  // The lines from low to high, whole steps apart, counted with an integer (a floating counter
  // stops moving past 2^53) and no more than their least spacing lets into so many pixels.
  const auto each_line = [&](double low, double high, int view_pixels, auto&& place) {
    const double first = std::ceil(low / step);
    if (!(std::fabs(first) < 0x1p53)) return;
    const std::int64_t most = view_pixels / std::max(1, pixels(grid_spacing)) + 2;
    std::int64_t k = static_cast<std::int64_t>(first);
    for (std::int64_t lines = 0; lines < most && static_cast<double>(k) * step <= high; ++lines, ++k) {
      place(static_cast<double>(k) * step);
    }
  };

  // East along the bottom edge, centred under their lines.
  const int east_labels_top = height_ - text_height - pixels(3);
  each_line(top_left.east, bottom_right.east, width_, [&](double east) {
    const int x = rounded_pixel(to_view({east, 0}).x);
    if (x < 0 || x >= width_) return;
    frame_.grid_columns.push_back(x);
    PlanText text = label(0, east_labels_top, metres_text(east, decimals));
    text.box.left = x - text.box.width / 2;
    text.x = text.box.left + padding;
    if (text.box.left >= 0 && text.box.right() <= width_ && east_labels_top >= 0) {
      frame_.grid_labels.push_back(std::move(text));
    }
  });
  // North at the left edge, just above their lines, clear of the East labels.
  each_line(bottom_right.north, top_left.north, height_, [&](double north) {
    const int y = rounded_pixel(to_view({0, north}).y);
    if (y < 0 || y >= height_) return;
    frame_.grid_rows.push_back(y);
    const int top = y - text_height - 1;
    PlanText text = label(pixels(3), top, metres_text(north, decimals));
    if (top >= 0 && top + text_height <= east_labels_top - pixels(2) && text.box.right() <= width_) {
      frame_.grid_labels.push_back(std::move(text));
    }
  });
}

void PlanModel::place_scale_bar() {
  const double metres = nice_length_at_most(pixels(longest_scale_bar) / scale_);
  const int length = rounded_pixel(metres * scale_);
  PlanScaleBar bar;
  bar.right = width_ - pixels(edge_gap);
  bar.left = bar.right - length;
  bar.y = height_ - 2 * metrics_.text_height - pixels(8);
  bar.thickness = std::max(2, pixels(2));
  bar.tick = pixels(6);
  bar.metres = metres;
  const std::string text = scale_bar_text(metres);
  const int padding = pixels(text_padding);
  const int text_width = static_cast<int>(utf8::code_points(text)) * metrics_.char_width + 2 * padding;
  PlanText label{{(bar.left + bar.right) / 2 - text_width / 2, bar.y - bar.tick - metrics_.text_height,
                  text_width, metrics_.text_height},
                 0, 0, text, plan_colour::scale_bar};
  label.x = label.box.left + padding;
  label.y = label.box.top;
  // A window too small for the bar and its length shows neither.
  if (bar.left < pixels(edge_gap) || label.box.left < 0 || label.box.right() > width_ || label.box.top < 0) return;
  frame_.scale_bar = bar;
  frame_.grid_labels.push_back(std::move(label));
}

// Names go beside their dots, greedily: marked points first, then in the order of the list.
// A coarse grid of cells remembers where dots and texts are; a name takes the first of four
// places whose cells hold nothing but its own dot, so no text covers another text or dot.
void PlanModel::place_names() {
  cell_columns_ = (width_ + cell_size - 1) / cell_size;
  const int cell_rows = (height_ + cell_size - 1) / cell_size;
  cells_.assign(static_cast<std::size_t>(cell_columns_) * static_cast<std::size_t>(cell_rows), 0);
  const auto for_cells = [&](const PlanBox& box, auto&& visit) {
    const int first_column = std::max(0, box.left / cell_size);
    const int last_column = std::min(cell_columns_ - 1, (box.right() - 1) / cell_size);
    const int first_row = std::max(0, box.top / cell_size);
    const int last_row = std::min(cell_rows - 1, (box.bottom() - 1) / cell_size);
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = first_column; column <= last_column; ++column) {
        if (!visit(cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cell_columns_) +
                          static_cast<std::size_t>(column)])) {
          return false;
        }
      }
    }
    return true;
  };
  const auto take = [&](const PlanBox& box) {
    for_cells(box, [](std::uint32_t& cell) {
      cell = cell_label;
      return true;
    });
  };

  for (const PlanText& text : frame_.grid_labels) take(text.box);
  if (frame_.scale_bar.metres > 0) {
    const PlanScaleBar& bar = frame_.scale_bar;
    take({bar.left, bar.y - bar.tick, bar.right - bar.left, bar.tick + bar.thickness});
  }

  const std::size_t marked_count = frame_.marked_dots.size();
  const auto dot = [&](std::size_t id) {
    return id < marked_count ? frame_.marked_dots[id] : frame_.dots[id - marked_count];
  };
  const std::size_t dot_count = marked_count + frame_.dots.size();
  for (std::size_t id = 0; id < dot_count; ++id) {
    const PlanPixel at = dot(id);
    const int r = id < marked_count ? frame_.marked_dot_radius : frame_.dot_radius;
    const auto mine = static_cast<std::uint32_t>(id + 1);
    for_cells({at.x - r, at.y - r, 2 * r + 1, 2 * r + 1}, [mine](std::uint32_t& cell) {
      if (cell == 0) {
        cell = mine;
      } else if (cell != mine && cell != cell_label) {
        cell = cell_dots;
      }
      return true;
    });
  }

  const int text_height = metrics_.text_height;
  const int padding = pixels(text_padding);
  const int gap = frame_.marked_dot_radius + pixels(2);
  const std::size_t width = static_cast<std::size_t>(width_);
  const auto free_for = [&](int x, int y, std::uint32_t mine) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::uint32_t cell = cells_[static_cast<std::size_t>(y / cell_size) * static_cast<std::size_t>(cell_columns_) +
                                      static_cast<std::size_t>(x / cell_size)];
    return cell == 0 || cell == mine;
  };
  for (std::size_t id = 0; id < dot_count; ++id) {
    const PlanPixel at = dot(id);
    const auto mine = static_cast<std::uint32_t>(id + 1);
    // Among many dots no name fits: the cells next to the dot on all four sides tell, before
    // the name is looked up.
    if (!free_for(at.x + gap, at.y, mine) && !free_for(at.x - gap, at.y, mine) && !free_for(at.x, at.y - gap, mine) &&
        !free_for(at.x, at.y + gap, mine)) {
      continue;
    }
    const std::size_t point = pixel_owner_[static_cast<std::size_t>(at.y) * width + static_cast<std::size_t>(at.x)] - 1;
    // The name as the list holds it has as many characters as the source's or more.
    const std::size_t characters = utf8::code_points(points_.name(point));
    // A name wider than the view never fits, and its width might not fit an int.
    if (characters == 0 || characters > static_cast<std::size_t>(width_ / std::max(1, metrics_.char_width))) continue;
    const int box_width = static_cast<int>(characters) * metrics_.char_width + 2 * padding;
    // gap pixels from the dot's pixel to the box's nearest pixel, whichever side.
    const PlanBox places[] = {
        {at.x + gap, at.y - text_height / 2, box_width, text_height},                  // right
        {at.x - gap - box_width + 1, at.y - text_height / 2, box_width, text_height},  // left
        {at.x - box_width / 2, at.y - gap - text_height + 1, box_width, text_height},  // above
        {at.x - box_width / 2, at.y + gap, box_width, text_height},                    // below
    };
    for (const PlanBox& box : places) {
      if (box.left < 0 || box.top < 0 || box.right() > width_ || box.bottom() > height_) continue;
      if (!for_cells(box, [mine](std::uint32_t& cell) { return cell == 0 || cell == mine; })) continue;
      take(box);
      frame_.name_labels.push_back({box, box.left + padding, box.top, points_.source_name(point),
                                    id < marked_count ? plan_colour::marked_name_text : plan_colour::name_text});
      break;
    }
  }
}

std::optional<std::size_t> PlanModel::point_at(int x, int y) {
  frame();
  if (pixel_owner_.empty()) return std::nullopt;
  const int radius = std::max(1, pixels(hit_radius));
  std::optional<std::size_t> nearest;
  int nearest_distance = radius * radius + 1;
  // In 64 bits: the mouse may be anywhere, even at the ends of int's range.
  const auto first = [radius](int at) { return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{at} - radius)); };
  const auto last = [radius](int at, int size) {
    return static_cast<int>(std::min<std::int64_t>(size - 1, std::int64_t{at} + radius));
  };
  for (int row = first(y); row <= last(y, height_); ++row) {
    for (int column = first(x); column <= last(x, width_); ++column) {
      const std::uint32_t owner =
          pixel_owner_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)];
      const int distance = (column - x) * (column - x) + (row - y) * (row - y);
      if (owner != 0 && distance < nearest_distance) {
        nearest_distance = distance;
        nearest = owner - 1;
      }
    }
  }
  return nearest;
}

void PlanModel::focus_on(std::span<const std::uint32_t> points) {
  chosen_points_.clear();
  for (const std::uint32_t i : points) {
    if (i < points_.size()) chosen_points_.push_back(i);
  }
  changed();
  if (chosen_points_.empty()) return;
  PlanWorldPoint low{east_[chosen_points_[0]], north_[chosen_points_[0]]}, high = low;
  for (const std::uint32_t i : chosen_points_) {
    low = {std::min(low.east, east_[i]), std::min(low.north, north_[i])};
    high = {std::max(high.east, east_[i]), std::max(high.north, north_[i])};
  }
  // Halves first: the sum of two huge coordinates would overflow.
  centre_ = {low.east / 2 + high.east / 2, low.north / 2 + high.north / 2};
  // A group fills the view, so its rings stand apart even inside a dense field; a single
  // point keeps the scale the user chose.
  if (const double scale = scale_to_show(low, high); !std::isinf(scale)) {
    scale_ = clamped_scale(std::min(scale, closest_scale));
  }
  fitted_ = false;
  keep_in_bounds();
}

// The rings of the chosen points that fall in the view; each point is tested on its own, as the
// dots are, so a huge coordinate never reaches an integer.
void PlanModel::place_chosen() {
  frame_.chosen.clear();
  frame_.chosen_ring_radius = frame_.marked_dot_radius + std::max(3, pixels(4));
  for (const std::uint32_t i : chosen_points_) {
    const PlanViewPoint at = to_view({east_[i], north_[i]});
    if (!(at.x >= 0 && at.x < width_ && at.y >= 0 && at.y < height_)) continue;
    frame_.chosen.push_back({static_cast<int>(at.x), static_cast<int>(at.y)});
  }
}

std::string PlanModel::summary_text() const {
  const std::string note = note_.empty() ? "" : note_ + " ";
  if (points_.empty()) return note + "Точек нет.";
  std::string text = note + "Точек: " + std::to_string(points_.size());
  if (!marked_points_.empty()) text += ", с замечаниями: " + std::to_string(marked_points_.size());
  return text + ". N: " + metres_text(low_.north, 3) + " – " + metres_text(high_.north, 3) +
         "; E: " + metres_text(low_.east, 3) + " – " + metres_text(high_.east, 3) + ".";
}

std::string PlanModel::point_text(std::size_t point) const {
  const ListedPoint& p = points_[point];
  std::string text = "«" + points_.source_name(point) + "»: N " + metres_text(p.x, 3) + ", E " +
                     metres_text(p.y, 3) + ", H " + metres_text(p.z, 3) + ", строка " + std::to_string(p.line);
  for (int kind = 0; kind < finding_kind_count; ++kind) {
    if (finding_kinds_[point] & (1u << kind)) text += "; " + std::string(finding_note(static_cast<FindingKind>(kind)));
  }
  return text;
}

}  // namespace korvani::ui
