/*
 * Turns window events into changes of the plan model and mostly answers with what to paint again.
 * Handlers that may alter what lies under the mouse end in view_changed(), which looks up the
 * hovered point again and goes on to update_status(), where the new text and the fit of the hint
 * are compared with the last ones. Until set_metrics() is called, the hint counts as not fitting.
 */
#include "ui/plan_interaction.h"

#include <algorithm>
#include <cmath>

namespace korvani::ui {

int plan_label_pixels(double pixel_scale) {
  return std::max(1, static_cast<int>(std::lround(plan_label_design_pixels * pixel_scale)));
}

int PlanInteraction::status_padding() const {
  return static_cast<int>(std::lround(plan_status_padding * pixel_scale_));
}

// The answer of view_changed() is dropped here, so the caller has to repaint the plan and the
// status line itself.
void PlanInteraction::show_points(const PointList& points, const Findings& findings, std::string note) {
  model_.set_points(points, findings);
  model_.set_note(std::move(note));
  findings_.set_findings(findings);
  dragging_ = false;
  view_changed();
}

PlanRepaint PlanInteraction::set_metrics(const PlanTextMetrics& metrics, double pixel_scale) {
  // Only the address is kept, so metrics must outlive its use here, until another call replaces
  // it.
  metrics_ = &metrics;
  pixel_scale_ = pixel_scale;
  // Labels are sized from the widest advance of the letters they may hold.
  int widest = 1;
  for (const std::string_view letter : {"0", "W", "m", "Ж", "ш"}) widest = std::max(widest, metrics.label_width(letter));
  model_.set_metrics({widest, metrics.label_height(), pixel_scale});
  PlanRepaint repaint{.plan = true, .status = false};
  repaint |= view_changed();
  repaint.status = true;  // measured in another font
  return repaint;
}

PlanRepaint PlanInteraction::resize(int plan_width, int plan_height, int status_width) {
  model_.set_view_size(std::max(0, plan_width), std::max(0, plan_height));
  status_width_ = status_width;
  PlanRepaint repaint{.plan = true, .status = false};
  repaint |= view_changed();
  return repaint;
}

PlanRepaint PlanInteraction::wheel(int x, int y, int angle_delta) {
  model_.zoom_at(x, y, wheel_zoom_factor(angle_delta));
  mouse_ = PlanPixel{x, y};
  PlanRepaint repaint{.plan = true, .status = false};
  repaint |= view_changed();
  return repaint;
}

PlanRepaint PlanInteraction::press(int x, int y) {
  dragging_ = true;
  last_ = PlanPixel{x, y};
  return {.plan = false, .status = false};
}

PlanRepaint PlanInteraction::move(int x, int y) {
  PlanRepaint repaint;
  if (dragging_) {
    // Pans by the step since the last event: with x at 100, 103 and 108 the plan moves 3, then 5.
    model_.pan_by(x - last_.x, y - last_.y);
    last_ = PlanPixel{x, y};
    repaint.plan = true;
  }
  mouse_ = PlanPixel{x, y};
  repaint |= view_changed();
  return repaint;
}

PlanRepaint PlanInteraction::release() {
  dragging_ = false;
  return {};
}

PlanRepaint PlanInteraction::key(PlanKey key) {
  if (key == PlanKey::other) return {};
  model_.fit_all();
  PlanRepaint repaint{.plan = true, .status = false};
  repaint |= view_changed();
  return repaint;
}

PlanRepaint PlanInteraction::leave() {
  mouse_.reset();
  return view_changed();
}

PlanRepaint PlanInteraction::choose(std::size_t row) {
  findings_.choose(model_, row);
  PlanRepaint repaint{.plan = true, .status = false};
  repaint |= view_changed();
  return repaint;
}

PlanRepaint PlanInteraction::view_changed() {
  // point_at() brings the frame up to date first, so the answer fits the view as just changed.
  hovered_ = mouse_ ? model_.point_at(mouse_->x, mouse_->y) : std::nullopt;
  return update_status();
}

// The hint needs both texts and four paddings: at scale 1, texts of 200 and 150 pixels fit from a
// width of 390.
PlanRepaint PlanInteraction::update_status() {
  std::string text = hovered_ ? model_.point_text(*hovered_) : model_.summary_text();
  // What the status line says comes first; the hint stands beside it where there is room.
  const bool fits =
      metrics_ && metrics_->status_width(text) + metrics_->status_width(plan_hint) + 4 * status_padding() <= status_width_;
  PlanRepaint repaint;
  // Compared before the move below, while status_ still holds the text last told.
  repaint.status = text != status_ || fits != hint_fits_;
  status_ = std::move(text);
  hint_fits_ = fits;
  return repaint;
}

}  // namespace korvani::ui
