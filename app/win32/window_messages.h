#pragma once
// What both windows do with the messages of their controls: a button's click goes to the
// window layer, and a browse button opens its dialog.

#include <functional>
#include <string_view>

#include "app/win32/controls.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

// True when the message was one of these; result is then the window procedure's result.
bool handle_control_message(HWND window, Win32Controls& controls, UINT message, WPARAM wparam, LPARAM lparam,
                            const std::function<void(std::string_view)>& click, LRESULT& result);

}  // namespace korvani::win32
