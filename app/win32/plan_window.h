#pragma once
// The plan of the points drawn with Win32: the window layer's plan interaction takes the mouse,
// the keys and the sizes and says what to show; this window measures its fonts, hands the
// messages over in the plan's pixels, paints the frame double-buffered through a DIB section
// with the status line under it, and sets the cursor as told. The findings stand in a list
// at the plan's right.

#include <string>

#include "app/win32/dpi.h"
#include "app/win32/finding_list.h"
#include "app/win32/top_window.h"
#include "app/win32/win32.h"
#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/plan_interaction.h"

namespace korvani::win32 {

// The label and status fonts at the window's DPI, and their measures for the plan interaction.
class Win32PlanFonts : public ui::PlanTextMetrics {
 public:
  Win32PlanFonts();
  ~Win32PlanFonts() override;
  Win32PlanFonts(const Win32PlanFonts&) = delete;
  Win32PlanFonts& operator=(const Win32PlanFonts&) = delete;

  // Makes the fonts anew for dpi; the old ones are deleted, so whatever used them takes the new.
  void make(UINT dpi);
  HFONT label() const { return label_; }
  HFONT text() const { return text_; }  // the status line's and the list's
  int text_height() const { return text_height_; }

  int label_width(std::string_view text) const override;
  int label_height() const override { return label_height_; }
  int status_width(std::string_view text) const override;

 private:
  HDC dc_;  // measures; holds no font between calls
  HFONT label_ = nullptr;
  HFONT text_ = nullptr;
  int label_height_ = 0;
  int text_height_ = 0;
};

class PlanWindow : public TopWindow {
 public:
  // owner: the main window, which the plan stays in front of and closes with.
  explicit PlanWindow(HWND owner);

  // Shows these points, all of them in view; the window keeps its own copy.
  // note, when not empty, goes first in the status line.
  void show_points(const PointList& points, const Findings& findings, const std::string& note = {});
  // Shows the window and brings it to the front; centred over its owner the first time.
  void show_in_front();

  ui::PlanInteraction& interaction() { return interaction_; }
  // What the status line says now, and whether the hint is painted beside it.
  const std::string& status_text() const { return interaction_.status_text(); }
  bool hint_shown() const { return interaction_.hint_fits(); }
  // The height of the status line; the plan and the list of findings fill the client area above it.
  int status_height() const { return status_height_; }
  const FindingListBox& finding_list() const { return finding_list_; }
  FindingListBox& finding_list() { return finding_list_; }

 protected:
  bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
  void on_dpi_changed(UINT dpi) override;

 private:
  void place_parts();
  void apply(ui::PlanRepaint repaint);
  void paint(HDC target);
  void paint_status(HDC dc, int width, int top);

  HWND owner_;
  ui::PlanInteraction interaction_;
  Win32PlanFonts fonts_;
  FindingListBox finding_list_;
  UINT dpi_ = design_dpi;
  int status_height_ = 0;
  bool placed_ = false;
  bool tracking_leave_ = false;
  bool list_had_focus_ = false;
};

}  // namespace korvani::win32
