/*
 * Offers the message to each non-null window as a dialog key, and dispatches it only if none takes
 * it.
 */
#include "app/win32/dialog_keys.h"

namespace korvani::win32 {

void dispatch_message(MSG& message, std::initializer_list<HWND> windows) {
  for (const HWND window : windows) {
    if (window && IsDialogMessageW(window, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace korvani::win32
