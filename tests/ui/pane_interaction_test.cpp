// The pane's interaction, events in pixels and what to paint out: the script both front ends
// replay, the runs a row is cut into, dragging past the edges, the wheel, the keys, the bars,
// a new text and a wrapping pane's width.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/pane_script.h"
#include "ui/pane_interaction.h"

namespace korvani::ui {
namespace {

using testing::PaneEvent;
using testing::PaneStep;

// Stands in for a real font so that pixel results can be worked out by hand. The advance is
// fractional on purpose: cell edges then fall between pixels, which brings out rounding. Both
// fields stay writable, because the wrapping test widens the font while the pane is in use.
struct FixedMetrics : PaneFontMetrics {
  double advance = 6.6;
  int height = 13;
  double char_advance() const override { return advance; }
  int row_height() const override { return height; }
};

// A pane of the script's size on a text of its own.
struct Pane {
  // The text goes in and the size is set before show_text, so the first layout already has its
  // width and a wrapping pane breaks its rows at script_columns from the start.
  explicit Pane(const std::string& content, bool wraps = false) : pane(metrics, wraps) {
    text.set_text(content);
    pane.resize(testing::script_width(metrics.advance, metrics.height), testing::script_height(metrics.height));
    pane.show_text(text);
  }
  // The row and column count from the first ones in view, not from the start of the text: with the
  // pane scrolled to row 10 and column 10, cell(2, 2) is the text place {12, 12}.
  PanePoint cell(int row, int column) const {
    PaneStep step{};
    step.row = row;
    step.column = column;
    return testing::script_point(step, metrics.advance, metrics.height);
  }
  // The order of the members matters. The pane is built from metrics and so must be declared after
  // it; metrics also has to live as long as the pane, which takes later changes from this same
  // object.
  FixedMetrics metrics;
  PaneText text;
  PaneInteraction pane;
};

std::string selected(const PaneInteraction& pane) { return pane.model().selected_text(); }

// Replays the shared script on one pane, so each step starts from the state the step before it
// left. The whole visible state is compared after every step, and the trace names the first step
// that goes wrong rather than only a wrong end.
TEST(PaneInteraction, TheScriptEndsWithTheSelectionAndScrollingItAsks) {
  Pane p(testing::script_text());
  ASSERT_EQ(p.pane.visible_rows(), static_cast<std::size_t>(testing::script_rows));
  ASSERT_EQ(p.pane.visible_columns(), static_cast<std::size_t>(testing::script_columns));
  for (const PaneStep& step : testing::pane_script()) {
    SCOPED_TRACE(step.why);
    const PanePoint at = testing::script_point(step, p.metrics.advance, p.metrics.height);
    // Made anew for each step, so that a copied text cannot carry over from an earlier key. The
    // pointer, wheel and focus events leave it as it is.
    PaneKeyResult key;
    switch (step.event) {
      case PaneEvent::focus_in: p.pane.focus(true); break;
      case PaneEvent::press: p.pane.press(at, false); break;
      case PaneEvent::shift_press: p.pane.press(at, true); break;
      case PaneEvent::drag: p.pane.drag(at); break;
      case PaneEvent::release: p.pane.release(); break;
      case PaneEvent::wheel: p.pane.wheel(step.wheel); break;
      case PaneEvent::key: key = p.pane.key(step.key, false); break;
      case PaneEvent::control_key: key = p.pane.key(step.key, true); break;
      case PaneEvent::shift_key: key = p.pane.key(step.key, false, true); break;
      case PaneEvent::control_shift_key: key = p.pane.key(step.key, true, true); break;
      case PaneEvent::focus_out: p.pane.focus(false); break;
    }
    EXPECT_EQ(p.pane.model().anchor(), step.anchor);
    EXPECT_EQ(p.pane.model().caret(), step.caret);
    EXPECT_EQ(p.pane.first_row(), step.first_row);
    EXPECT_EQ(p.pane.first_column(), step.first_column);
    EXPECT_EQ(p.pane.selection_role(), step.focused ? SelectionRole::focused : SelectionRole::unfocused);
    // The copied text is compared only where the script names one.
    if (step.copied) {
      EXPECT_EQ(key.copied, std::optional<std::string>(step.copied));
    }
  }

  // All is selected, in the unfocused colours: each row in view is one selected run of the
  // columns that show, a part row at the bottom and a part column at the right included.
  const double advance = p.metrics.advance;
  const int margin = pane_text_margin(p.metrics.height);
  const std::vector<PaneRun> runs = p.pane.runs();
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(testing::script_rows + 1));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(runs[i].text, "line 0" + std::to_string(i) + " abcde");
    EXPECT_DOUBLE_EQ(runs[i].x, margin);
    EXPECT_EQ(runs[i].y, static_cast<int>(i) * p.metrics.height);
    EXPECT_DOUBLE_EQ(runs[i].width, 13 * advance);
    EXPECT_TRUE(runs[i].selected);
  }
}

TEST(PaneInteraction, CutsEachRowIntoSelectedAndUnselectedRuns) {
  struct Run {
    std::string text;
    // Positions are given in cells and turned into pixels below, so the table does not depend on
    // the font. A run may have more cells than letters: a selected line end adds a cell, so "b"
    // with its line end takes 2.
    int first_cell;  // from the first column in view
    int cells;
    bool selected;
  };
  struct Row {
    const char* why;
    std::string text;
    // The anchor is where the selection starts and the caret where it ends; equal places mean that
    // nothing is selected.
    TextPosition anchor, caret;
    int first_column;
    std::vector<std::vector<Run>> rows;  // the runs of rows 0 and on, as far as there are rows
  };
  const Row rows[] = {
      {"nothing selected: a run per row", "ab\r\ncd", {0, 0}, {0, 0}, 0, {{{"ab", 0, 2, false}}, {{"cd", 0, 2, false}}}},
      {"the middle of a row", "abcdef", {0, 2}, {0, 4}, 0, {{{"ab", 0, 2, false}, {"cd", 2, 2, true}, {"ef", 4, 2, false}}}},
      {"across a line end: its cell is drawn selected, with no text",
       "ab\r\ncd",
       {0, 1},
       {1, 1},
       0,
       {{{"a", 0, 1, false}, {"b", 1, 2, true}}, {{"c", 0, 1, true}, {"d", 1, 1, false}}}},
      {"Cyrillic is cut between letters, not bytes",
       "Жёлудь",
       {0, 1},
       {0, 3},
       0,
       {{{"Ж", 0, 1, false}, {"ёл", 1, 2, true}, {"удь", 3, 3, false}}}},
      {"scrolled sideways: the columns before the first in view are left out",
       "0123456789abcdefghij",
       {0, 2},
       {0, 6},
       4,
       {{{"45", 0, 2, true}, {"6789abcdefghij", 2, 14, false}}}},
      {"a selection wholly left of the view draws nothing selected",
       "0123456789abcdefghij",
       {0, 0},
       {0, 3},
       4,
       {{{"456789abcdefghij", 0, 16, false}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Pane p(row.text);
    // The width matters to the sideways rows: a text of 20 columns in a view of 16 can scroll to
    // column 4 at most, which is just what those rows ask for.
    p.pane.resize(testing::script_width(p.metrics.advance, p.metrics.height) + 30, 200);  // 16 columns
    // The selection is made before the pane is scrolled, since cell() counts from the view. After
    // scrolling to column 4, a press on cell 2 would land on column 6. The plain press sets the
    // anchor and the Shift press moves only the caret.
    p.pane.press(p.cell(static_cast<int>(row.anchor.row), static_cast<int>(row.anchor.column)), false);
    p.pane.press(p.cell(static_cast<int>(row.caret.row), static_cast<int>(row.caret.column)), true);
    p.pane.release();
    p.pane.scroll_bar_to(PaneBar::horizontal, row.first_column);
    ASSERT_EQ(p.pane.first_column(), static_cast<std::size_t>(row.first_column));
    std::vector<PaneRun> expected;
    const int margin = pane_text_margin(p.metrics.height);
    for (std::size_t r = 0; r < row.rows.size(); ++r) {
      for (const Run& run : row.rows[r]) {
        // For "cd" in the middle of "abcdef", the first cell is 2 and the cells are 2: x is 3 + 2
        // * 6.6 = 16.2 and the width 13.2. Runs are expected from the top row down and from left
        // to right within a row.
        expected.push_back({run.text, margin + run.first_cell * p.metrics.advance, static_cast<int>(r) * p.metrics.height,
                            run.cells * p.metrics.advance, run.selected});
      }
    }
    EXPECT_EQ(p.pane.runs(), expected);
  }
}

TEST(PaneInteraction, MapsPointsToTextPlaces) {
  Pane p(testing::script_text());
  p.pane.scroll_bar_to(PaneBar::vertical, 3);
  p.pane.scroll_bar_to(PaneBar::horizontal, 2);
  const int margin = pane_text_margin(p.metrics.height);
  const double advance = p.metrics.advance;
  // The view starts at {3, 2}. For the left half, x is 3 + 29 = 32, and 29 / 6.6 is about 4.4,
  // which rounds to 4 and gives column 6. For the right half, x is 34, and 31 / 6.6 is about 4.7,
  // which rounds to 5 and gives column 7. Rows have to round down, not towards zero: y = -1 is row
  // 2, while a plain integer division by 13 would give 0 and so row 3.
  const struct {
    const char* why;
    PanePoint at;
    TextPosition place;
  } rows[] = {
      {"the margin is before the first column in view", {0, 0}, {3, 2}},
      {"the left half of a cell is before its character", {margin + static_cast<int>(advance * 4.4), 1}, {3, 6}},
      {"the right half is after it", {margin + static_cast<int>(advance * 4.6) + 1, 1}, {3, 7}},
      {"the last pixel of a row is in that row", {0, 2 * p.metrics.height - 1}, {4, 2}},
      {"the next pixel is in the next row", {0, 2 * p.metrics.height}, {5, 2}},
      {"above the area is the row before the first in view", {0, -1}, {2, 2}},
      {"far above is clamped to the top", {0, -100 * p.metrics.height}, {0, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(p.pane.position_at(row.at), row.place);
  }
}

TEST(PaneInteraction, DragsPastEachEdgeScrollOneStepAndPlainMovesDoNothing) {
  Pane p(testing::script_text());
  p.pane.scroll_bar_to(PaneBar::vertical, 10);
  p.pane.scroll_bar_to(PaneBar::horizontal, 10);
  // Pixels inside run from 0 to width - 1, so x = width is already past the right edge and x = -1
  // past the left one.
  const int width = testing::script_width(p.metrics.advance, p.metrics.height);
  const int height = testing::script_height(p.metrics.height);

  p.pane.drag({width + 5, height + 5});
  EXPECT_EQ(p.pane.first_row(), 10u) << "a move with no press is no drag";
  EXPECT_FALSE(p.pane.model().has_selection());

  // The press starts the drag. With the view at row 10 and column 10 it sets the anchor at {12,
  // 12}, which must hold through all the scrolling below.
  p.pane.press(p.cell(2, 2), false);
  const struct {
    const char* why;
    PanePoint at;
    std::size_t first_row, first_column;
  } moves[] = {
      {"past the right edge: a column right", {width, 10}, 10, 11},
      {"past the left edge: a column left", {-1, 10}, 10, 10},
      {"below and right: both", {width + 50, height + 50}, 11, 11},
      {"above and left: both", {-50, -50}, 10, 10},
      {"inside: nothing scrolls", {10, 10}, 10, 10},
  };
  // The moves build on each other, so their order counts. One drag call scrolls by one row or
  // column at most, however far outside the point is: 50 pixels past an edge move the view no
  // further than one pixel does.
  for (const auto& move : moves) {
    SCOPED_TRACE(move.why);
    p.pane.drag(move.at);
    EXPECT_EQ(p.pane.first_row(), move.first_row);
    EXPECT_EQ(p.pane.first_column(), move.first_column);
  }
  EXPECT_EQ(p.pane.model().anchor(), (TextPosition{12, 12})) << "the anchor stays where the press was";
  p.pane.release();
  p.pane.drag({-50, -50});
  EXPECT_EQ(p.pane.first_row(), 10u) << "after the release a move scrolls nothing";
}

TEST(PaneInteraction, WheelScrollsThreeRowsANotchAndKeepsPartNotches) {
  Pane p(testing::script_text());
  // A notch is 120 units and scrolls three rows, so a row is 40 units, and a negative delta
  // scrolls down. The turns add up: the first -20 moves nothing but is kept, and the second
  // completes 40 and moves from row 4 to row 5. The later turns ask for 30 and 300 rows, more than
  // the text has, and stop at its ends.
  const struct {
    const char* why;
    int delta;
    std::size_t first_row;
  } turns[] = {
      {"a notch towards the user", -120, 3},
      {"a third of a notch is a row", -40, 4},
      {"smaller parts add up", -20, 4},
      {"to a row", -20, 5},
      {"a notch away", 120, 2},
      {"up past the top stops there", 10 * 120, 0},
      {"down past the end stops at the last page", -100 * 120, 30 - testing::script_rows},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.why);
    p.pane.wheel(turn.delta);
    EXPECT_EQ(p.pane.first_row(), turn.first_row);
  }
}

// The focus shows as the caret line where the selection ends, only while the pane has the focus
// and the caret is in view; Shift with the arrows moves it across a wrapped row's end.
TEST(PaneInteraction, TheCaretLineShowsTheFocusWhereTheCaretIs) {
  Pane p(testing::script_text());
  const double advance = p.metrics.advance;
  const int height = p.metrics.height;
  const int margin = pane_text_margin(height);
  EXPECT_EQ(p.pane.caret_mark(), std::nullopt) << "no focus, no caret";
  p.pane.focus(true);
  EXPECT_EQ(p.pane.caret_mark(), (PaneCaret{margin, 0, height})) << "focused: at the start of the text";
  p.pane.press(p.cell(1, 2), false);
  // The caret is placed on whole pixels: 3 + 2 * 6.6 = 16.2 is rounded to 16. The cast is needed
  // because std::lround gives a long, which braces do not narrow to an int.
  EXPECT_EQ(p.pane.caret_mark(), (PaneCaret{static_cast<int>(std::lround(margin + 2 * advance)), height, height}));
  // The third argument is Shift: the key moves the caret and extends the selection. Without it, as
  // with page_down below, the key scrolls the view and leaves the caret in its place.
  p.pane.key(PaneKey::end, false, true);
  EXPECT_EQ(p.pane.first_column(), 34u - testing::script_columns) << "the view follows the caret to the line's end";
  EXPECT_EQ(p.pane.caret_mark(),
            (PaneCaret{static_cast<int>(std::lround(margin + testing::script_columns * advance)), height, height}))
      << "at the right edge, after the last column in view";
  p.pane.key(PaneKey::page_down, false);
  EXPECT_EQ(p.pane.caret_mark(), std::nullopt) << "scrolled away by a key without Shift, the caret is out of view";
  // The caret was still at {1, 34}, out of view, and Shift+Up moves it from there, not from the
  // rows now showing.
  p.pane.key(PaneKey::up, false, true);
  EXPECT_EQ(p.pane.model().caret(), (TextPosition{0, 34}));
  EXPECT_NE(p.pane.caret_mark(), std::nullopt) << "Shift brings the view back to the caret";
  p.pane.focus(false);
  EXPECT_EQ(p.pane.caret_mark(), std::nullopt) << "the focus gone, the selection stays but the caret does not show";

  // A line wrapped at the pane's width: the end of its first row and the start of the second
  // are one place.
  Pane wrapped("abcdefgh abcdefghijklmnop", true);
  wrapped.pane.focus(true);
  ASSERT_GT(wrapped.pane.model().row_count(), 2u);
  // Read from the model, so the test holds wherever the wrap puts the first break.
  const std::size_t first_row_columns = wrapped.pane.model().row_columns(0);
  // Stepping right once per column reaches the end of row 0, which is reported as {1, 0} and not
  // as {0, first_row_columns}. If both places counted as separate stops, one of the keys would
  // seem to do nothing.
  for (std::size_t i = 0; i < first_row_columns; ++i) wrapped.pane.key(PaneKey::right, false, true);
  EXPECT_EQ(wrapped.pane.model().caret(), (TextPosition{1, 0})) << "a wrapped row's end reads as the next's start";
  wrapped.pane.key(PaneKey::left, false, true);
  EXPECT_EQ(wrapped.pane.model().caret(), (TextPosition{0, first_row_columns - 1}))
      << "Shift+Left there steps back over a character, not onto the same place";
  EXPECT_EQ(selected(wrapped.pane), std::string("abcdefgh abcdefghijklmnop").substr(0, first_row_columns - 1));
}

TEST(PaneInteraction, KeysScrollSelectAllAndCopy) {
  // The text has a line end and two-byte letters, so the copies below show that both come through
  // unchanged.
  Pane p("ab\r\nвг");
  EXPECT_EQ(p.pane.key(PaneKey::c, true).copied, std::nullopt) << "nothing selected, nothing copied";
  // Whether a key is handled and whether it copied something are separate answers: Ctrl+C with no
  // selection is still taken by the pane.
  EXPECT_TRUE(p.pane.key(PaneKey::c, true).handled);
  const struct {
    const char* why;
    PaneKey key;
    bool control;
    bool handled;
    bool all_selected;
  } keys[] = {
      {"A alone is no command", PaneKey::a, false, false, false},
      {"Ctrl+A", PaneKey::a, true, true, true},
      {"C alone copies nothing", PaneKey::c, false, false, true},
      {"Insert alone neither", PaneKey::insert, false, false, true},
  };
  // The keys share one pane. After Ctrl+A the selection has to outlast the plain C and the plain
  // Insert, so that the copies after the loop find all of the text selected.
  for (const auto& k : keys) {
    SCOPED_TRACE(k.why);
    const PaneKeyResult result = p.pane.key(k.key, k.control);
    EXPECT_EQ(result.handled, k.handled);
    EXPECT_EQ(result.copied, std::nullopt);
    EXPECT_EQ(selected(p.pane), k.all_selected ? "ab\r\nвг" : "");
  }
  EXPECT_EQ(p.pane.key(PaneKey::c, true).copied, std::optional<std::string>("ab\r\nвг"));
  EXPECT_EQ(p.pane.key(PaneKey::insert, true).copied, std::optional<std::string>("ab\r\nвг")) << "Ctrl+Insert";
}

TEST(PaneInteraction, ScrollBarsCountRowsAndColumnsAndTheirActionsStayInTheText) {
  Pane p(testing::script_text());
  // These have to stay constants. Values such as 1 + rows fill std::size_t fields inside braces,
  // and C++ accepts an int there only as a constant that is not negative.
  const int rows = testing::script_rows;
  const int columns = testing::script_columns;
  // The three values are the count of rows or columns in the text, how many fit in the view, and
  // the first one showing. The last value is the count less the page, so the last page ends with
  // the text and leaves no blank rows.
  EXPECT_EQ(p.pane.bar(PaneBar::vertical), (PaneScrollBar{30, rows, 0}));
  EXPECT_EQ(p.pane.bar(PaneBar::horizontal), (PaneScrollBar{34, columns, 0}));
  EXPECT_EQ(p.pane.bar(PaneBar::vertical).last_value(), 30 - rows);

  // Each step starts where the one before it ended: a line and a page down reach 1 + rows, a line
  // up goes back to rows, and a page up from there is back at 0. Moving one bar must leave the
  // other direction as it was.
  const struct {
    const char* why;
    PaneBar bar;
    BarAction action;
    std::size_t first_row, first_column;
  } steps[] = {
      {"a line down", PaneBar::vertical, BarAction::line_forward, 1, 0},
      {"a page down", PaneBar::vertical, BarAction::page_forward, 1 + rows, 0},
      {"a line up", PaneBar::vertical, BarAction::line_back, rows, 0},
      {"a page up stops at the top", PaneBar::vertical, BarAction::page_back, 0, 0},
      {"the bottom", PaneBar::vertical, BarAction::to_end, 30 - rows, 0},
      {"a column right", PaneBar::horizontal, BarAction::line_forward, 30 - rows, 1},
      {"the right end", PaneBar::horizontal, BarAction::to_end, 30 - rows, 34 - columns},
      {"a page left", PaneBar::horizontal, BarAction::page_back, 30 - rows, 34 - 2 * columns},
      {"the left end", PaneBar::horizontal, BarAction::to_start, 30 - rows, 0},
      {"the top", PaneBar::vertical, BarAction::to_start, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.why);
    p.pane.scroll_bar(step.bar, step.action);
    EXPECT_EQ(p.pane.first_row(), step.first_row);
    EXPECT_EQ(p.pane.first_column(), step.first_column);
    EXPECT_EQ(p.pane.bar(PaneBar::vertical).value, static_cast<int>(step.first_row)) << "the bar follows";
  }
  p.pane.scroll_bar_to(PaneBar::vertical, 1000);
  EXPECT_EQ(p.pane.first_row(), 30u - rows) << "a value past the end is the last page";
}

TEST(PaneInteraction, ShowsANewTextFromItsTopAndLeavesTheSameOneAsItIs) {
  Pane p(testing::script_text());
  p.pane.scroll_bar_to(PaneBar::vertical, 7);
  p.pane.key(PaneKey::a, true);
  // Taking the repaint also clears it, and the scroll and the selection before it ask for one
  // together. It has to be taken here, or the check after show_text could not tell an old request
  // from a new one.
  ASSERT_TRUE(p.pane.take_repaint());
  EXPECT_FALSE(p.pane.take_repaint()) << "once per change";

  p.pane.show_text(p.text);
  EXPECT_EQ(p.pane.first_row(), 7u) << "the same text unchanged is left as shown";
  EXPECT_TRUE(p.pane.model().has_selection());
  EXPECT_FALSE(p.pane.take_repaint());

  p.text.append_line("one more");
  p.pane.show_text(p.text);
  EXPECT_EQ(p.pane.first_row(), 0u) << "a changed text is read from its top";
  EXPECT_FALSE(p.pane.model().has_selection());
  EXPECT_TRUE(p.pane.take_repaint());

  PaneText other;
  other.set_text("other");
  // Scrolled down again first, so that the row 0 expected below comes from showing the other text
  // and is not left over from the step before.
  p.pane.scroll_bar_to(PaneBar::vertical, 7);
  p.pane.show_text(other);
  EXPECT_EQ(p.pane.model().row_text(0), "other") << "another text is shown even at an equal revision";
  EXPECT_EQ(p.pane.first_row(), 0u);
}

TEST(PaneInteraction, AWrappingPaneBreaksAtItsWidthAndAgainWhenTheWidthOrFontChanges) {
  // The long line has 151 characters: a word of 50, a space and a word of 100. Both words are
  // wider than the narrow pane, so breaking at the space alone would not be enough.
  const std::string long_line = std::string(50, 'x') + " " + std::string(100, 'y');
  Pane p(long_line + "\r\nshort", true);
  const std::size_t narrow_rows = p.pane.model().row_count();
  EXPECT_EQ(p.pane.model().wrap_width(), static_cast<std::size_t>(testing::script_columns));
  EXPECT_GT(narrow_rows, 10u);
  EXPECT_EQ(p.pane.bar(PaneBar::horizontal).last_value(), 0) << "nothing is left to scroll sideways";

  // With the margin of 3 taken off, 997 / 6.6 gives 151 whole columns, just the length of the long
  // line.
  p.pane.resize(1000, 100);
  EXPECT_EQ(p.pane.model().wrap_width(), p.pane.visible_columns());
  EXPECT_LT(p.pane.model().row_count(), narrow_rows) << "a wider pane needs fewer rows";

  p.metrics.advance = 20;
  // Changing the metrics tells the pane nothing by itself; this call makes it count its columns
  // and break its rows again.
  p.pane.font_changed();
  // Integer division drops the part column: 997 / 20 is 49, one less than the 50 letters of the
  // first word.
  EXPECT_EQ(p.pane.visible_columns(), static_cast<std::size_t>((1000 - pane_text_margin(13)) / 20));
  EXPECT_EQ(p.pane.model().wrap_width(), p.pane.visible_columns()) << "a wider font breaks sooner";
}

// The values fit a quarter of the row height rounded to the nearest pixel, halves up: 11 gives
// 2.75 and so 3, 17 gives 4.25 and so 4, and 22 gives 5.5 and so 6. A height of 0 gives no margin.
TEST(PaneInteraction, TheTextMarginGrowsWithTheFont) {
  const struct {
    int row_height;
    int margin;
  } rows[] = {{0, 0}, {11, 3}, {13, 3}, {17, 4}, {22, 6}};
  for (const auto& row : rows) EXPECT_EQ(pane_text_margin(row.row_height), row.margin) << row.row_height;
}

}  // namespace
}  // namespace korvani::ui
