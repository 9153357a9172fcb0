/*
 * Shows the plan's findings in a list box that holds no text of its own: Windows is told only how
 * many rows there are, and the text is fetched when a row is drawn, pointed at or copied. The
 * parent window must pass its messages to on_parent_message, because drawing, keys, the menu,
 * selection and the tooltip's request for text all arrive there. Mouse moves go to the box itself
 * and are seen through a subclass. After the findings change, show_findings has to run so that the
 * box's row count agrees with the plan's.
 */
#include "app/win32/finding_list.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "app/win32/clipboard.h"
#include "app/win32/dpi.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

namespace {

constexpr int list_id = 100;
constexpr UINT_PTR copy_item = 1;

// WM_VKEYTOITEM's answers: the key is done with, or the list box does what it always does.
constexpr LRESULT key_handled = -2;
constexpr LRESULT key_default = -1;

}  // namespace

// The box starts hidden and without a size; show_findings makes it visible when there is something
// to list. Being owner-drawn and without data, it depends on WM_DRAWITEM for what its rows show.
FindingListBox::FindingListBox(HWND parent, const ui::PlanInteraction& plan, Chosen chosen)
    : parent_(parent),
      box_(CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                           WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL |
                               LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(list_id)),
                           GetModuleHandleW(nullptr), nullptr)),
      plan_(plan),
      chosen_(std::move(chosen)) {
  // The tooltip asks for its text when it shows (TTN_GETDISPINFO to the parent), so no row's
  // text is made before the mouse rests on it.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  // The list works without a tooltip: hover and the destructor both test for a null one.
  // TTF_SUBCLASS lets the tooltip follow the box's mouse messages by itself.
  if (tooltip_) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(box_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // The subclass keeps this object's address, so the object must stay where it is until the
  // destructor has taken the subclass off.
  SetWindowSubclass(box_, &FindingListBox::list_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
}

FindingListBox::~FindingListBox() {
  RemoveWindowSubclass(box_, &FindingListBox::list_procedure, 1);
  if (tooltip_) DestroyWindow(tooltip_);
}

LRESULT CALLBACK FindingListBox::list_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                DWORD_PTR self) {
  if (message == WM_MOUSEMOVE) reinterpret_cast<FindingListBox*>(self)->hover(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  return DefSubclassProc(box, message, wparam, lparam);
}

int FindingListBox::row_at(POINT at) const {
  const LRESULT found = SendMessageW(box_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
  if (HIWORD(found) != 0) return -1;  // outside every row
  const int row = LOWORD(found);
  // Checked against the plan as well, so an empty list gives -1 whatever index comes back: 0 is
  // not below a count of 0.
  return static_cast<std::size_t>(row) < plan_.finding_count() ? row : -1;
}

void FindingListBox::hover(POINT at) {
  const int row = row_at(at);
  // Moves within one row change nothing, so the tooltip stays up while the mouse wanders along it.
  if (row == hovered_ || !tooltip_) return;
  hovered_ = row;
  // Asked again for the new row's text; shown again after the usual pause.
  SendMessageW(tooltip_, TTM_POP, 0, 0);
}

void FindingListBox::tooltip_text(NMTTDISPINFOW& info) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(box_, &at);
  const int row = row_at(at);
  hovered_ = row;
  // The tooltip is handed only a pointer, so the text is kept in a member that outlives this call.
  // Outside the rows the text is empty, and a tooltip without text does not show.
  tooltip_text_ = row < 0 ? std::wstring() : widen(row_text(static_cast<std::size_t>(row)));
  info.lpszText = tooltip_text_.data();
  // Long findings break into lines of a readable width.
  RECT client{};
  GetClientRect(parent_, &client);
  // Half the parent's width, but at least 200 pixels: a client 1000 wide gives 500, one 300 wide
  // gives 200 and not 150.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, std::max<LONG>(client.right / 2, 200));
}

// The font stays the caller's: it is not deleted here, and it must live as long as draw_row may
// select it. A fixed owner-drawn list does not adapt its rows to a new font, so the height is
// measured and set here. With a text height of 14 at 96 DPI a row is 18 pixels high.
void FindingListBox::set_font(HFONT font, UINT dpi) {
  font_ = font;
  padding_ = scaled(4, dpi);
  SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  HDC dc = GetDC(box_);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The previous font goes back before the device context is released, so the new one is not left
  // selected in it.
  SelectObject(dc, old);
  ReleaseDC(box_, dc);
  SendMessageW(box_, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight + scaled(4, dpi), 0));
  InvalidateRect(box_, nullptr, TRUE);
}

void FindingListBox::show_findings() {
  // Clearing first drops the old selection along with the rows, so no index from the previous
  // findings stays selected.
  SendMessageW(box_, LB_RESETCONTENT, 0, 0);
  SendMessageW(box_, LB_SETCOUNT, plan_.finding_count(), 0);
  // An empty list is hidden altogether. SW_SHOWNA shows it without activating it, so the focus
  // stays where the user has it.
  ShowWindow(box_, plan_.finding_count() == 0 ? SW_HIDE : SW_SHOWNA);
}

std::vector<std::size_t> FindingListBox::selected_rows() const {
  const LRESULT count = SendMessageW(box_, LB_GETSELCOUNT, 0, 0);
  // Covers both an empty selection and LB_ERR, which is negative and must not become a vector
  // size.
  if (count <= 0) return {};
  std::vector<int> selected(static_cast<std::size_t>(count));
  const LRESULT got = SendMessageW(box_, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
  if (got <= 0) return {};
  return std::vector<std::size_t>(selected.begin(), selected.begin() + got);  // in the list's order
}

bool FindingListBox::copy_selected() const {
  const std::vector<std::size_t> rows = selected_rows();
  if (rows.empty()) return false;
  return put_on_clipboard(parent_, widen(plan_.copied_text(rows)));
}

// True means the message was this list's and result holds the answer. On false, result is
// untouched and the parent goes on handling the message.
bool FindingListBox::on_parent_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      // The tool was registered with the box's handle as its id, so that handle tells this request
      // from those of other tooltips.
      if (header->code != TTN_GETDISPINFOW || header->idFrom != reinterpret_cast<UINT_PTR>(box_)) return false;
      tooltip_text(*reinterpret_cast<NMTTDISPINFOW*>(lparam));
      result = 0;
      return true;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.hwndItem != box_) return false;
      draw_row(item);
      result = TRUE;
      return true;
    }
    case WM_VKEYTOITEM:
      if (reinterpret_cast<HWND>(lparam) != box_) return false;
      result = key(LOWORD(wparam));
      return true;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wparam) != box_) return false;
      show_menu(lparam);
      result = 0;
      return true;
    case WM_COMMAND: {
      if (reinterpret_cast<HWND>(lparam) != box_) return false;
      if (HIWORD(wparam) == LBN_SELCHANGE) {
        // The row the click or the key made current; a row clicked again is shown again.
        const LRESULT caret = SendMessageW(box_, LB_GETCARETINDEX, 0, 0);
        if (caret >= 0 && static_cast<std::size_t>(caret) < plan_.finding_count()) chosen_(static_cast<std::size_t>(caret));
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

void FindingListBox::draw_row(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT row = item.rcItem;
  // DrawFocusRect inverts pixels, so a second drawing over the first removes it. When only the
  // focus changes, one call is therefore enough, and refilling the row would spoil it.
  if (item.itemAction == ODA_FOCUS) {
    DrawFocusRect(dc, &row);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Windows passes an id of -1 to draw the focus in an empty list. That case, and an index past
  // the plan's count, gets a background but no text.
  if (item.itemID != static_cast<UINT>(-1) && item.itemID < plan_.finding_count()) {
    const std::wstring text = widen(row_text(item.itemID));
    const HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text_box{row.left + padding_, row.top, row.right - padding_, row.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
  }
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
}

LRESULT FindingListBox::key(WORD code) {
  // GetKeyState sets the top bit of its signed result while a key is down, so a value of zero or
  // above means Ctrl is up.
  if (GetKeyState(VK_CONTROL) >= 0) return key_default;
  if (code == 'C' || code == VK_INSERT) {
    copy_selected();
    return key_handled;
  }
  if (code == 'A') {
    // Selects from row 0 to the last one, so 5 findings give 0 to 4. Without the test, a count of
    // 0 would wrap around when 1 is taken off.
    if (plan_.finding_count() > 0) SendMessageW(box_, LB_SELITEMRANGEEX, 0, static_cast<LPARAM>(plan_.finding_count() - 1));
    return key_handled;
  }
  return key_default;
}

void FindingListBox::show_menu(LPARAM at) {
  POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (where.x == -1 && where.y == -1) {
    // From the keyboard: under the current row.
    RECT row{};
    const LRESULT caret = SendMessageW(box_, LB_GETCARETINDEX, 0, 0);
    if (caret < 0 || SendMessageW(box_, LB_GETITEMRECT, static_cast<WPARAM>(caret), reinterpret_cast<LPARAM>(&row)) == LB_ERR) {
      // With no current row or no rectangle for it, the menu opens at the box's top left corner;
      // setting the bottom to the top makes the shared line below yield that point.
      GetClientRect(box_, &row);
      row.bottom = row.top;
    }
    where = POINT{row.left, row.bottom};
    ClientToScreen(box_, &where);
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const UINT state = SendMessageW(box_, LB_GETSELCOUNT, 0, 0) > 0 ? MF_ENABLED : MF_GRAYED;
  // TPM_RETURNCMD makes the call return the chosen item's id instead of sending WM_COMMAND.
  // Dismissing the menu returns 0, which is not copy_item, so nothing is copied.
  if (AppendMenuW(menu, MF_STRING | state, copy_item, widen(ui::copy_findings_command).c_str()) &&
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, where.x, where.y, 0, parent_, nullptr) ==
          static_cast<BOOL>(copy_item)) {
    copy_selected();
  }
  DestroyMenu(menu);
}

}  // namespace korvani::win32
