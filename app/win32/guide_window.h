#pragma once
// The guide window drawn with native controls: the manual, four sample files and TEST.

#include <memory>

#include "app/win32/controls.h"
#include "ui/guide_window_behaviour.h"
#include "pipeline/host.h"
#include "app/win32/top_window.h"

namespace korvani::win32 {

class GuideWindow : public TopWindow, public Win32Surface<ui::GuideWindowSurface> {
 public:
  // owner: the main window, which the guide stays in front of. host answers the boxes; null
  // means the window's own boxes.
  explicit GuideWindow(HWND owner, Host* host = nullptr);

  // Shows the guide and brings it to the front; centred over its owner the first time.
  void show_in_front();
  const ui::GuideWindowBehaviour& behaviour() const { return behaviour_; }

  void hide_window() override { ShowWindow(handle(), SW_HIDE); }

 protected:
  bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
  void on_dpi_changed(UINT dpi) override { controls().apply_dpi(dpi); }

 private:
  HWND owner_;
  std::unique_ptr<Host> own_host_;
  ui::GuideWindowBehaviour behaviour_;
  bool placed_ = false;
};

}  // namespace korvani::win32
