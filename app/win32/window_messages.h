#pragma once
// What both windows do with the messages of their controls: a button's click goes to the
// window layer, and a browse button opens its dialog.

#include <functional>
#include <string_view>

#include "app/win32/controls.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

// True when the message was one of these; result is then the window procedure's result.
bool handle_control_message(HWND window, Win32Controls& controls, UINT message, WPARAM wparam,
                            const std::function<void(std::string_view)>& click, LRESULT& result);

// A dialog's keys: Enter outside a button (WM_COMMAND IDOK) runs on_enter; Escape wherever the
// focus is (the message loop makes it IDCANCEL) and the close box run on_escape. True when the
// message was one of these; result is then 0.
bool handle_dialog_keys(UINT message, WPARAM wparam, const std::function<void()>& on_enter,
                        const std::function<void()>& on_escape, LRESULT& result);

}  // namespace korvani::win32
