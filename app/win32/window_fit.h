#pragma once
// The window layer's fit rule on Windows: the monitor a window is on (its work area, the DPI,
// the frame the window's style adds), the interface font the system gives (the message font of
// SPI_GETNONCLIENTMETRICS at that DPI), and its measures.

#include <map>
#include <string_view>

#include "ui/design.h"
#include "ui/window_fit.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

// The system's message font (Segoe UI 9 pt on Windows 7 and later) at dpi.
LOGFONTW message_font(UINT dpi);
// Its character height in pixels at dpi.
int message_font_pixels(UINT dpi);
// The interface font: the message font's face at a character height of pixels.
HFONT make_interface_font(int pixels, UINT dpi);

// Measures captions in the interface font; the fonts of each size are kept while it lives.
class Win32CaptionMetrics : public ui::CaptionMetrics {
 public:
  explicit Win32CaptionMetrics(UINT dpi);
  ~Win32CaptionMetrics() override;
  Win32CaptionMetrics(const Win32CaptionMetrics&) = delete;
  Win32CaptionMetrics& operator=(const Win32CaptionMetrics&) = delete;

  int text_width(std::string_view text, int font_pixels) const override;
  int line_height(int font_pixels) const override;

 private:
  HFONT font(int pixels) const;

  UINT dpi_;
  HDC dc_;
  mutable std::map<int, HFONT> fonts_;
};

// The monitor window is on, at dpi, for a window of this style: the work area, the DPI's
// scale, the system font's size and the frame.
ui::Screen screen_of(HWND window, DWORD style, UINT dpi);

// Where the window's controls go on its monitor at dpi.
ui::WindowFit fit_on_monitor(HWND window, const ui::WindowDesign& design, DWORD style, UINT dpi);

}  // namespace korvani::win32
