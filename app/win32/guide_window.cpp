#include "app/win32/guide_window.h"

#include "app/win32/own_host.h"
#include "app/win32/window_messages.h"

namespace korvani::win32 {

GuideWindow::GuideWindow(HWND owner, Host* host)
    : TopWindow(ui::guide_window_design(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, owner),
      ControlsSurface(handle(), ui::guide_window_design(), style()),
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

bool GuideWindow::on_message(UINT message, WPARAM wparam, LPARAM, LRESULT& result) {
  if (handle_control_message(handle(), controls(), message, wparam,
                             [this](std::string_view name) { behaviour_.click(name); }, result)) {
    return true;
  }
  // Enter presses the default button, OK; Escape and the close box hide the guide.
  return handle_dialog_keys(message, wparam, [this] { behaviour_.click("BitBtn1"); },
                            [this] { behaviour_.dismiss(); }, result);
}

}  // namespace korvani::win32
