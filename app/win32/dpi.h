#pragma once
// The design's pixels are at 96 DPI; at any other DPI places, sizes and fonts are scaled.
// Functions newer than Windows 7 are looked up at run time, with a fallback.

#include "ui/geometry.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

inline constexpr UINT design_dpi = 96;

// Asks for per-monitor DPI awareness (version 2 where there is one), else system awareness.
void become_dpi_aware();

// The DPI of the monitor the window is on; the system's DPI where that cannot be asked.
UINT dpi_of(HWND window);

inline int scaled(int design_pixels, UINT dpi) { return MulDiv(design_pixels, static_cast<int>(dpi), design_dpi); }

inline RECT scaled(const ui::Rect& r, UINT dpi) {
  const int left = scaled(r.left, dpi);
  const int top = scaled(r.top, dpi);
  return RECT{left, top, left + scaled(r.width, dpi), top + scaled(r.height, dpi)};
}

// The outer size of a window with this client area (in pixels) at this DPI.
SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace korvani::win32
