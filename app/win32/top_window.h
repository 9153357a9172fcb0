#pragma once
// A top-level window of the program: its class, its window procedure, placing it for the
// design's client size at its DPI, and following the DPI when it moves between monitors.

#include <functional>

#include "ui/design.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

class TopWindow {
 public:
  TopWindow(const ui::WindowDesign& design, DWORD style, HWND owner);
  virtual ~TopWindow();
  TopWindow(const TopWindow&) = delete;
  TopWindow& operator=(const TopWindow&) = delete;

  HWND handle() const { return window_; }
  DWORD style() const { return style_; }

 protected:
  // The window's own handling; whatever it does not handle goes to DefWindowProc.
  // Messages that arrive while the window is being made go to DefWindowProc only.
  virtual bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) = 0;
  // The window has moved to a monitor of another DPI and has been given the size the system
  // suggests; the fonts and places follow.
  virtual void on_dpi_changed(UINT /*dpi*/) {}
  // Resizes the window so its client area is the design's size at dpi, scaled to fit its
  // monitor's work area, and keeps the smallest size its content takes.
  void fit_client_area(UINT dpi);
  // Centred over other (null: on its monitor's work area), inside that work area.
  void centre_over(HWND other);
  void start_handling() { handling_ = true; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  // Keeps the keyboard focus with the window: the control that had it when the window was
  // left gets it back, and at first the first control of the tab sequence has it.
  void keep_focus(WPARAM activation);
  // Moves to the place the system suggests for the new DPI, at the size of the fit there.
  void follow_dpi(UINT dpi, const RECT& suggested);
  SIZE frame() const;         // what the frame adds to the client area, as it is drawn now
  SIZE minimum_size() const;  // the smallest outer size at the current DPI

  const ui::WindowDesign& design_;
  DWORD style_;
  HWND window_ = nullptr;
  HWND focus_ = nullptr;
  SIZE minimum_client_{0, 0};  // a resizable window's: below it the content is cut
  bool handling_ = false;
};

// Registers the window classes of this front end once per process.
void register_window_classes(HINSTANCE instance);

}  // namespace korvani::win32
