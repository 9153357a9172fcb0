#pragma once
// What a front end offers the window layer: its controls, found by their design names.
// The layer decides; the front end only draws what it is told.

#include <string>
#include <string_view>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/pane_text.h"
#include "pipeline/point_list.h"
#include "ui/geometry.h"

namespace korvani::ui {

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;

  // The text of a field as the user typed or chose it (UTF-8).
  virtual std::string text(std::string_view control) const = 0;
  virtual void set_text(std::string_view control, const std::string& text) = 0;
  virtual void set_enabled(std::string_view control, bool enabled) = 0;
  virtual void set_focus(std::string_view control) = 0;
  // Shows the pane's text; a front end may skip the work when the text's revision is unchanged.
  virtual void show_pane(std::string_view control, const PaneText& text) = 0;
  // Selects the whole line (from 0) of the text the pane shows and scrolls it into view.
  virtual void select_line(std::string_view control, std::size_t line) = 0;
  virtual void place(std::string_view control, const Rect& place, bool visible) = 0;
  // Brings a pane that is in view in front of the panes it overlaps.
  virtual void raise(std::string_view control) = 0;
};

class TableImportBehaviour;

// The import window's surface: its choices, and closing it with the surveyor's answer.
class TableImportSurface : public WindowSurface {
 public:
  // Fills a choice with its options, the chosen one shown.
  virtual void set_choices(std::string_view control, const std::vector<std::string>& options, int chosen) = 0;
  // Closes the window: converted says whether the table was converted or the import cancelled.
  virtual void close_window(bool converted) = 0;
};

// The main window's surface can also show the guide and close itself.
class MainWindowSurface : public WindowSurface {
 public:
  // Shows the guide without blocking, or brings it to the front when it is shown already.
  virtual void show_guide() = 0;
  // Shows the plan of the points without blocking, or brings it to the front showing these.
  // note, when not empty, goes first in the plan's status line: the list is not whole.
  virtual void show_plan(const PointList& points, const Findings& findings, const std::string& note) = 0;
  // Closes the main window, which ends the program.
  virtual void close_window() = 0;
  // Shows the import window for the table and returns when it closes: true when the surveyor
  // pressed «Преобразовать» (the import's settings are then the ones to convert with).
  virtual bool import_table(TableImportBehaviour& import) = 0;
};

// The guide hides itself; it is not destroyed until the program ends.
class GuideWindowSurface : public WindowSurface {
 public:
  virtual void hide_window() = 0;
};

}  // namespace korvani::ui
