#include "app/win32/top_window.h"

#include "app/win32/dpi.h"
#include "app/win32/panes.h"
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
  register_pane_class(instance);
}

TopWindow::TopWindow(const ui::WindowDesign& design, DWORD style, HWND owner) : design_(design), style_(style) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  register_window_classes(instance);
  window_ = CreateWindowExW(0, window_class, widen(design.caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TopWindow::procedure));
  fit_client_area(dpi_of(window_));
}

TopWindow::~TopWindow() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK TopWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<TopWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  if (self && self->handling_ && message == dpi_changed) {
    // The system suggests the place and size that keep the window as it looked.
    const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    self->on_dpi_changed(HIWORD(wparam));
    return 0;
  }
  if (self && self->handling_ && self->on_message(message, wparam, lparam, result)) return result;
  if (self && message == WM_ACTIVATE) {
    self->keep_focus(wparam);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void TopWindow::keep_focus(WPARAM activation) {
  if (LOWORD(activation) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) focus_ = focus;
    return;
  }
  HWND target = focus_ && IsWindow(focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_)
                    ? focus_
                    : GetNextDlgTabItem(window_, nullptr, FALSE);
  if (target) SetFocus(target);
}

void TopWindow::fit_client_area(UINT dpi) {
  const SIZE size = window_size_for_client(design_.client_width, design_.client_height, style_, 0, dpi);
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TopWindow::centre_over(HWND other) {
  RECT area{};
  if (other) {
    GetWindowRect(other, &area);
  } else {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    area = monitor.rcWork;
  }
  RECT own{};
  GetWindowRect(window_, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace korvani::win32
