#pragma once
// What the plan window does with the mouse, the keys and its size, for both front ends: the
// wheel zooms at the cursor, dragging pans, Home or Space fits all points, the point under the
// mouse is told in the status line, and the hint beside it stands only where it fits. The
// front end hands over events in the plan's pixels and measures texts with its own fonts; it
// gets back what to paint: the frame, the status text, whether the hint shows, the cursor.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/design.h"
#include "ui/plan_findings.h"
#include "ui/plan_model.h"

namespace korvani::ui {

// The names and coordinates are written in the fixed-pitch face, so the widths the model
// reckons are the widths drawn; this many pixels high at 96 DPI, scaled with the pixels.
inline constexpr FontRole plan_label_font = FontRole::pane;
inline constexpr int plan_label_design_pixels = 12;
int plan_label_pixels(double pixel_scale);

// The status line: its texts stand this many design pixels in from its ends and at least
// twice that apart.
inline constexpr int plan_status_padding = 10;

// What the front end measures with its fonts at the current DPI, in its pixels.
class PlanTextMetrics {
 public:
  virtual ~PlanTextMetrics() = default;
  // The labels' font (plan_label_font at plan_label_pixels).
  virtual int label_width(std::string_view text) const = 0;
  virtual int label_height() const = 0;
  // The status line's font.
  virtual int status_width(std::string_view text) const = 0;
};

enum class PlanKey { home, space, other };
enum class PlanCursor { arrow, dragging };

// What an event changed, for the front end to paint again.
struct PlanRepaint {
  bool plan = false;    // the frame
  bool status = false;  // the status text or the hint
  PlanRepaint& operator|=(PlanRepaint other) {
    plan |= other.plan;
    status |= other.status;
    return *this;
  }
};

class PlanInteraction {
 public:
  // Shows these points, all in view, with the list of their findings; note, when not empty,
  // goes first in the status line.
  void show_points(const PointList& points, const Findings& findings, std::string note = {});

  // The front end's fonts (measured again after a DPI change) and its pixels per design pixel.
  PlanRepaint set_metrics(const PlanTextMetrics& metrics, double pixel_scale);
  // The plan's size and the status line's width, in pixels.
  PlanRepaint resize(int plan_width, int plan_height, int status_width);

  // At (x, y) in the plan's pixels; angle_delta 120 a notch, away from the user positive.
  PlanRepaint wheel(int x, int y, int angle_delta);
  // The left button: pressed starts a drag, moving drags the plan with it, release ends it.
  PlanRepaint press(int x, int y);
  PlanRepaint move(int x, int y);
  PlanRepaint release();
  PlanRepaint key(PlanKey key);
  // The mouse has left the plan.
  PlanRepaint leave();

  // Shows the finding's points on the plan, ringed.
  PlanRepaint choose(std::size_t row);
  std::size_t finding_count() const { return findings_.size(); }
  std::string finding_text(std::size_t row) const { return findings_.text(model_.points(), row); }
  std::string copied_text(std::span<const std::size_t> rows) const {
    return findings_.copied_text(model_.points(), rows);
  }

  const PlanFrame& frame() { return model_.frame(); }
  PlanModel& model() { return model_; }
  const PlanModel& model() const { return model_; }

  // The hovered point's text, else the note and the summary.
  const std::string& status_text() const { return status_; }
  std::optional<std::size_t> hovered() const { return hovered_; }
  bool hint_fits() const { return hint_fits_; }
  // The status line's padding in pixels: the text from its left, the hint to its right.
  int status_padding() const;
  PlanCursor cursor() const { return dragging_ ? PlanCursor::dragging : PlanCursor::arrow; }

 private:
  // The view changed under a still mouse: what it points at is told again.
  PlanRepaint view_changed();
  PlanRepaint update_status();

  PlanModel model_;
  PlanFindingList findings_;
  const PlanTextMetrics* metrics_ = nullptr;
  double pixel_scale_ = 1;
  int status_width_ = 0;
  std::optional<PlanPixel> mouse_;  // over the plan
  std::optional<std::size_t> hovered_;
  std::string status_;
  bool hint_fits_ = false;
  bool dragging_ = false;
  PlanPixel last_;
};

}  // namespace korvani::ui
