#pragma once
// The clipboard, written as Unicode text.

#include <string_view>

#include "app/win32/win32.h"

namespace korvani::win32 {

// Replaces what the clipboard holds with text, on behalf of owner; false when the clipboard
// could not be opened or would not take it, and then nothing of it is left half done.
bool put_on_clipboard(HWND owner, std::wstring_view text);

}  // namespace korvani::win32
