// What the keyboard reaches in each window and what Enter runs in a field: the «...» buttons
// right after their fields, and a list's field with its own load button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/design.h"

namespace korvani::ui {
namespace {

TEST(TabStops, EachBrowseButtonFollowsItsField) {
  // The whole vector is compared, so a stop added, dropped or moved in the main window fails here
  // until this list is changed to match.
  EXPECT_EQ(tab_stops(main_window_design()),
            (std::vector<std::string>{"FileNameEdit1", "FileNameEdit1Browse", "FileNameEdit2", "FileNameEdit2Browse",
                                      "BitBtn1", "Memo1", "Memo2", "Button1", "Button2", "Button3", "Button4",
                                      "Button5", "FileNameEdit3", "FileNameEdit3Browse", "Button6", "PlanButton"}));
  const std::vector<std::string> guide = tab_stops(guide_window_design());
  // Stops the test on a shorter list, since end() - 2 below would otherwise point before its
  // beginning.
  ASSERT_GE(guide.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(guide.end() - 2, guide.end()),
            (std::vector<std::string>{"DirectoryEdit1", "DirectoryEdit1Browse"}))
      << "the guide's folder field is last, its button after it";
  for (const std::string& stop : tab_stops(table_import_design())) {
    EXPECT_EQ(stop.find("Browse"), std::string::npos) << "the import has no fields";
  }
}

TEST(TabStops, EnterInAListsFieldRunsItsOwnLoadButton) {
  const struct {
    const char* why;
    // A reference, so a row asks about the design itself and not a copy of it.
    const WindowDesign& window;
    const char* control;
    // An empty string stands for a field or control where Enter runs no button.
    const char* button;
  } rows[] = {
      {"a point list's field loads the point list", main_window_design(), "FileNameEdit1", "Button1"},
      {"a coordinate list's field loads the coordinate list", main_window_design(), "FileNameEdit2", "Button2"},
      {"the output's field is the program's to fill: no button", main_window_design(), "FileNameEdit3", ""},
      {"a button is no field", main_window_design(), "Button1", ""},
      {"the guide's folder field writes files with TEST: Enter runs nothing there", guide_window_design(),
       "DirectoryEdit1", ""},
      {"a name of one window means nothing in another", guide_window_design(), "FileNameEdit1", ""},
  };
  for (const auto& row : rows) {
    // The rows share the checks below, so a failure needs this text to tell which row it came
    // from.
    SCOPED_TRACE(row.why);
    const std::string_view button = default_button_of(row.window, row.control);
    // Compares the characters, not the pointers, as the left side is a string_view.
    EXPECT_EQ(button, row.button);
    // Only a row with an answer has a button to look up: FileNameEdit1 gives Button1, which must
    // then be a button of the same window, while FileNameEdit3 gives an empty name and skips both
    // checks.
    if (!button.empty()) {
      EXPECT_EQ(row.window.control(button).kind, ControlKind::button);
      EXPECT_EQ(row.window.control(row.control).kind, ControlKind::file_name_field);
    }
  }
}

}  // namespace
}  // namespace korvani::ui
