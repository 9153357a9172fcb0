#include "app/win32/plan_window.h"

#include <windowsx.h>

#include <algorithm>

#include "app/win32/controls.h"
#include "app/win32/dpi.h"
#include "app/win32/window_fit.h"
#include "pipeline/files/windows_text.h"
#include "ui/design.h"
#include "ui/plan_raster.h"

namespace korvani::win32 {

namespace {

// COLORREF keeps red in the low byte, so 0x112233 becomes 0x332211.
COLORREF colour_ref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The signed macros matter: during a captured drag, or on a monitor left of the primary one,
// coordinates can be negative, and LOWORD would turn -5 into 65531.
POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// Puts the former font back before returning, so the DC never holds a font that make is about to
// delete.
SIZE text_size(HDC dc, HFONT font, const std::wstring& text) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size;
}

int line_height(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight;
}

ui::PlanKey plan_key(WPARAM key) {
  if (key == VK_HOME) return ui::PlanKey::home;
  if (key == VK_SPACE) return ui::PlanKey::space;
  return ui::PlanKey::other;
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
    // On failure bitmap_ stays null and ready() is false. On success the rows follow each other
    // without padding, since 32-bit pixels always fill whole DWORDs.
    bitmap_ = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Buffer() {
    if (bitmap_) {
      // A bitmap cannot be deleted while it is selected into a DC, so the former one goes back
      // first.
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

// A memory DC compatible with the screen, so text can be measured outside WM_PAINT. The fonts stay
// null until make is called.
Win32PlanFonts::Win32PlanFonts() : dc_(CreateCompatibleDC(nullptr)) {}

Win32PlanFonts::~Win32PlanFonts() {
  if (label_) DeleteObject(label_);
  if (text_) DeleteObject(text_);
  DeleteDC(dc_);
}

// The labels in the fixed-pitch face, so the model's widths are the drawn ones; the status
// line and the list in the interface font of the other windows.
void Win32PlanFonts::make(UINT dpi) {
  if (label_) DeleteObject(label_);
  if (text_) DeleteObject(text_);
  const LOGFONTW label = fixed_pitch_font(ui::plan_label_pixels(static_cast<double>(dpi) / design_dpi));
  label_ = CreateFontIndirectW(&label);
  text_ = make_interface_font(message_font_pixels(dpi), dpi);
  label_height_ = line_height(dc_, label_);
  text_height_ = line_height(dc_, text_);
}

int Win32PlanFonts::label_width(std::string_view text) const { return text_size(dc_, label_, widen(text)).cx; }

int Win32PlanFonts::status_width(std::string_view text) const { return text_size(dc_, text_, widen(text)).cx; }

// The base class has created the window by the time the list asks for handle(), and interaction_
// is declared before finding_list_, so both exist when the list receives them. A chosen row goes
// through apply like any other input.
PlanWindow::PlanWindow(HWND owner)
    : TopWindow(ui::plan_window_design(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, owner),
      owner_(owner),
      finding_list_(handle(), interaction_, [this](std::size_t row) { apply(interaction_.choose(row)); }) {
  // Called directly, since no message reaches this class yet. Fonts, status height and places must
  // stand before start_handling lets the first WM_SIZE or WM_PAINT through.
  on_dpi_changed(dpi_of(handle()));
  start_handling();
}

// The interaction takes the new points before the list, which was built on it, is refreshed. The
// list may appear or vanish as a result, which changes the plan's width, so the parts are placed
// again at the end.
void PlanWindow::show_points(const PointList& points, const Findings& findings, const std::string& note) {
  interaction_.show_points(points, findings, note);
  finding_list_.show_findings();
  if (!finding_list_.shown() && GetFocus() == finding_list_.handle()) SetFocus(handle());  // keys not lost
  place_parts();
}

void PlanWindow::show_in_front() {
  // Centred only once, so a place the user has moved the window to survives hiding and showing.
  if (!placed_) {
    placed_ = true;
    centre_over(owner_);
  }
  ShowWindow(handle(), SW_SHOW);
  SetActiveWindow(handle());
}

void PlanWindow::on_dpi_changed(UINT dpi) {
  dpi_ = dpi;
  fonts_.make(dpi);
  // The extra height is shared above and below the text by paint_status: with 8 extra pixels, a
  // 15-pixel font gives a 23-pixel line whose text starts 4 pixels down.
  status_height_ = fonts_.text_height() + scaled(8, dpi);
  // make has just deleted the font the list was using, so the list must get the new one here.
  finding_list_.set_font(fonts_.text(), dpi);
  apply(interaction_.set_metrics(fonts_, static_cast<double>(dpi) / design_dpi));
  place_parts();
}

// The plan on the left, the list of findings (when there are any) on the right, the status
// line under both.
void PlanWindow::place_parts() {
  RECT client{};
  GetClientRect(handle(), &client);
  const int height = std::max<int>(0, client.bottom - status_height_);
  const int list_width =
      finding_list_.shown() ? ui::finding_list_width_in(client.right, static_cast<double>(dpi_) / design_dpi) : 0;
  if (list_width > 0) {
    MoveWindow(finding_list_.handle(), client.right - list_width, 0, list_width, height, TRUE);
    // Each row is cut to the list's width: the whole list is drawn again, not only what the
    // new size uncovered, or rows show pieces of their text at the old width.
    InvalidateRect(finding_list_.handle(), nullptr, TRUE);
  }
  interaction_.resize(client.right - list_width, height, client.right);
  InvalidateRect(handle(), nullptr, FALSE);
}

// A plan repaint invalidates the whole client area, status line included, so the strip is
// invalidated by itself only when the plan is unchanged. With neither flag set nothing is
// repainted.
void PlanWindow::apply(ui::PlanRepaint repaint) {
  if (repaint.plan) {
    InvalidateRect(handle(), nullptr, FALSE);
  } else if (repaint.status) {
    RECT client{};
    GetClientRect(handle(), &client);
    const RECT line{0, client.bottom - status_height_, client.right, client.bottom};
    InvalidateRect(handle(), &line, FALSE);
  }
}

void PlanWindow::paint(HDC target) {
  RECT client{};
  GetClientRect(handle(), &client);
  // A minimised window has an empty client area, for which no bitmap can be made.
  if (client.right <= 0 || client.bottom <= 0) return;
  Buffer buffer(target, client.right, client.bottom);
  if (!buffer.ready()) return;
  const ui::PlanFrame& frame = interaction_.frame();
  GdiFlush();  // the bits are written directly
  if (frame.width > 0 && frame.height > 0) {
    // The last argument is the row length of the buffer, not of the frame: with the list shown, a
    // frame 700 pixels wide may lie in rows of 1000.
    ui::paint_plan(frame, buffer.pixels(), static_cast<std::size_t>(client.right));
  }
  HDC dc = buffer.dc();
  SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ old = SelectObject(dc, fonts_.label());
  // Grid labels go first, so name labels lie on top where the two meet.
  for (const auto* list : {&frame.grid_labels, &frame.name_labels}) {
    for (const ui::PlanText& text : *list) {
      SetTextColor(dc, colour_ref(text.colour));
      const std::wstring wide = widen(text.text);
      TextOutW(dc, text.x, text.y, wide.c_str(), static_cast<int>(wide.size()));
    }
  }
  paint_status(dc, client.right, client.bottom - status_height_);
  // paint_status leaves its own font selected, so this one call clears both fonts out of the DC
  // before the buffer is destroyed.
  SelectObject(dc, old);
  // The copy spans the full width, but in WM_PAINT the WS_CLIPCHILDREN style keeps it off the
  // list.
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// The status line: what it says on the left; the hint on the right where the layer finds room.
void PlanWindow::paint_status(HDC dc, int width, int top) {
  const RECT area{0, top, width, top + status_height_};
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const RECT rule{0, top, width, top + 1};
  FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));
  SelectObject(dc, fonts_.text());
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const int padding = interaction_.status_padding();
  const int y = top + (status_height_ - fonts_.text_height()) / 2;
  const std::wstring text = widen(interaction_.status_text());
  RECT left{padding, y, width - padding, y + fonts_.text_height()};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &left, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // Text and hint are drawn into the same rectangle from opposite ends, so this test is what keeps
  // them from overlapping.
  if (interaction_.hint_fits()) {
    const std::wstring hint = widen(ui::plan_hint);
    RECT right{padding, y, width - padding, y + fonts_.text_height()};
    DrawTextW(dc, hint.c_str(), static_cast<int>(hint.size()), &right, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
}

bool PlanWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  // The list sees each message first; the cases below get only what it declines.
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
    case WM_ACTIVATE:
      // The plan takes the keys, or the list when it had them as the window was left.
      if (LOWORD(wparam) == WA_INACTIVE) {
        list_had_focus_ = GetFocus() == finding_list_.handle();
      } else {
        SetFocus(list_had_focus_ && finding_list_.shown() ? finding_list_.handle() : handle());
      }
      // Reporting the message as handled keeps TopWindow::keep_focus from choosing a focus of its
      // own afterwards.
      return true;
    case WM_MOUSEWHEEL: {
      POINT at = point_of(lparam);  // on the screen
      RECT list{};
      if (finding_list_.shown() && GetWindowRect(finding_list_.handle(), &list) && PtInRect(&list, at)) {
        // Where the wheel goes to the focus, the list under the mouse scrolls rather than the plan.
        SendMessageW(finding_list_.handle(), message, wparam, lparam);
        return true;
      }
      // Wheel positions arrive in screen coordinates, unlike those of the other mouse messages.
      // They are converted only now because the list's rectangle above is in screen coordinates
      // too.
      ScreenToClient(handle(), &at);
      apply(interaction_.wheel(at.x, at.y, GET_WHEEL_DELTA_WPARAM(wparam)));
      return true;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(handle());
      // Capture keeps the moves and the button's release coming here when the mouse leaves the
      // window during a drag.
      SetCapture(handle());
      const POINT at = point_of(lparam);
      apply(interaction_.press(at.x, at.y));
      // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor is set here
      // directly.
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32646)));  // IDC_SIZEALL while the plan is carried
      return true;
    }
    case WM_MOUSEMOVE: {
      // A leave request serves only once, so it is made again on the first move after each
      // WM_MOUSELEAVE. If it fails, the flag stays false and the next move tries again.
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      const POINT at = point_of(lparam);
      apply(interaction_.move(at.x, at.y));
      return true;
    }
    case WM_SETCURSOR:
      if (LOWORD(lparam) != HTCLIENT || interaction_.cursor() != ui::PlanCursor::dragging) return false;
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32646)));
      result = TRUE;
      return true;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      apply(interaction_.leave());
      return true;
    case WM_LBUTTONUP:
      // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so release runs there and again
      // on the next line; it has to accept a call when no drag is left.
      if (interaction_.cursor() == ui::PlanCursor::dragging) ReleaseCapture();  // WM_CAPTURECHANGED ends the drag
      apply(interaction_.release());
      return true;
    // Also arrives when another window takes the capture, so a drag cannot outlast it.
    case WM_CAPTURECHANGED:
      apply(interaction_.release());
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
      return true;
    case WM_KEYDOWN: {
      const ui::PlanKey key = plan_key(wparam);
      if (key == ui::PlanKey::other) return false;
      apply(interaction_.key(key));
      return true;
    }
    case WM_CLOSE:
      // Returning true keeps DefWindowProcW from destroying the window.
      ShowWindow(handle(), SW_HIDE);  // kept for the next click, like the guide
      return true;
    default:
      return false;
  }
}

}  // namespace korvani::win32
