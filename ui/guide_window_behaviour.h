#pragma once
// What the guide window does, whatever draws it: the five panes and the buttons that bring
// them into view, TEST, and hiding.

#include <array>
#include <string_view>

#include "pipeline/host.h"
#include "pipeline/pane_text.h"
#include "ui/geometry.h"
#include "ui/window_surface.h"

namespace korvani::ui {

struct PanePlace {
  Rect place;
  bool visible = false;
  bool operator==(const PanePlace&) const = default;
};

class GuideWindowBehaviour {
 public:
  static constexpr int pane_count = 5;

  // boxes: the front end's message box, question box and error report.
  GuideWindowBehaviour(GuideWindowSurface& surface, Host& boxes);

  // Fills the panes with the fixed texts and puts them, hidden, at their home places.
  void start();

  // A click on the control of that name; controls without a command are ignored.
  void click(std::string_view control);

  // Bring one pane into view, sending some others home.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();  // TEST
  void BitBtn1Click();  // hide the window
  // Escape, wherever the focus is, or the window's close box: the guide hides, as by OK.
  void dismiss();

  // Memo1 … Memo5 by number (1 to 5); throws std::out_of_range for any other number.
  const PaneText& pane_text(int number) const;
  const PanePlace& pane_place(int number) const;

 private:
  void press_pane_button(std::string_view button);
  void bring_into_view(int number, const Rect& place);
  void send_home(int number);
  void set_place(int number, const PanePlace& place);

  GuideWindowSurface& surface_;
  Host& host_;
  std::array<PaneText, pane_count> texts_;
  std::array<PanePlace, pane_count> places_;
};

}  // namespace korvani::ui
