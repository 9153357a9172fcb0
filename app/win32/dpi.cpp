/*
 * Asks Windows for the best DPI awareness it offers and answers questions about DPI and window
 * sizes. Functions that older systems lack are looked up by name at run time, and each has an
 * older call to fall back on.
 */
#include "app/win32/dpi.h"

#include "app/win32/system_function.h"

namespace korvani::win32 {

namespace {

// Declared here because older SDK headers lack them; the values are the documented ones.
using DpiContext = HANDLE;
const DpiContext per_monitor_aware_v2 = reinterpret_cast<DpiContext>(static_cast<INT_PTR>(-4));
constexpr int process_per_monitor_dpi_aware = 2;

}  // namespace

void become_dpi_aware() {
  // Windows 10 1703 and later.
  using SetContext = BOOL(WINAPI*)(DpiContext);
  if (auto set_context = find_system_function<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    // A function that is present can still refuse, so only success ends the search; a refusal goes
    // on to the next older call.
    if (set_context(per_monitor_aware_v2)) return;
  }
  // Windows 8.1 and later.
  using SetAwareness = HRESULT(WINAPI*)(int);
  if (auto set_awareness = find_system_function<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
    if (SUCCEEDED(set_awareness(process_per_monitor_dpi_aware))) return;
  }
  // Windows 7: the system DPI for every monitor.
  SetProcessDPIAware();
}

UINT dpi_of(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  // The lookup runs once, on the first call, and its result is kept even when it is null.
  static const auto for_window = find_system_function<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  if (for_window && window) {
    if (const UINT dpi = for_window(window); dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // When the device reports no usable value, 96 is taken, which leaves design pixels unscaled.
  return dpi > 0 ? static_cast<UINT>(dpi) : design_dpi;
}

SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, UINT dpi) {
  RECT r{0, 0, client.cx, client.cy};
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = find_system_function<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (!adjust_for_dpi || !adjust_for_dpi(&r, style, FALSE, ex_style, dpi)) AdjustWindowRectEx(&r, style, FALSE, ex_style);
  // The adjustment moves the left and top edges below zero. A client of 400 by 300 with borders of
  // 8 and a top of 31 becomes -8, -31, 408, 308, which is 416 by 339 outside.
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace korvani::win32
