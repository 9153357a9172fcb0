#pragma once
// The findings beside the plan, drawn with Win32: a list box that holds no strings and draws
// each row from the window layer's list when it shows, so a list of hundreds of thousands of
// findings shows at once. Rows are chosen as in any list box (click, Shift and Ctrl with a
// click, the keys); Ctrl+C and the context menu copy the chosen rows. The row under the
// mouse shows its whole text as a tooltip, however the list's width cuts it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/plan_interaction.h"
#include "app/win32/win32.h"

#include <commctrl.h>

namespace korvani::win32 {

class FindingListBox {
 public:
  using Chosen = std::function<void(std::size_t row)>;

  // A hidden list box in parent. The plan is read when a row is drawn or copied, so it must
  // outlive it; chosen is told the row the user makes current. The list box goes with its
  // parent window.
  FindingListBox(HWND parent, const ui::PlanInteraction& plan, Chosen chosen);
  ~FindingListBox();
  FindingListBox(const FindingListBox&) = delete;
  FindingListBox& operator=(const FindingListBox&) = delete;

  HWND handle() const { return box_; }
  // Whether it is to be shown, whether or not its window is on screen yet.
  bool shown() const { return (GetWindowLongW(box_, GWL_STYLE) & WS_VISIBLE) != 0; }

  // The rows' font, at the window's DPI.
  void set_font(HFONT font, UINT dpi);
  // Shows the list as it is now, from its top with nothing chosen; hidden when it is empty.
  void show_findings();
  // What a row shows.
  std::string row_text(std::size_t row) const { return plan_.finding_text(row); }
  // The tooltip that shows the row under the mouse whole.
  HWND tooltip() const { return tooltip_; }
  // The row under a point of the list's client area, or -1 where there is none.
  int row_at(POINT at) const;
  // The selected rows in the order of the list.
  std::vector<std::size_t> selected_rows() const;
  // Puts the selected rows on the clipboard; false when none is selected or the clipboard
  // would not take them.
  bool copy_selected() const;

  // What the list box sends its parent: its rows to draw, its keys, its context menu and its
  // changes of selection. True when the message was the list's and has been answered.
  bool on_parent_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

 private:
  void draw_row(const DRAWITEMSTRUCT& item) const;
  // The tooltip's text: the row under the mouse.
  void tooltip_text(NMTTDISPINFOW& info);
  // The mouse moved over the list: the tooltip follows it from row to row.
  void hover(POINT at);
  static LRESULT CALLBACK list_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                         DWORD_PTR self);
  LRESULT key(WORD code);
  void show_menu(LPARAM at);

  HWND parent_;
  HWND box_;
  const ui::PlanInteraction& plan_;
  Chosen chosen_;
  HFONT font_ = nullptr;
  int padding_ = 4;
  HWND tooltip_ = nullptr;
  int hovered_ = -1;
  std::wstring tooltip_text_;  // what the tooltip shows, kept while it shows it
};

}  // namespace korvani::win32
