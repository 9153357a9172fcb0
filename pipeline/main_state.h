#pragma once
// Everything the main window holds that the commands read or change: the two panes, the
// three file-name fields, the kind of the loaded source and which controls are enabled.

#include <string>

#include "pane_text.h"
#include "working_set.h"

namespace korvani {

// Which controls are enabled. Only a command that reaches its end changes it, and nothing
// is ever disabled again except by a load (the other kind of source).
struct Enabling {
  bool button1 = true;  // load a point list
  bool button2 = true;  // load a coordinate list
  bool button3 = false;  // normalise
  bool button4 = false;  // prepare the IDX text
  bool button5 = false;  // save
  bool file_name_edit1 = true;
  bool file_name_edit2 = true;

  void point_list_loaded() {
    button2 = false;
    file_name_edit2 = false;
    button3 = true;
  }
  void coordinate_list_loaded() {
    button1 = false;
    file_name_edit1 = false;
    button3 = true;
  }
  void normalised() { button4 = true; }
  void idx_prepared() { button5 = true; }

  bool operator==(const Enabling&) const = default;
};

struct MainState {
  PaneText source_view;  // left pane
  PaneText result_view;  // right pane
  std::string file_name1;  // point list, as the field holds it
  std::string file_name2;  // coordinate list
  std::string file_name3;  // output name
  SourceKind source_kind;
  Enabling enabled;
};

}  // namespace korvani
