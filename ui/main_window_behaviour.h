#pragma once
// What the main window does, whatever draws it: which command each button runs, the fields
// it reads, the enabling, the focus and the output name it shows afterwards.

#include <string>
#include <string_view>

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"
#include "ui/refreshing_host.h"
#include "ui/window_surface.h"

namespace korvani::ui {

class MainWindowBehaviour {
 public:
  // boxes: the front end's message box, question box and error report.
  MainWindowBehaviour(MainWindowSurface& surface, Host& boxes);

  // Shows the initial state on the surface: empty source view, a single empty line in the
  // result view, the design's enabling.
  void start();

  // A click on the control of that name; controls without a command, and disabled ones, are
  // ignored.
  void click(std::string_view control);

  void Button1Click();  // load a point list
  void Button2Click();  // load a coordinate list
  void Button3Click();  // Упорядочить
  void Button4Click();  // Подготовить
  void Button5Click();  // Сохранить
  void Button6Click();  // HELP
  void PlanButtonClick();  // План точек
  void BitBtn1Click();  // Выход

  const MainState& state() const { return state_; }

 private:
  void read_fields();
  void show_panes();
  // The load found a table: the import window decides whether it is converted.
  void import_table();
  void show_state();
  // After a command that stopped on a line it could not read: the source view selects that line
  // where it shows it, and a box says what is wrong there when the command could tell.
  void show_failed_line();
  // Runs a command of the pipeline on the fields' names and shows what it left.
  template <typename Command>
  void run(Command command);

  MainWindowSurface& surface_;
  RefreshingHost host_;
  MainState state_;
};

// What the plan says first in its status line when the last «Упорядочить» stopped part-way
// and its entries are only those it got to; empty otherwise.
std::string incomplete_list_note(const MainState& state);

}  // namespace korvani::ui
