/*
 * Turns a window's monitor, style and DPI into the inputs of ui::fit_window and returns what it
 * works out. fit_on_monitor builds a metrics object for the one call, and screen_of supplies the
 * work area, scale, font size and frame. Both draw on message_font, so the font size reported for
 * the screen and the face that captions are measured in come from the same system setting.
 */
#include "app/win32/window_fit.h"

#include <cstdlib>

#include "app/win32/dpi.h"
#include "app/win32/system_function.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

namespace {

UINT system_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A DPI of zero would reach message_font as a divisor, so design_dpi stands in for it.
  return dpi > 0 ? static_cast<UINT>(dpi) : design_dpi;
}

// Tahoma 8 pt, the message font of the systems before Vista, where the system says nothing.
LOGFONTW fallback_font(UINT dpi) {
  LOGFONTW font{};
  // 8 pt at 96 DPI is 8 × 96 / 72 = 10.67 pixels, hence 11.
  font.lfHeight = -scaled(11, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  wcscpy_s(font.lfFaceName, L"Tahoma");
  return font;
}

}  // namespace

LOGFONTW message_font(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Windows 10 1607 and later give the metrics of any DPI; before, those of the system DPI.
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  // Looked up once and kept; when it is null or the call fails, the older query below takes over.
  static const auto for_dpi = find_system_function<ForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
  if (for_dpi && for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return metrics.lfMessageFont;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return fallback_font(dpi);
  LOGFONTW font = metrics.lfMessageFont;
  // These metrics are for the system DPI: a height of -12 at 96 becomes -18 at 144. The sign
  // survives, so it still means character height.
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(system_dpi()));
  return font;
}

int message_font_pixels(UINT dpi) {
  const int height = std::abs(message_font(dpi).lfHeight);
  // lfHeight is usually negative, hence the abs; zero would mean a default height, not a usable
  // size.
  return height > 0 ? height : scaled(11, dpi);
}

HFONT make_interface_font(int pixels, UINT dpi) {
  LOGFONTW font = message_font(dpi);
  font.lfHeight = -pixels;  // the character's height, not the cell's
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

Win32CaptionMetrics::Win32CaptionMetrics(UINT dpi) : dpi_(dpi), dc_(CreateCompatibleDC(nullptr)) {}

Win32CaptionMetrics::~Win32CaptionMetrics() {
  // Each measure selects the old object back into dc_, so none of these fonts is still selected
  // when it is deleted.
  for (const auto& [pixels, font] : fonts_) DeleteObject(font);
  DeleteDC(dc_);
}

HFONT Win32CaptionMetrics::font(int pixels) const {
  auto found = fonts_.find(pixels);
  if (found == fonts_.end()) found = fonts_.emplace(pixels, make_interface_font(pixels, dpi_)).first;
  return found->second;
}

int Win32CaptionMetrics::text_width(std::string_view text, int font_pixels) const {
  const std::wstring wide = widen(text);
  const HGDIOBJ old = SelectObject(dc_, font(font_pixels));
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc_, old);
  return size.cx;
}

int Win32CaptionMetrics::line_height(int font_pixels) const {
  const HGDIOBJ old = SelectObject(dc_, font(font_pixels));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  SelectObject(dc_, old);
  return metrics.tmHeight;
}

ui::Screen screen_of(HWND window, DWORD style, UINT dpi) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
  // For an empty client area the window's size is just what the frame adds.
  const SIZE frame = window_size_for_client(SIZE{0, 0}, style, 0, dpi);
  return ui::Screen{static_cast<double>(dpi) / design_dpi, message_font_pixels(dpi),
                    ui::Rect{work.left, work.top, work.right - work.left, work.bottom - work.top},
                    ui::Size{frame.cx, frame.cy}};
}

ui::WindowFit fit_on_monitor(HWND window, const ui::WindowDesign& design, DWORD style, UINT dpi) {
  const Win32CaptionMetrics metrics(dpi);
  return ui::fit_window(design, screen_of(window, style, dpi), metrics);
}

}  // namespace korvani::win32
