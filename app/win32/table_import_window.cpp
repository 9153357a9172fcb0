/*
 * Runs a modal dialog that leaves its decisions to the TableImportBehaviour it is given. Button
 * clicks, combo box choices and dialog keys reach that object through on_message, and it answers
 * through set_choices and close_window. run pumps messages until close_window has set closed_;
 * converted_ then gives the result.
 */
#include "app/win32/table_import_window.h"

#include "app/win32/dialog_keys.h"
#include "app/win32/window_messages.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

TableImportWindow::TableImportWindow(HWND owner, ui::TableImportBehaviour& import)
    : TopWindow(ui::table_import_design(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, owner),
      ControlsSurface(handle(), ui::table_import_design(), style()),
      owner_(owner),
      import_(import) {
  // Enter converts: the button is the window's default.
  SendMessageW(controls().handle("ConvertButton"), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The base classes have already made the window and its controls, so start can use this surface
  // at once. Handling begins only afterwards, so on_message sees nothing before import_ has
  // started.
  import_.start(*this);
  start_handling();
}

void TableImportWindow::set_choices(std::string_view control, const std::vector<std::string>& options, int chosen) {
  const HWND box = controls().handle(control);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& option : options) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(option).c_str()));
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so filling a box does not come back as a choice; -1
  // leaves nothing selected.
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Sets flags only: the window still stands while the caller unwinds, and run leaves its loop once
// the dispatched message returns.
void TableImportWindow::close_window(bool converted) {
  converted_ = converted;
  closed_ = true;
}

bool TableImportWindow::run() {
  centre_over(owner_);
  if (owner_) EnableWindow(owner_, FALSE);
  ShowWindow(handle(), SW_SHOW);
  SetActiveWindow(handle());
  MSG message;
  // closed_ is never set back to false, so one object serves one run.
  while (!closed_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 an error; either way closed_ is still false, so run returns false.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
      break;
    }
    dispatch_message(message, {handle()});
  }
  // The owner takes input again before this window goes, so the activation returns to it.
  if (owner_) EnableWindow(owner_, TRUE);
  ShowWindow(handle(), SW_HIDE);
  if (owner_) SetActiveWindow(owner_);
  return closed_ && converted_;
}

bool TableImportWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (handle_control_message(handle(), controls(), message, wparam,
                             [this](std::string_view name) { import_.click(name); }, result)) {
    return true;
  }
  if (message == WM_COMMAND && HIWORD(wparam) == CBN_SELCHANGE) {
    bool browse = false;
    const std::string_view name = controls().control_of_command(LOWORD(wparam), browse);
    if (name.empty()) return false;
    const auto chosen = SendMessageW(reinterpret_cast<HWND>(lparam), CB_GETCURSEL, 0, 0);
    import_.choose(name, static_cast<int>(chosen));
    result = 0;
    return true;
  }
  // Enter converts; Escape and the close box cancel.
  return handle_dialog_keys(message, wparam, [this] { import_.click("ConvertButton"); },
                            [this] { import_.click("CancelButton"); }, result);
}

}  // namespace korvani::win32
