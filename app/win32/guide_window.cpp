#include "app/win32/guide_window.h"

#include "app/win32/own_host.h"
#include "app/win32/window_messages.h"

namespace korvani::win32 {

GuideWindow::GuideWindow(HWND owner, Host* host)
    : TopWindow(ui::guide_window_design(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, owner),
      ControlsSurface(handle(), ui::guide_window_design()),
      owner_(owner),
      behaviour_(*this, given_or_own_host(host, own_host_, handle())) {
  behaviour_.start();
  start_handling();
}

void GuideWindow::show_in_front() {
  if (!placed_) {
    placed_ = true;
    centre_over(owner_);
  }
  ShowWindow(handle(), SW_SHOW);
  // Already shown: bring it in front of the main window, which has just been clicked.
  SetActiveWindow(handle());
}

bool GuideWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (handle_control_message(handle(), controls(), message, wparam, lparam,
                             [this](std::string_view name) { behaviour_.click(name); }, result)) {
    return true;
  }
  // Enter outside a button presses the default button, OK.
  if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
    behaviour_.click("BitBtn1");
    result = 0;
    return true;
  }
  // Escape, wherever the focus is (the message loop makes it IDCANCEL), and the close box.
  if ((message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE) {
    behaviour_.dismiss();
    result = 0;
    return true;
  }
  return false;
}

}  // namespace korvani::win32
