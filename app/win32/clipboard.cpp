#include "app/win32/clipboard.h"

#include <algorithm>

namespace korvani::win32 {

namespace {

// The text with its terminating zero in movable global memory, as SetClipboardData wants it.
HGLOBAL global_copy(std::wstring_view text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!memory) return nullptr;
  auto* target = static_cast<wchar_t*>(GlobalLock(memory));
  if (!target) {
    GlobalFree(memory);
    return nullptr;
  }
  std::copy(text.begin(), text.end(), target);
  target[text.size()] = L'\0';
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

bool put_on_clipboard(HWND owner, std::wstring_view text) {
  HGLOBAL memory = global_copy(text);
  if (!memory) return false;
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  // Once SetClipboardData has taken the memory, the clipboard owns it.
  const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
  if (!put) GlobalFree(memory);
  const bool closed = CloseClipboard() != FALSE;
  return put && closed;
}

}  // namespace korvani::win32
