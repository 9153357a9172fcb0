// Where the scroll keys take a pane, before the pane's model clamps the place to its text.

#include <gtest/gtest.h>

#include "ui/pane_scrolling.h"

namespace korvani::ui {
namespace {

TEST(ScrollTarget, EachKeyMovesFromTheRowsInView) {
  // In view: rows from 40, columns from 5, 20 rows to a page.
  const struct {
    ScrollKey key;
    bool control;
    ScrollTarget target;
    const char* why;
  } rows[] = {
      {ScrollKey::up, false, {39, 5}, "one row up"},
      {ScrollKey::down, false, {41, 5}, "one row down"},
      {ScrollKey::page_up, false, {20, 5}, "a page up"},
      {ScrollKey::page_down, false, {60, 5}, "a page down"},
      {ScrollKey::left, false, {40, 4}, "one column left"},
      {ScrollKey::right, false, {40, 6}, "one column right"},
      {ScrollKey::home, false, {40, 0}, "Home: the start of the rows in view"},
      {ScrollKey::end, false, {40, far_end}, "End: the end of the rows in view"},
      {ScrollKey::home, true, {0, 0}, "Ctrl+Home: the top of the text"},
      {ScrollKey::end, true, {far_end, 5}, "Ctrl+End: the bottom, the columns kept"},
      {ScrollKey::up, true, {39, 5}, "Control changes nothing for the arrows"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(scroll_target(row.key, row.control, 40, 5, 20), row.target) << row.why;
  }
}

TEST(ScrollTarget, GoesPastTheTopForTheModelToClamp) {
  EXPECT_EQ(scroll_target(ScrollKey::page_up, false, 3, 0, 20), (ScrollTarget{-17, 0}));
  EXPECT_EQ(scroll_target(ScrollKey::left, false, 0, 0, 20), (ScrollTarget{0, -1}));
}

}  // namespace
}  // namespace korvani::ui
