/*
 * Creates a top-level window, routes its messages to the derived class and keeps its size, focus
 * and place right as it is activated or changes DPI. The window starts on DefWindowProcW; the
 * constructor then ties it to its object and switches it to procedure. on_message is reached only
 * after the derived constructor calls start_handling. A DPI change goes through follow_dpi, which
 * refits the window and then calls on_dpi_changed.
 */
#include "app/win32/top_window.h"

#include <algorithm>

#include "app/win32/dpi.h"
#include "app/win32/panes.h"
#include "app/win32/window_fit.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

namespace {

constexpr wchar_t window_class[] = L"KorvaniWindow";
constexpr UINT dpi_changed = 0x02E0;  // WM_DPICHANGED, Windows 8.1 and later

}  // namespace

void register_window_classes(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.lpfnWndProc = DefWindowProcW;  // each window puts its own procedure in place
  window.hInstance = instance;
  window.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
  window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window.lpszClassName = window_class;
  RegisterClassExW(&window);
  // Panes share the once-only flag above, so their class exists as soon as the first TopWindow is
  // constructed.
  register_pane_class(instance);
}

// Keeps a reference to design, which must therefore outlive the window.
TopWindow::TopWindow(const ui::WindowDesign& design, DWORD style, HWND owner) : design_(design), style_(style) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  register_window_classes(instance);
  window_ = CreateWindowExW(0, window_class, widen(design.caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  // The object is stored before the procedure is switched, so procedure finds it from its first
  // message on.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TopWindow::procedure));
  // Resizing sends messages while the derived part is not yet constructed; handling_ is still
  // false, which keeps them from the pure virtual on_message.
  fit_client_area(dpi_of(window_));
}

TopWindow::~TopWindow() {
  if (window_) {
    // The derived part is already gone here. With the pointer cleared, the messages DestroyWindow
    // sends fall through to DefWindowProcW instead of calling on_message.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK TopWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<TopWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  // Taken before on_message, so derived classes learn of a new DPI through on_dpi_changed alone.
  // The high word of wparam is the DPI, and lparam points to the suggested outer rectangle.
  if (self && self->handling_ && message == dpi_changed) {
    self->follow_dpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
    return 0;
  }
  // Does not wait for handling_, so the minimum also holds while the constructor sizes the window.
  if (self && message == WM_GETMINMAXINFO && self->design_.resizable) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
    const SIZE minimum = self->minimum_size();
    limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, minimum.cx);
    limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, minimum.cy);
    return 0;
  }
  if (self && self->handling_ && self->on_message(message, wparam, lparam, result)) return result;
  // Reached only when on_message left the activation unhandled; a class that places the focus
  // itself returns true there. Returning 0 keeps DefWindowProcW from giving the focus to the
  // window itself.
  if (self && message == WM_ACTIVATE) {
    self->keep_focus(wparam);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void TopWindow::keep_focus(WPARAM activation) {
  if (LOWORD(activation) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Focus on the window itself or outside it is not recorded, so the last remembered control
    // stays.
    if (focus && IsChild(window_, focus)) focus_ = focus;
    return;
  }
  // The remembered control may since have been destroyed, disabled or hidden; the search then
  // starts from the first tab stop.
  HWND target = focus_ && IsWindow(focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_)
                    ? focus_
                    : GetNextDlgTabItem(window_, nullptr, FALSE);
  if (target) SetFocus(target);
}

void TopWindow::fit_client_area(UINT dpi) {
  const ui::WindowFit fit = fit_on_monitor(window_, design_, style_, dpi);
  minimum_client_ = SIZE{fit.minimum_client.width, fit.minimum_client.height};
  const SIZE size = window_size_for_client(SIZE{fit.client.width, fit.client.height}, style_, 0, dpi);
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TopWindow::frame() const {
  RECT outer{}, client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  // A client rectangle starts at 0,0, so its right and bottom are its size: 816 by 639 outside
  // with 800 by 600 inside gives 16 by 39.
  return SIZE{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

SIZE TopWindow::minimum_size() const {
  const SIZE around = frame();
  return SIZE{minimum_client_.cx + around.cx, minimum_client_.cy + around.cy};
}

void TopWindow::follow_dpi(UINT dpi, const RECT& suggested) {
  // The system suggests the place and size that keep the window as it looked; the size is
  // the fit's to the new monitor (a window that can be resized keeps the suggested one where
  // it is no smaller than its content and no larger than the work area).
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The move above comes first, so the monitor looked up from the window below is the one it is
  // going to.
  const ui::WindowFit fit = fit_on_monitor(window_, design_, style_, dpi);
  minimum_client_ = SIZE{fit.minimum_client.width, fit.minimum_client.height};
  // The frame as it is drawn now, which the system has already scaled for the new DPI.
  const SIZE around = frame();
  // Reads minimum_client_, so it has to follow the update above or it would give the minimum of
  // the old DPI.
  const SIZE minimum = minimum_size();
  SIZE size{fit.client.width + around.cx, fit.client.height + around.cy};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  if (design_.resizable) {
    // The outer max lets the minimum win. With a minimum of 600 and a work area 1920 wide, a
    // suggested 2000 becomes 1920 and 500 becomes 600; on a work area of 500 the width would still
    // be 600.
    size.cx = std::max(minimum.cx, std::min<LONG>(suggested.right - suggested.left, work.right - work.left));
    size.cy = std::max(minimum.cy, std::min<LONG>(suggested.bottom - suggested.top, work.bottom - work.top));
  }
  const ui::Rect work_area{work.left, work.top, work.right - work.left, work.bottom - work.top};
  const ui::Rect placed = ui::keep_inside(ui::Rect{suggested.left, suggested.top, size.cx, size.cy}, work_area);
  SetWindowPos(window_, nullptr, placed.left, placed.top, placed.width, placed.height, SWP_NOZORDER | SWP_NOACTIVATE);
  // Comes last, so fonts and places are worked out at the final size. A WM_SIZE from the call
  // above reaches on_message earlier, while the derived class still holds its old DPI.
  on_dpi_changed(dpi);
}

void TopWindow::centre_over(HWND other) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(other ? other : window_, MONITOR_DEFAULTTONEAREST), &monitor);
  // Stays the area to centre in when other is null.
  RECT area = monitor.rcWork;
  if (other) GetWindowRect(other, &area);
  RECT own{};
  // Uses the size the window has now, so any refitting belongs before this call.
  GetWindowRect(window_, &own);
  const auto rect = [](const RECT& r) { return ui::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
  const ui::Rect placed = ui::place_on_screen(ui::Size{own.right - own.left, own.bottom - own.top}, rect(area),
                                              rect(monitor.rcWork));
  SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace korvani::win32
