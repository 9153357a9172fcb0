#pragma once
// The plan of the points drawn with Win32: the window layer's plan model works out the dots,
// grid, scale bar and names; this window paints them double-buffered through a DIB section,
// turns the mouse and keys into the model's zoom, drag and fit, and paints a status line
// with the count and extents, or the point under the mouse. The findings stand in a list at
// the plan's right; choosing one shows its points on the plan.

#include <string>

#include "app/win32/finding_list.h"
#include "pipeline/findings.h"
#include "ui/plan_findings.h"
#include "ui/plan_model.h"
#include "pipeline/point_list.h"
#include "app/win32/top_window.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

class PlanWindow : public TopWindow {
 public:
  // owner: the main window, which the plan stays in front of and closes with.
  explicit PlanWindow(HWND owner);
  ~PlanWindow() override;

  // Shows these points, all of them in view; the window keeps its own copy.
  // note, when not empty, goes first in the status line.
  void show_points(const PointList& points, const Findings& findings, const std::string& note = {});
  // Shows the window and brings it to the front; centred over its owner the first time.
  void show_in_front();

  const ui::PlanModel& model() const { return model_; }
  ui::PlanModel& model() { return model_; }
  // What the status line says now.
  const std::string& status_text() const { return status_; }
  // The height of the status line; the plan and the list of findings fill the client area above it.
  int status_height() const { return status_height_; }
  const FindingListBox& finding_list() const { return finding_list_; }
  FindingListBox& finding_list() { return finding_list_; }

 protected:
  bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

 private:
  void apply_dpi(UINT dpi);
  void place_parts();
  void choose(std::size_t row);
  void paint(HDC target);
  void paint_status(HDC dc, int width, int top);
  void hover(POINT at);
  void set_status(std::string text);

  HWND owner_;
  ui::PlanModel model_;
  ui::PlanFindingList findings_;
  FindingListBox finding_list_;
  HFONT label_font_ = nullptr;
  HFONT text_font_ = nullptr;  // the status line's and the list's
  int status_height_ = 0;
  std::string status_;
  bool placed_ = false;
  bool dragging_ = false;
  bool tracking_leave_ = false;
  bool list_had_focus_ = false;
  POINT last_{};
};

}  // namespace korvani::win32
