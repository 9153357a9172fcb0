#pragma once
// The program's windows take their keys as dialogs do: Tab and the arrows move the focus,
// Enter presses the default button (WM_COMMAND IDOK), Escape cancels (WM_COMMAND IDCANCEL),
// whichever control has the focus. The message loop hands every message through here.

#include <initializer_list>

#include "app/win32/win32.h"

namespace korvani::win32 {

// A dialog key goes to the first of windows it was typed in; anything else is dispatched.
void dispatch_message(MSG& message, std::initializer_list<HWND> windows);

}  // namespace korvani::win32
