#include "app/win32/panes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ui/pane_scrolling.h"
#include "pipeline/windows_text.h"

namespace korvani::win32 {

namespace {

constexpr wchar_t pane_class[] = L"KorvaniPane";
constexpr int wheel_rows = 3;

struct Pane {
  bool wraps = false;
  const PaneText* text = nullptr;
  std::unique_ptr<ui::PaneViewModel> model;
  HFONT font = nullptr;
  int char_width = 7;
  int row_height = 11;
  std::size_t first_row = 0;
  std::size_t first_column = 0;
  bool dragging = false;
};

Pane* pane_of(HWND window) { return reinterpret_cast<Pane*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

SIZE client_size(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

std::size_t visible_rows(HWND window, const Pane& pane) {
  return static_cast<std::size_t>(std::max<LONG>(1, client_size(window).cy / pane.row_height));
}

std::size_t visible_columns(HWND window, const Pane& pane) {
  return static_cast<std::size_t>(std::max<LONG>(1, client_size(window).cx / pane.char_width));
}

void update_scroll_bars(HWND window, Pane& pane) {
  if (!pane.model) return;
  const std::size_t rows = visible_rows(window, pane);
  const std::size_t columns = visible_columns(window, pane);
  pane.first_row = pane.model->clamp_first_row(static_cast<std::ptrdiff_t>(pane.first_row), rows);
  pane.first_column = pane.model->clamp_first_column(static_cast<std::ptrdiff_t>(pane.first_column), columns);
  // Both bars are always there, as the design asks; one with nothing to scroll is disabled.
  SCROLLINFO vertical{sizeof vertical, SIF_ALL | SIF_DISABLENOSCROLL, 0,
                      static_cast<int>(std::max<std::size_t>(pane.model->row_count(), 1) - 1),
                      static_cast<UINT>(rows), static_cast<int>(pane.first_row), 0};
  SetScrollInfo(window, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{sizeof horizontal, SIF_ALL | SIF_DISABLENOSCROLL, 0,
                        static_cast<int>(pane.model->longest_row_columns()), static_cast<UINT>(columns),
                        static_cast<int>(pane.first_column), 0};
  SetScrollInfo(window, SB_HORZ, &horizontal, TRUE);
}

void measure_font(HWND window, Pane& pane) {
  HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, pane.font ? pane.font : GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE one{};
  GetTextExtentPoint32W(dc, L"0", 1, &one);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  pane.char_width = std::max<LONG>(1, one.cx);
  pane.row_height = std::max<LONG>(1, metrics.tmHeight);
}

// The wrapping pane breaks its lines at its width, which changes with the pane or the font.
void rewrap(HWND window, Pane& pane) {
  if (pane.model && pane.wraps) pane.model->set_wrap_width(visible_columns(window, pane));
  update_scroll_bars(window, pane);
  InvalidateRect(window, nullptr, TRUE);
}

// Draws one row from its first visible column; the selected part on the highlight colour.
void draw_row(HDC dc, const Pane& pane, std::size_t row, int y, int width) {
  const std::u32string characters = [&] {
    std::u32string out;
    const std::wstring wide = widen(pane.model->row_text(row));
    for (std::size_t i = 0; i < wide.size(); ++i) {
      char32_t c = wide[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
      out += c;
    }
    return out;
  }();
  const ui::ColumnRange selected = pane.model->selected_columns(row);
  const auto segment = [&](std::size_t from, std::size_t to, bool highlight) {
    from = std::max(from, pane.first_column);
    if (to <= from) return;
    std::wstring wide;
    for (std::size_t c = from; c < to && c < characters.size(); ++c) {
      const char32_t ch = characters[c];
      if (ch >= 0x10000) {
        wide += static_cast<wchar_t>(0xD800 + ((ch - 0x10000) >> 10));
        wide += static_cast<wchar_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
      } else {
        wide += static_cast<wchar_t>(ch);
      }
    }
    const int x = static_cast<int>(from - pane.first_column) * pane.char_width;
    if (x > width) return;
    const int right = static_cast<int>(to - pane.first_column) * pane.char_width;
    SetTextColor(dc, GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(highlight ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RECT cell{x, y, std::min(right, width), y + pane.row_height};
    ExtTextOutW(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &cell, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
  };
  const std::size_t end = std::max(characters.size(), selected.last);
  segment(0, selected.first, false);
  segment(selected.first, selected.last, true);
  segment(selected.last, end, false);
}

void paint(HWND window, Pane& pane) {
  PAINTSTRUCT paint_struct;
  HDC dc = BeginPaint(window, &paint_struct);
  const SIZE size = client_size(window);
  const RECT all{0, 0, size.cx, size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  if (pane.model) {
    const HGDIOBJ old = SelectObject(dc, pane.font ? pane.font : GetStockObject(ANSI_FIXED_FONT));
    const std::size_t last = std::min(pane.model->row_count(), pane.first_row + visible_rows(window, pane) + 1);
    for (std::size_t row = pane.first_row; row < last; ++row) {
      draw_row(dc, pane, row, static_cast<int>(row - pane.first_row) * pane.row_height, size.cx);
    }
    SelectObject(dc, old);
  }
  EndPaint(window, &paint_struct);
}

void scroll_to(HWND window, Pane& pane, std::ptrdiff_t row, std::ptrdiff_t column) {
  if (!pane.model) return;
  pane.first_row = pane.model->clamp_first_row(row, visible_rows(window, pane));
  pane.first_column = pane.model->clamp_first_column(column, visible_columns(window, pane));
  update_scroll_bars(window, pane);
  InvalidateRect(window, nullptr, FALSE);
}

std::ptrdiff_t scrolled(HWND window, int bar, WPARAM request, std::ptrdiff_t now, std::ptrdiff_t page) {
  switch (LOWORD(request)) {
    case SB_LINEUP: return now - 1;
    case SB_LINEDOWN: return now + 1;
    case SB_PAGEUP: return now - page;
    case SB_PAGEDOWN: return now + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return ui::far_end;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(window, bar, &info);
      return info.nTrackPos;
    }
    default: return now;
  }
}

ui::TextPosition position_at(HWND window, const Pane& pane, LPARAM point) {
  const int x = std::max<int>(0, static_cast<short>(LOWORD(point)));
  const int y = static_cast<short>(HIWORD(point));
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(pane.first_row) + (y < 0 ? -1 : y / pane.row_height);
  (void)window;
  return ui::TextPosition{static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, row)),
                          pane.first_column + static_cast<std::size_t>((x + pane.char_width / 2) / pane.char_width)};
}

void copy_selection(HWND window, const Pane& pane) {
  if (!pane.model || !pane.model->has_selection()) return;
  const std::wstring text = widen(pane.model->selected_text());
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(target));
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

std::optional<ui::ScrollKey> scroll_key(WPARAM code) {
  switch (code) {
    case VK_UP: return ui::ScrollKey::up;
    case VK_DOWN: return ui::ScrollKey::down;
    case VK_PRIOR: return ui::ScrollKey::page_up;
    case VK_NEXT: return ui::ScrollKey::page_down;
    case VK_LEFT: return ui::ScrollKey::left;
    case VK_RIGHT: return ui::ScrollKey::right;
    case VK_HOME: return ui::ScrollKey::home;
    case VK_END: return ui::ScrollKey::end;
    default: return std::nullopt;
  }
}

bool key(HWND window, Pane& pane, WPARAM code) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (control && (code == 'C' || code == VK_INSERT)) {
    copy_selection(window, pane);
  } else if (control && code == 'A') {
    if (pane.model) pane.model->select_all();
    InvalidateRect(window, nullptr, FALSE);
  } else if (const std::optional<ui::ScrollKey> key = scroll_key(code)) {
    const ui::ScrollTarget target =
        ui::scroll_target(*key, control, pane.first_row, pane.first_column, visible_rows(window, pane));
    scroll_to(window, pane, target.row, target.column);
  } else {
    return false;
  }
  return true;
}

LRESULT CALLBACK pane_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Pane* pane = pane_of(window);
  switch (message) {
    case WM_NCCREATE: {
      auto* created = reinterpret_cast<CREATESTRUCTW*>(lparam);
      auto* fresh = new Pane;
      fresh->wraps = created->lpCreateParams != nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      break;
    }
    case WM_NCDESTROY:
      delete pane;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    case WM_SETFONT:
      pane->font = reinterpret_cast<HFONT>(wparam);
      measure_font(window, *pane);
      rewrap(window, *pane);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(pane->font);
    case WM_SIZE:
      rewrap(window, *pane);
      return 0;
    case WM_PAINT:
      paint(window, *pane);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT, so scrolling does not flicker
    case WM_VSCROLL:
      scroll_to(window, *pane,
                scrolled(window, SB_VERT, wparam, static_cast<std::ptrdiff_t>(pane->first_row),
                         static_cast<std::ptrdiff_t>(visible_rows(window, *pane))),
                static_cast<std::ptrdiff_t>(pane->first_column));
      return 0;
    case WM_HSCROLL:
      scroll_to(window, *pane, static_cast<std::ptrdiff_t>(pane->first_row),
                scrolled(window, SB_HORZ, wparam, static_cast<std::ptrdiff_t>(pane->first_column),
                         static_cast<std::ptrdiff_t>(visible_columns(window, *pane))));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      scroll_to(window, *pane, static_cast<std::ptrdiff_t>(pane->first_row) - notches * wheel_rows,
                static_cast<std::ptrdiff_t>(pane->first_column));
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (pane->model) {
        const ui::TextPosition at = position_at(window, *pane, lparam);
        if (wparam & MK_SHIFT) {
          pane->model->extend_selection(at);
        } else {
          pane->model->select(at, at);
        }
        pane->dragging = true;
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (pane->dragging && pane->model) {
        pane->model->extend_selection(position_at(window, *pane, lparam));
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (pane->dragging) {
        pane->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (key(window, *pane, wparam)) return 0;
      break;
    case WM_COPY:
      copy_selection(window, *pane);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void register_pane_class(HINSTANCE instance) {
  WNDCLASSEXW pane{};
  pane.cbSize = sizeof pane;
  pane.style = CS_DBLCLKS;
  pane.lpfnWndProc = pane_procedure;
  pane.hInstance = instance;
  pane.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32513));  // IDC_IBEAM: text to select
  pane.lpszClassName = pane_class;
  RegisterClassExW(&pane);
}

HWND create_pane(HWND parent, int id, bool wraps, bool visible) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  // The pane's wrapping travels as the creation parameter: any non-null value means on.
  return CreateWindowExW(WS_EX_CLIENTEDGE, pane_class, L"",
                         WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0),
                         0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                         wraps ? reinterpret_cast<void*>(1) : nullptr);
}

void show_pane_text(HWND window, const PaneText& text) {
  Pane* pane = pane_of(window);
  if (!pane) return;
  bool changed = false;
  if (pane->text != &text) {
    pane->text = &text;
    pane->model = std::make_unique<ui::PaneViewModel>(text);
    pane->model->set_wrapping(pane->wraps);
    changed = true;
  }
  changed = pane->model->refresh() || changed;
  if (!changed) return;
  // A new text is read from its top.
  pane->first_row = 0;
  pane->first_column = 0;
  rewrap(window, *pane);
}

void set_pane_font(HWND pane, HFONT font) { SendMessageW(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

const ui::PaneViewModel* pane_model(HWND window) {
  const Pane* pane = pane_of(window);
  return pane ? pane->model.get() : nullptr;
}

std::size_t pane_first_row(HWND window) {
  const Pane* pane = pane_of(window);
  return pane ? pane->first_row : 0;
}

}  // namespace korvani::win32
