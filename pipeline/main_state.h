#pragma once
// Everything the main window holds that the commands read or change: the two panes, the
// three file-name fields, the kind of the loaded source and which controls are enabled.

#include <string>

#include "pane_text.h"
#include "working_set.h"

namespace korvani {

// What the user may do, named after what it allows; the window layer maps it onto the
// controls. Only a command that reaches its end changes it, and nothing is ever disabled
// again except by a load (the other kind of source).
struct Enabling {
  bool load_point_list = true;
  bool load_coordinate_list = true;
  bool normalise = false;
  bool prepare = false;  // the IDX text
  bool save = false;
  bool point_list_field = true;
  bool coordinate_list_field = true;

  void point_list_loaded() {
    load_coordinate_list = false;
    coordinate_list_field = false;
    normalise = true;
  }
  void coordinate_list_loaded() {
    load_point_list = false;
    point_list_field = false;
    normalise = true;
  }
  void normalised() { prepare = true; }
  void idx_prepared() { save = true; }

  bool operator==(const Enabling&) const = default;
};

// The result view's text at start: a single empty line.
inline PaneText single_empty_line() {
  PaneText text;
  text.set_text("\r\n");
  return text;
}

struct MainState {
  PaneText source_view;  // left pane
  PaneText result_view = single_empty_line();  // right pane
  std::string file_name1;  // point list, as the field holds it
  std::string file_name2;  // coordinate list
  std::string file_name3;  // output name
  SourceKind source_kind;
  Enabling enabled;
};

}  // namespace korvani
