#pragma once
// One session with a pane, as a user has it: a drag that runs past the bottom and the top, a
// Shift+click, the wheel, the scroll keys, Ctrl+A, Ctrl+C, a selection made with Shift and the
// keys that move the caret, and the focus lost, with where the
// selection and the scrolling must be after each step. The window layer's test plays it on
// the layer, each front end's test through its real pane, so both front ends are held to the
// same answers.

#include <string>
#include <vector>

#include "ui/pane_interaction.h"

namespace korvani::testing {

enum class PaneEvent {
  focus_in,
  press,
  shift_press,
  drag,
  release,
  wheel,
  key,
  control_key,
  shift_key,
  control_shift_key,
  focus_out
};

// Rows for a place above or below the text area.
inline constexpr int above_the_pane = -1;
inline constexpr int below_the_pane = 1000;

struct PaneStep {
  const char* why;
  PaneEvent event;
  int row = 0;  // press, drag: the cell the mouse is on, counted from the first row in view
  int column = 0;
  ui::PaneKey key = ui::PaneKey::up;
  int wheel = 0;
  // Expected after the step.
  ui::TextPosition anchor;
  ui::TextPosition caret;
  std::size_t first_row = 0;
  std::size_t first_column = 0;
  bool focused = true;
  const char* copied = nullptr;  // Ctrl+C: the text put on the clipboard
};

// A pane of this many whole rows and columns, with half a row more at the bottom.
inline constexpr int script_rows = 5;
inline constexpr int script_columns = 12;

// Thirty lines of 34 characters: "line 00 abcdefghijklmnopqrstuvwxyz" and on, no final line end.
inline std::string script_text() {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    if (i > 0) text += "\r\n";
    text += "line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " abcdefghijklmnopqrstuvwxyz";
  }
  return text;
}

// The text area's size for the script's rows and columns in a font of these metrics.
inline int script_width(double advance, int row_height) {
  return ui::pane_text_margin(row_height) + static_cast<int>(script_columns * advance) + 1;
}
inline int script_height(int row_height) { return script_rows * row_height + row_height / 2; }

// Where the mouse goes for a step: a pixel right of the cell's left edge, half down its row.
inline ui::PanePoint script_point(const PaneStep& step, double advance, int row_height) {
  const int x = ui::pane_text_margin(row_height) + static_cast<int>(step.column * advance) + 1;
  if (step.row == above_the_pane) return {x, -1};
  if (step.row == below_the_pane) return {x, script_height(row_height) + 1};
  return {x, step.row * row_height + row_height / 2};
}

inline const std::vector<PaneStep>& pane_script() {
  using ui::PaneKey;
  using E = PaneEvent;
  static const std::string all = script_text();
  static const std::vector<PaneStep> steps = {
      {"the pane takes the focus", E::focus_in, 0, 0, {}, 0, {0, 0}, {0, 0}, 0, 0},
      {"a press places the caret", E::press, 1, 2, {}, 0, {1, 2}, {1, 2}, 0, 0},
      {"a drag selects", E::drag, 3, 5, {}, 0, {1, 2}, {3, 5}, 0, 0},
      {"past the bottom the text scrolls a row", E::drag, below_the_pane, 5, {}, 0, {1, 2}, {6, 5}, 1, 0},
      {"and another each move", E::drag, below_the_pane, 5, {}, 0, {1, 2}, {7, 5}, 2, 0},
      {"past the top it scrolls back", E::drag, above_the_pane, 5, {}, 0, {1, 2}, {0, 5}, 1, 0},
      {"back inside", E::drag, 2, 4, {}, 0, {1, 2}, {3, 4}, 1, 0},
      {"the release keeps the selection", E::release, 2, 4, {}, 0, {1, 2}, {3, 4}, 1, 0},
      {"Shift+click moves the caret and keeps the anchor", E::shift_press, 0, 7, {}, 0, {1, 2}, {1, 7}, 1, 0},
      {"released", E::release, 0, 7, {}, 0, {1, 2}, {1, 7}, 1, 0},
      {"a notch towards the user: three rows down", E::wheel, 0, 0, {}, -ui::wheel_notch, {1, 2}, {1, 7}, 4, 0},
      {"down a row", E::key, 0, 0, PaneKey::down, 0, {1, 2}, {1, 7}, 5, 0},
      {"down a page", E::key, 0, 0, PaneKey::page_down, 0, {1, 2}, {1, 7}, 10, 0},
      {"End: the ends of the rows", E::key, 0, 0, PaneKey::end, 0, {1, 2}, {1, 7}, 10, 34 - script_columns},
      {"Ctrl+Home: the top of the text", E::control_key, 0, 0, PaneKey::home, 0, {1, 2}, {1, 7}, 0, 0},
      {"Ctrl+A selects all", E::control_key, 0, 0, PaneKey::a, 0, {0, 0}, {29, 34}, 0, 0},
      {"Ctrl+C copies it", E::control_key, 0, 0, PaneKey::c, 0, {0, 0}, {29, 34}, 0, 0, true, all.c_str()},
      {"Shift+Up: the caret a row up, the view follows it", E::shift_key, 0, 0, PaneKey::up, 0, {0, 0}, {28, 34},
       24, 34 - script_columns},
      {"Shift+Home: the row's start", E::shift_key, 0, 0, PaneKey::home, 0, {0, 0}, {28, 0}, 24, 0},
      {"Shift+Left at a row's start: the end of the row before", E::shift_key, 0, 0, PaneKey::left, 0, {0, 0},
       {27, 34}, 24, 34 - script_columns},
      {"Shift+Right at a line's end: the next row's start", E::shift_key, 0, 0, PaneKey::right, 0, {0, 0}, {28, 0},
       24, 0},
      {"Shift+Page Up: a page up", E::shift_key, 0, 0, PaneKey::page_up, 0, {0, 0}, {23, 0}, 23, 0},
      {"Ctrl+Shift+Home: the text's start, nothing left selected", E::control_shift_key, 0, 0, PaneKey::home, 0,
       {0, 0}, {0, 0}, 0, 0},
      {"Shift+Down", E::shift_key, 0, 0, PaneKey::down, 0, {0, 0}, {1, 0}, 0, 0},
      {"Shift+Right", E::shift_key, 0, 0, PaneKey::right, 0, {0, 0}, {1, 1}, 0, 0},
      {"Ctrl+C copies what the keys selected", E::control_key, 0, 0, PaneKey::c, 0, {0, 0}, {1, 1}, 0, 0, true,
       "line 00 abcdefghijklmnopqrstuvwxyz\r\nl"},
      {"Ctrl+Shift+End: the text's end", E::control_shift_key, 0, 0, PaneKey::end, 0, {0, 0}, {29, 34}, 25,
       34 - script_columns},
      {"Ctrl+Home scrolls to the top and keeps the selection", E::control_key, 0, 0, PaneKey::home, 0, {0, 0},
       {29, 34}, 0, 0},
      {"the focus goes elsewhere", E::focus_out, 0, 0, {}, 0, {0, 0}, {29, 34}, 0, 0, false},
  };
  return steps;
}

}  // namespace korvani::testing
