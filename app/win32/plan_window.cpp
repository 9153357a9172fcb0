#include "app/win32/plan_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "ui/design.h"
#include "app/win32/dpi.h"
#include "ui/plan_raster.h"
#include "pipeline/windows_text.h"

namespace korvani::win32 {

namespace {

constexpr UINT dpi_changed = 0x02E0;  // WM_DPICHANGED, Windows 8.1 and later

COLORREF colour_ref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

SIZE text_size(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// A 32-bit top-down bitmap the plan is painted into, selected into a memory DC.
class Buffer {
 public:
  Buffer(HDC target, int width, int height) : dc_(CreateCompatibleDC(target)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Buffer() {
    if (bitmap_) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  bool ready() const { return bitmap_ && bits_; }
  HDC dc() const { return dc_; }
  std::uint32_t* pixels() const { return static_cast<std::uint32_t*>(bits_); }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

PlanWindow::PlanWindow(HWND owner)
    : TopWindow(ui::plan_window_design(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, owner),
      owner_(owner),
      finding_list_(handle(), findings_, model_, [this](std::size_t row) { choose(row); }) {
  apply_dpi(dpi_of(handle()));
  start_handling();
}

PlanWindow::~PlanWindow() {
  if (label_font_) DeleteObject(label_font_);
  if (text_font_) DeleteObject(text_font_);
}

void PlanWindow::show_points(const PointList& points, const Findings& findings, const std::string& note) {
  model_.set_points(points, findings);
  model_.set_note(note);
  findings_.set_findings(findings);
  finding_list_.show_findings();
  if (!finding_list_.shown() && GetFocus() == finding_list_.handle()) SetFocus(handle());  // keys not lost
  place_parts();
  set_status(model_.summary_text());
}

void PlanWindow::choose(std::size_t row) {
  findings_.choose(model_, row);
  InvalidateRect(handle(), nullptr, FALSE);
}

void PlanWindow::show_in_front() {
  if (!placed_) {
    placed_ = true;
    centre_over(owner_);
  }
  ShowWindow(handle(), SW_SHOW);
  SetActiveWindow(handle());
}

// Names and coordinates in a fixed-pitch font, so the model's widths are the drawn ones; the
// status line and the list in the interface font of the other windows.
void PlanWindow::apply_dpi(UINT dpi) {
  const HFONT old_label_font = label_font_;
  const HFONT old_text_font = text_font_;
  label_font_ = CreateFontW(-scaled(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN,
                            L"Lucida Console");
  text_font_ = CreateFontW(-scaled(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           L"Tahoma");
  HDC dc = GetDC(handle());
  HGDIOBJ old = SelectObject(dc, label_font_);
  TEXTMETRICW label{};
  GetTextMetricsW(dc, &label);
  int widest = 1;
  for (const wchar_t* c : {L"0", L"W", L"m", L"\u0416", L"\u0448"}) widest = std::max<int>(widest, text_size(dc, c).cx);
  SelectObject(dc, text_font_);
  TEXTMETRICW status{};
  GetTextMetricsW(dc, &status);
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
  status_height_ = status.tmHeight + scaled(8, dpi);
  model_.set_metrics({widest, label.tmHeight, static_cast<double>(dpi) / design_dpi});
  finding_list_.set_font(text_font_, dpi);
  if (old_label_font) DeleteObject(old_label_font);
  if (old_text_font) DeleteObject(old_text_font);  // the list has let it go
  place_parts();
}

// The plan on the left, the list of findings (when there are any) on the right, the status
// line under both.
void PlanWindow::place_parts() {
  RECT client{};
  GetClientRect(handle(), &client);
  const int height = std::max<int>(0, client.bottom - status_height_);
  const int list_width =
      finding_list_.shown() ? std::min<int>(client.right, scaled(ui::finding_list_width, dpi_of(handle()))) : 0;
  model_.set_view_size(client.right - list_width, height);
  if (list_width > 0) MoveWindow(finding_list_.handle(), client.right - list_width, 0, list_width, height, TRUE);
  InvalidateRect(handle(), nullptr, FALSE);
}

void PlanWindow::paint(HDC target) {
  RECT client{};
  GetClientRect(handle(), &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  Buffer buffer(target, client.right, client.bottom);
  if (!buffer.ready()) return;
  const ui::PlanFrame& frame = model_.frame();
  GdiFlush();  // the bits are written directly
  if (frame.width > 0 && frame.height > 0) {
    ui::paint_plan(frame, buffer.pixels(), static_cast<std::size_t>(client.right));
  }
  HDC dc = buffer.dc();
  SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ old = SelectObject(dc, label_font_);
  for (const auto* list : {&frame.grid_labels, &frame.name_labels}) {
    for (const ui::PlanText& text : *list) {
      SetTextColor(dc, colour_ref(text.colour));
      const std::wstring wide = widen(text.text);
      TextOutW(dc, text.x, text.y, wide.c_str(), static_cast<int>(wide.size()));
    }
  }
  paint_status(dc, client.right, client.bottom - status_height_);
  SelectObject(dc, old);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// The status line: what it says on the left; the keys and mouse on the right where there is room.
void PlanWindow::paint_status(HDC dc, int width, int top) {
  const RECT area{0, top, width, top + status_height_};
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const RECT rule{0, top, width, top + 1};
  FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));
  SelectObject(dc, text_font_);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const UINT dpi = dpi_of(handle());
  const int gap = scaled(6, dpi);
  const std::wstring text = widen(status_);
  const std::wstring hint = widen(ui::plan_hint);
  const SIZE text_extent = text_size(dc, text);
  const SIZE hint_extent = text_size(dc, hint);
  const int y = top + (status_height_ - text_extent.cy) / 2;
  RECT left{gap, y, width - gap, y + text_extent.cy};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &left, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (text_extent.cx + hint_extent.cx + 4 * gap <= width) {
    TextOutW(dc, width - gap - hint_extent.cx, y, hint.c_str(), static_cast<int>(hint.size()));
  }
}

void PlanWindow::set_status(std::string text) {
  if (text == status_) return;
  status_ = std::move(text);
  RECT client{};
  GetClientRect(handle(), &client);
  RECT line{0, client.bottom - status_height_, client.right, client.bottom};
  InvalidateRect(handle(), &line, FALSE);
}

void PlanWindow::hover(POINT at) {
  const std::optional<std::size_t> point = model_.point_at(at.x, at.y);
  set_status(point ? model_.point_text(*point) : model_.summary_text());
}

bool PlanWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  if (finding_list_.on_parent_message(message, wparam, lparam, result)) return true;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint_struct;
      HDC dc = BeginPaint(handle(), &paint_struct);
      paint(dc);
      EndPaint(handle(), &paint_struct);
      return true;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wparam));
      return true;
    case WM_ERASEBKGND:
      result = 1;  // painted whole in WM_PAINT, so zooming does not flicker
      return true;
    case WM_SIZE:
      place_parts();
      return true;
    case dpi_changed: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      apply_dpi(HIWORD(wparam));
      return true;
    }
    case WM_ACTIVATE:
      // The plan takes the keys, or the list when it had them as the window was left.
      if (LOWORD(wparam) == WA_INACTIVE) {
        list_had_focus_ = GetFocus() == finding_list_.handle();
      } else {
        SetFocus(list_had_focus_ && finding_list_.shown() ? finding_list_.handle() : handle());
      }
      return true;
    case WM_MOUSEWHEEL: {
      POINT at = point_of(lparam);  // on the screen
      RECT list{};
      if (finding_list_.shown() && GetWindowRect(finding_list_.handle(), &list) && PtInRect(&list, at)) {
        // Where the wheel goes to the focus, the list under the mouse scrolls rather than the plan.
        SendMessageW(finding_list_.handle(), message, wparam, lparam);
        return true;
      }
      ScreenToClient(handle(), &at);
      model_.zoom_at(at.x, at.y, ui::wheel_zoom_factor(GET_WHEEL_DELTA_WPARAM(wparam)));
      InvalidateRect(handle(), nullptr, FALSE);
      hover(at);
      return true;
    }
    case WM_LBUTTONDOWN:
      SetFocus(handle());
      SetCapture(handle());
      dragging_ = true;
      last_ = point_of(lparam);
      return true;
    case WM_MOUSEMOVE: {
      const POINT at = point_of(lparam);
      if (dragging_) {
        model_.pan_by(at.x - last_.x, at.y - last_.y);
        last_ = at;
        InvalidateRect(handle(), nullptr, FALSE);
      }
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      hover(at);
      return true;
    }
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      set_status(model_.summary_text());
      return true;
    case WM_LBUTTONUP:
      if (dragging_) ReleaseCapture();
      dragging_ = false;
      return true;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return true;
    case WM_KEYDOWN:
      if (wparam != VK_HOME && wparam != VK_SPACE) return false;
      model_.fit_all();
      InvalidateRect(handle(), nullptr, FALSE);
      return true;
    case WM_CLOSE:
      ShowWindow(handle(), SW_HIDE);  // kept for the next click, like the guide
      return true;
    default:
      return false;
  }
}

}  // namespace korvani::win32
