/*
 * Implements a scrollable pane of selectable text as a window class. Size, scroll, mouse, focus
 * and key messages become calls on the pane's PaneInteraction, which decides what they mean;
 * follow then brings the bars, the picture and the caret into line if it reports a change. The
 * Pane is made in WM_NCCREATE, deleted in WM_NCDESTROY and found through GWLP_USERDATA in between,
 * also by the free functions at the end. register_pane_class has to run before create_pane.
 */
#include "app/win32/panes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/win32/clipboard.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

namespace {

constexpr wchar_t pane_class[] = L"KorvaniPane";

// The font as GDI lays it out: whole pixels, as ExtTextOutW advances.
struct GdiFontMetrics : ui::PaneFontMetrics {
  int advance = 7;
  int height = 11;
  double char_advance() const override { return advance; }
  int row_height() const override { return height; }
};

// metrics is declared before interaction because interaction's constructor is given it; members
// are built in the order of declaration.
struct Pane {
  explicit Pane(bool wraps) : interaction(metrics, wraps) {}
  GdiFontMetrics metrics;
  ui::PaneInteraction interaction;
  HFONT font = nullptr;
  // The system caret, the platform's sign of a focused text, while the pane has the focus.
  bool has_caret = false;
  // ShowCaret and HideCaret count their calls, so this flag keeps them paired: two hides in a row
  // would need two shows to undo.
  bool caret_shown = false;
  // 0 means that no caret has been made since the pane got the focus.
  int caret_height = 0;
};

// Null before WM_NCCREATE and after WM_NCDESTROY. The stored value is cast unchecked, so the
// window must be a pane.
Pane* pane_of(HWND window) { return reinterpret_cast<Pane*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

HGDIOBJ font_of(const Pane& pane) { return pane.font ? pane.font : GetStockObject(ANSI_FIXED_FONT); }

// Both bars are always there, as the design asks; one with nothing to scroll is disabled.
void set_bar(HWND window, int bar, const ui::PaneScrollBar& state) {
  // The range's end is inclusive: 100 rows give 0 to 99, and with a page of 20 the last position
  // is 80. An empty text gives 0 to 0.
  SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(state.total, 1) - 1,
                  static_cast<UINT>(state.page), state.value, 0};
  SetScrollInfo(window, bar, &info, TRUE);
}

// The system caret stands where the interaction's caret line is, and hides where it has none.
void place_caret(HWND window, Pane& pane) {
  if (!pane.has_caret) return;
  const std::optional<ui::PaneCaret> caret = pane.interaction.caret_mark();
  // Also taken at the first placing after the focus arrives, when caret_height is still 0.
  if (caret && caret->height != pane.caret_height) {
    // The font changed: a caret of the new row's height.
    DestroyCaret();
    // The width is the user's setting, or 1 if it can't be read. Zero is kept out because
    // CreateCaret would take it as the width of a window border.
    DWORD width = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
    CreateCaret(window, nullptr, static_cast<int>(std::max<DWORD>(width, 1)), caret->height);
    pane.caret_height = caret->height;
    // A new caret starts hidden, whatever the old one was, so ShowCaret is due again below.
    pane.caret_shown = false;
  }
  if (caret) {
    SetCaretPos(caret->x, caret->y);
    if (!pane.caret_shown) ShowCaret(window);
    pane.caret_shown = true;
  } else if (pane.caret_shown) {
    HideCaret(window);
    pane.caret_shown = false;
  }
}

void drop_caret(Pane& pane) {
  if (!pane.has_caret) return;
  if (pane.caret_height != 0) DestroyCaret();
  pane.has_caret = false;
  pane.caret_shown = false;
  pane.caret_height = 0;
}

// After each message: the bars, the picture and the caret follow the interaction when it changed.
void follow(HWND window, Pane& pane) {
  // With no change reported nothing is touched, so a mouse move that alters nothing costs no
  // repaint.
  if (!pane.interaction.take_repaint()) return;
  set_bar(window, SB_VERT, pane.interaction.bar(ui::PaneBar::vertical));
  set_bar(window, SB_HORZ, pane.interaction.bar(ui::PaneBar::horizontal));
  InvalidateRect(window, nullptr, FALSE);
  place_caret(window, pane);
}

// Takes the width of "0" as the advance of every character, which holds for a fixed-pitch font.
// Both measures are at least 1, and they are stored before font_changed is called so that the
// interaction works with the new values.
void measure_font(HWND window, Pane& pane) {
  HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font_of(pane));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE one{};
  GetTextExtentPoint32W(dc, L"0", 1, &one);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  pane.metrics.advance = std::max<LONG>(1, one.cx);
  pane.metrics.height = std::max<LONG>(1, metrics.tmHeight);
  pane.interaction.font_changed();
}

void paint(HWND window, const Pane& pane) {
  PAINTSTRUCT paint_struct;
  HDC dc = BeginPaint(window, &paint_struct);
  RECT all{};
  GetClientRect(window, &all);
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  const HGDIOBJ old = SelectObject(dc, font_of(pane));
  // A selection kept while another control has the focus is drawn in grey: the face colour
  // of lists without the focus is too near the window's white to be seen in a text.
  const bool focused = pane.interaction.selection_role() == ui::SelectionRole::focused;
  const int selected_paper = focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW;
  const int selected_ink = focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
  const int row_height = pane.interaction.row_height();
  for (const ui::PaneRun& run : pane.interaction.runs()) {
    SetTextColor(dc, GetSysColor(run.selected ? selected_ink : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(run.selected ? selected_paper : COLOR_WINDOW));
    // Both edges are rounded from the run's own positions, so a run that ends at 35 and the next
    // that starts at 35 meet without a gap or an overlap.
    const int x = static_cast<int>(std::lround(run.x));
    const RECT cells{x, run.y, static_cast<int>(std::lround(run.x + run.width)), run.y + row_height};
    const std::wstring text = widen(run.text);
    // ETO_OPAQUE fills the cells with the background colour, which is what draws the selection;
    // ETO_CLIPPED keeps wide glyphs out of the neighbouring run.
    ExtTextOutW(dc, x, run.y, ETO_OPAQUE | ETO_CLIPPED, &cells, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  }
  SelectObject(dc, old);
  EndPaint(window, &paint_struct);
}

void scroll(HWND window, Pane& pane, ui::PaneBar bar, WPARAM request) {
  const auto action = [](WORD code) -> std::optional<ui::BarAction> {
    switch (code) {
      case SB_LINEUP: return ui::BarAction::line_back;
      case SB_LINEDOWN: return ui::BarAction::line_forward;
      case SB_PAGEUP: return ui::BarAction::page_back;
      case SB_PAGEDOWN: return ui::BarAction::page_forward;
      case SB_TOP: return ui::BarAction::to_start;
      case SB_BOTTOM: return ui::BarAction::to_end;
      default: return std::nullopt;
    }
  }(LOWORD(request));
  if (action) {
    pane.interaction.scroll_bar(bar, *action);
  } else if (LOWORD(request) == SB_THUMBTRACK || LOWORD(request) == SB_THUMBPOSITION) {
    // The message carries just 16 bits of the thumb's position, so a text of more than 65535 rows
    // needs the full value from GetScrollInfo.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar == ui::PaneBar::vertical ? SB_VERT : SB_HORZ, &info);
    pane.interaction.scroll_bar_to(bar, info.nTrackPos);
  }
}

ui::PanePoint point_of(LPARAM point) {
  // The casts to short keep the sign. While the mouse is captured it can be left of or above the
  // pane: a low word of 65531 is -5.
  return {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
}

std::optional<ui::PaneKey> pane_key(WPARAM code) {
  switch (code) {
    case VK_UP: return ui::PaneKey::up;
    case VK_DOWN: return ui::PaneKey::down;
    case VK_PRIOR: return ui::PaneKey::page_up;
    case VK_NEXT: return ui::PaneKey::page_down;
    case VK_LEFT: return ui::PaneKey::left;
    case VK_RIGHT: return ui::PaneKey::right;
    case VK_HOME: return ui::PaneKey::home;
    case VK_END: return ui::PaneKey::end;
    // Letter keys have the code of their capital, with or without Shift.
    case 'A': return ui::PaneKey::a;
    case 'C': return ui::PaneKey::c;
    case VK_INSERT: return ui::PaneKey::insert;
    default: return std::nullopt;
  }
}

void copy(HWND window, const std::string& text) { put_on_clipboard(window, widen(text)); }

LRESULT CALLBACK pane_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Pane* pane = pane_of(window);
  switch (message) {
    case WM_NCCREATE: {
      const auto* created = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      // The creation parameter is a flag, not a pointer to read: non-null turns wrapping on.
      auto* fresh = new Pane(created->lpCreateParams != nullptr);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      measure_font(window, *fresh);
      // DefWindowProcW must still answer, since a result of 0 here would make the creation fail.
      break;
    }
    case WM_NCDESTROY:
      delete pane;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    case WM_SETFONT:
      // The pane keeps the handle and never deletes the font, so whoever sends it must keep it
      // alive while the pane uses it.
      pane->font = reinterpret_cast<HFONT>(wparam);
      measure_font(window, *pane);
      follow(window, *pane);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(pane->font);
    case WM_SIZE:
      pane->interaction.resize(LOWORD(lparam), HIWORD(lparam));
      follow(window, *pane);
      return 0;
    case WM_PAINT:
      paint(window, *pane);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT, so scrolling does not flicker
    case WM_VSCROLL:
    case WM_HSCROLL:
      scroll(window, *pane, message == WM_VSCROLL ? ui::PaneBar::vertical : ui::PaneBar::horizontal, wparam);
      follow(window, *pane);
      return 0;
    case WM_MOUSEWHEEL:
      pane->interaction.wheel(GET_WHEEL_DELTA_WPARAM(wparam));
      follow(window, *pane);
      return 0;
    case WM_LBUTTONDOWN:
      // SetFocus delivers WM_SETFOCUS before it returns, so the interaction has the focus by the
      // time of the press. The capture then keeps the drag going outside the pane.
      SetFocus(window);
      pane->interaction.press(point_of(lparam), (wparam & MK_SHIFT) != 0);
      SetCapture(window);
      follow(window, *pane);
      return 0;
    case WM_MOUSEMOVE:
      pane->interaction.drag(point_of(lparam));
      follow(window, *pane);
      return 0;
    case WM_LBUTTONUP:
      // ReleaseCapture sends WM_CAPTURECHANGED at once, so release runs there and again below; it
      // has to bear being called twice.
      if (GetCapture() == window) ReleaseCapture();
      pane->interaction.release();
      return 0;
    // Ends the drag also when another window takes the capture and no button-up arrives.
    case WM_CAPTURECHANGED:
      pane->interaction.release();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_SETFOCUS) {
        pane->has_caret = true;  // made in place_caret, at the row's height
      } else {
        // Dropped before follow, so that place_caret finds no caret to move. The caret is shared
        // by the thread's windows and must not outlast the focus.
        drop_caret(*pane);
      }
      pane->interaction.focus(message == WM_SETFOCUS);
      follow(window, *pane);
      return 0;
    case WM_GETDLGCODE:
      // Keeps the arrow keys from moving the focus when the pane is in a dialog. Tab is not asked
      // for, so it still leaves the pane.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (const std::optional<ui::PaneKey> key = pane_key(wparam)) {
        const ui::PaneKeyResult result =
            pane->interaction.key(*key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        if (result.copied) copy(window, *result.copied);
        follow(window, *pane);
        if (result.handled) return 0;
      }
      break;
    case WM_COPY:
      // Without a selection the clipboard keeps what it had.
      if (pane->interaction.model().has_selection()) copy(window, pane->interaction.model().selected_text());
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

// The pane starts with no size, so the caller has to place it. The id goes in the menu argument,
// as for any child window.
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
  pane->interaction.show_text(text);
  // These calls come from outside the window procedure, so they must follow the change themselves.
  follow(window, *pane);
}

void select_pane_line(HWND window, std::size_t line) {
  Pane* pane = pane_of(window);
  if (!pane) return;
  pane->interaction.select_line(line);
  follow(window, *pane);
}

void set_pane_font(HWND pane, HFONT font) { SendMessageW(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

// The pointer is good until the window is destroyed, when the Pane is deleted with it.
const ui::PaneInteraction* pane_interaction(HWND window) {
  const Pane* pane = pane_of(window);
  return pane ? &pane->interaction : nullptr;
}

}  // namespace korvani::win32
