#pragma once
// The design of both windows as data: every control with its name, kind, place, caption, tab
// position, initial enabling and font. A front end builds its controls from these tables.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"

namespace korvani::ui {

enum class ControlKind {
  button,           // a push button
  close_button,     // a push button with the standard close glyph
  ok_button,        // the standard OK button (glyph and the platform's caption); the default button
  label,
  file_name_field,  // an edit box with a browse button that opens the file-open dialog
  folder_field,     // an edit box with a browse button that opens the folder dialog
  pane,             // a read-only text pane
  choice,           // a drop-down list of fixed choices
};

enum class FontRole { standard, pane };  // the interface font, or the panes' fixed-pitch font

// A push button of any kind: the ones that take a glyph and a caption.
bool is_button(ControlKind kind);
// An edit box with its browse button.
bool is_field(ControlKind kind);

// The browse button of a field sits directly at the right edge of its edit box.
inline constexpr int browse_button_width = 23;

// Whether a control takes input. Most controls keep what the table says; the ones the main
// window's commands open up follow the state's Enabling, which alone holds where they start.
enum class Enabled { yes, no, by_commands };

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  Rect place;            // for a field, the place of its edit box
  std::string caption;   // empty for panes, fields and the standard OK button
  int tab;               // position in the keyboard's tab sequence; -1 for labels
  Enabled enabled;
  bool initially_visible;
  FontRole font;
  bool wraps;            // panes: long lines wrap at the pane's width
};

struct WindowDesign {
  std::string_view name;
  std::string caption;
  int client_width;
  int client_height;
  bool resizable;  // false: a fixed dialog frame, no minimise or maximise box
  std::span<const ControlDesign> controls;
  // A window drawn whole at any size (no controls): the smallest client area its content
  // needs, in design pixels. A window of controls needs its whole client size.
  Size minimum_client;

  // The control of that name; throws std::out_of_range for a name the window does not have.
  const ControlDesign& control(std::string_view name) const;
};

// The window's controls in the order the keyboard's tab walks them, then the labels (which take
// no focus) in the order of the table: the order a front end makes them in.
std::vector<const ControlDesign*> controls_in_tab_order(const WindowDesign& design);

// The name of a field's browse button, which the keyboard reaches right after its field.
std::string browse_button_name(std::string_view field);
// The names the Tab key walks, in order: every control with a tab position, each field followed
// by its browse button.
std::vector<std::string> tab_stops(const WindowDesign& design);

// The button that is the default while the field has the focus, so that Enter there runs it:
// a file-name field's own load button. Empty for a control that has none.
std::string_view default_button_of(const WindowDesign& design, std::string_view field);

const WindowDesign& main_window_design();
const WindowDesign& guide_window_design();
// The plan of the points: a resizable window with no controls, all of it drawn (plan_model.h).
const WindowDesign& plan_window_design();

// The import of a table («Импорт таблицы»): its settings as choices, the table, the point list
// and the rows that cannot be read.
const WindowDesign& table_import_design();

// What one of the guide's pane buttons does: the pane it brings into view and where, and the
// panes it sends home (hidden, at the home place the design gives them), in this order.
// Panes it does not name keep their place, so two samples can be seen side by side.
struct PaneButtonDesign {
  std::string_view button;
  int pane;  // 1 to 5: Memo1 … Memo5
  Rect place;
  std::span<const int> sent_home;
};

std::span<const PaneButtonDesign> guide_pane_buttons();

// The program's name and version, as the captions and the credits carry them.
std::string program_name_and_version();  // "Korvani, v 5.2"
std::string credits_line();

}  // namespace korvani::ui
