/*
 * Handles control and dialog messages on behalf of a window procedure. Both handlers return true
 * with result set when they took the message; otherwise they return false and leave result
 * untouched, so the caller can go on with it. Command ids are turned into control names through
 * Win32Controls before anything acts on them.
 */
#include "app/win32/window_messages.h"

#include "app/win32/browse_field.h"

namespace korvani::win32 {

namespace {

void browse(HWND window, Win32Controls& controls, std::string_view name) {
  const bool folder = controls.design().control(name).kind == ui::ControlKind::folder_field;
  const std::string current = controls.text(name);
  const std::string chosen = folder ? choose_folder(window, current) : choose_file(window, current);
  // An empty choice leaves the field's text as it was.
  if (!chosen.empty()) controls.set_text(name, chosen);
}

}  // namespace

bool handle_control_message(HWND window, Win32Controls& controls, UINT message, WPARAM wparam,
                            const std::function<void(std::string_view)>& click, LRESULT& result) {
  // Enter in a field: the dialog manager asks for the default button, the field's own.
  if (message == DM_GETDEFID) {
    const std::string_view button = ui::default_button_of(controls.design(), controls.focused_control());
    if (button.empty()) return false;
    // The reply carries the button's id in the low word and DC_HASDEFID in the high word.
    result = MAKELRESULT(controls.command_id(button), DC_HASDEFID);
    return true;
  }
  // While a field has the focus its button looks the default, as in a dialog.
  if (message == WM_COMMAND && (HIWORD(wparam) == EN_SETFOCUS || HIWORD(wparam) == EN_KILLFOCUS)) {
    const std::string_view field = controls.field_of_command(LOWORD(wparam));
    const std::string_view button = ui::default_button_of(controls.design(), field);
    if (button.empty()) return false;
    const DWORD style = HIWORD(wparam) == EN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // TRUE redraws the button at once, so its border follows the focus.
    SendMessageW(controls.handle(button), BM_SETSTYLE, style, TRUE);
    result = 0;
    return true;
  }
  // BN_CLICKED is 0, which menu commands also carry in the high word, so the name lookup decides
  // whether the id belongs to a control.
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    bool is_browse = false;
    const std::string_view name = controls.control_of_command(LOWORD(wparam), is_browse);
    if (name.empty()) return false;
    if (is_browse) {
      browse(window, controls, name);
    } else {
      click(name);
    }
    result = 0;
    return true;
  }
  return false;
}

bool handle_dialog_keys(UINT message, WPARAM wparam, const std::function<void()>& on_enter,
                        const std::function<void()>& on_escape, LRESULT& result) {
  // Only the id is compared; the notification code in the high word plays no part.
  if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
    on_enter();
  } else if ((message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE) {
    on_escape();
  } else {
    return false;
  }
  result = 0;
  return true;
}

}  // namespace korvani::win32
