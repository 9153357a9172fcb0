// The pane view: line index, wrapping, selection and scrolling of a pane's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/pane_text.h"
#include "ui/pane_view_model.h"

namespace korvani {
namespace {

using ui::ColumnRange;
using ui::PaneViewModel;
using ui::TextPosition;

// Stands for a table row that leaves its view unwrapped. wrap() returns early on it, so 0 never
// reaches set_wrap_width, which would count it as a width of 1.
constexpr std::size_t no_wrap = 0;

// Copies each row into a string of its own, so the result can be compared with a list of literals
// and does not depend on the view afterwards.
std::vector<std::string> rows_of(const PaneViewModel& view) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < view.row_count(); ++row) rows.emplace_back(view.row_text(row));
  return rows;
}

// The tests keep the result in a variable declared before the view. The view reads the same text
// again on refresh(), so the text has to outlive it.
PaneText text_of(std::string text) {
  PaneText pane;
  pane.set_text(std::move(text));
  return pane;
}

// Sets the width before turning wrapping on, so the rows are wrapped once, at the wanted width. In
// the other order they would first be wrapped at whatever width the view had.
void wrap(PaneViewModel& view, std::size_t width) {
  if (width == no_wrap) return;
  view.set_wrap_width(width);
  view.set_wrapping(true);
}

// Only the pair CR LF ends a line, so a text with n pairs has n + 1 lines, the last of them
// possibly empty.
TEST(PaneViewModel, IndexesLinesAtCrLf) {
  struct Row {
    const char* why;
    std::string text;
    std::vector<std::string> lines;
    // In code points, without the line end: "Точка 1" is 12 bytes but 7 columns.
    std::size_t longest;
  };
  // The two rows that mix Ж with Latin letters catch a widest line chosen by bytes, in either
  // order: 10 bytes of Ж are 5 columns and lose to the 6 of "abcdef", and 6 bytes of Ж are 3
  // columns and lose to the 5 of "abcde".
  const Row rows[] = {
      {"an empty text is one empty line", "", {""}, 0},
      {"a text without a final line end", "abc", {"abc"}, 3},
      {"a final CR LF shows as an empty last line", "abc\r\n", {"abc", ""}, 3},
      {"the longest line need not be the first", "ab\r\ncde", {"ab", "cde"}, 3},
      {"line ends alone make empty lines", "\r\n\r\n", {"", "", ""}, 0},
      {"Cyrillic is counted in code points, not bytes", "Точка 1\r\nРепер\r\n", {"Точка 1", "Репер", ""}, 7},
      {"a line of many bytes is not the widest for that", "ЖЖЖЖЖ\r\nabcdef", {"ЖЖЖЖЖ", "abcdef"}, 6},
      {"a wider line after a longer one in bytes", "abcde\r\nЖЖЖ", {"abcde", "ЖЖЖ"}, 5},
      {"a lone LF or CR is a character of the line", "a\nb\rc\r\nd", {"a\nb\rc", "d"}, 5},
      {"a CR at the very end is a character", "ab\r", {"ab\r"}, 3},
      {"a LF at the very start is a character", "\nab", {"\nab"}, 3},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    // The constructor builds the index, so no refresh() is needed first. Wrapping is off in a new
    // view, so its rows are the lines and rows_of can be compared with them.
    const PaneViewModel view(text);
    EXPECT_EQ(view.line_count(), row.lines.size()) << row.why;
    EXPECT_EQ(rows_of(view), row.lines) << row.why;
    EXPECT_EQ(view.longest_row_columns(), row.longest) << row.why;
  }
}

// The rest of a line that fits the width becomes one row, spaces and all. Otherwise the row ends
// after the last space among its first width characters, or at the width if there is none. "ab cd
// ef" at 5: the first five are "ab cd", so the row is "ab ", and the remaining "cd ef" fits whole.
TEST(PaneViewModel, WrapsLinesIntoRowsOfAtMostTheWidth) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    std::vector<std::string> rows;
    // The widest row made, a space at its end included: "aaa bbb" at width 5 gives "aaa " and
    // "bbb", so 4.
    std::size_t longest;
  };
  const Row rows[] = {
      {"a line as wide as the row fits", "abc", 3, {"abc"}, 3},
      {"breaks after the last space, which stays at the row's end", "one two three", 8, {"one two ", "three"}, 8},
      {"the last of several spaces in the row", "ab cd ef", 5, {"ab ", "cd ef"}, 5},
      {"a run of spaces breaks after the row's last one", "ab   cd", 4, {"ab  ", " cd"}, 4},
      {"a row without a space breaks hard", "abcdefgh", 3, {"abc", "def", "gh"}, 3},
      {"a space just past the width starts the next row", "abcde fgh", 5, {"abcde", " fgh"}, 5},
      {"Cyrillic breaks at a space by code points", "Репер Точка", 6, {"Репер ", "Точка"}, 6},
      {"Cyrillic breaks hard by code points, never inside a letter", "ЖЖЖЖЖЖЖ", 3, {"ЖЖЖ", "ЖЖЖ", "Ж"}, 3},
      {"width 1: every character its own row, a space too", "ab c", 1, {"a", "b", " ", "c"}, 1},
      {"lines wrap apart and an empty line keeps its row", "abcd\r\n\r\nef", 2, {"ab", "cd", "", "ef"}, 2},
      {"a final CR LF still gives an empty last row", "abc\r\n", 2, {"ab", "c", ""}, 2},
      {"the widest row, not the width, when breaks fall at spaces", "aaa bbb", 5, {"aaa ", "bbb"}, 4},
      {"short lines leave the widest row below the width", "ab\r\nЖ", 10, {"ab", "Ж"}, 2},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    EXPECT_EQ(rows_of(view), row.rows) << row.why;
    EXPECT_EQ(view.longest_row_columns(), row.longest) << row.why;
  }
}

// Whatever the text and width: the rows hold every character once, in order; none is wider
// than the width; and a row that does not end its line is full or ends with a space.
TEST(PaneViewModel, WrappedRowsKeepEveryCharacterAndTheWidth) {
  // Between them the texts have an empty line, a line of spaces only, runs of spaces, words longer
  // than the narrow widths, two-byte letters and no text at all.
  const std::string texts[] = {
      "Точка 1 2345.67 890.12\r\n\r\nРепер  длинноеслово x\r\n",
      "a bb ccc dddd eeeee ffffff\r\n   \r\nЖЖЖЖЖЖЖЖЖЖЖЖЖ ЖЖ Ж",
      "",
  };
  for (const std::string& content : texts) {
    const PaneText text = text_of(content);
    std::string without_line_ends;
    for (std::size_t at = 0; at < content.size(); ++at) {
      // The extra ++at skips the CR and the loop's own step skips the LF. A lone CR or LF would be
      // kept as a character. At the last byte compare() sees one character only, so it finds no
      // pair and does not read past the end.
      if (content.compare(at, 2, "\r\n") == 0) ++at; else without_line_ends += content[at];
    }
    for (std::size_t width = 1; width <= 12; ++width) {
      PaneViewModel view(text);
      wrap(view, width);
      std::string joined;
      for (std::size_t row = 0; row < view.row_count(); ++row) {
        const std::string_view row_text = view.row_text(row);
        joined += row_text;
        EXPECT_LE(view.row_columns(row), width) << content << " width " << width << " row " << row;
        // A column past the row's end counts as its end, so npos gives the byte offset just after
        // the row's last character without the test counting letters.
        const std::size_t row_end = view.offset_of({row, std::string::npos});
        // A row ends its line when the text stops there or CR LF follows. After a row that merely
        // wraps comes the next character of the same line.
        const bool ends_line = row_end == content.size() || content.compare(row_end, 2, "\r\n") == 0;
        // This also keeps back() from being called on an empty row, which would be undefined: an
        // empty row comes from an empty line, and so ends it.
        if (!ends_line) {
          EXPECT_TRUE(view.row_columns(row) == width || row_text.back() == ' ')
              << content << " width " << width << " row " << row;
        }
      }
      // Shows that a space at a break is neither dropped nor repeated, and that no letter is lost
      // between rows.
      EXPECT_EQ(joined, without_line_ends) << content << " width " << width;
    }
  }
}

// Both setters return whether the rows changed, so a caller can tell when the layout it has is out
// of date.
TEST(PaneViewModel, ChangingTheWidthOrTheWrappingRewrapsOnlyWhenTheRowsChange) {
  const PaneText text = text_of("abcdef\r\ngh");
  PaneViewModel view(text);

  // The width is still stored, although nothing is wrapped yet; turning wrapping on below uses
  // this 4.
  EXPECT_FALSE(view.set_wrap_width(4)) << "not wrapping: the rows stay lines";
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"abcdef", "gh"}));
  EXPECT_EQ(view.longest_row_columns(), 6u);

  EXPECT_TRUE(view.set_wrapping(true)) << "the width set before is used";
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"abcd", "ef", "gh"}));
  EXPECT_FALSE(view.set_wrapping(true)) << "already wrapping";

  EXPECT_TRUE(view.set_wrap_width(3));
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"abc", "def", "gh"}));
  EXPECT_FALSE(view.set_wrap_width(3)) << "the same width";

  // A row has to take at least one character, or wrapping would never get through a line. At width
  // 1 the 6 + 2 letters make the 8 rows expected below.
  EXPECT_TRUE(view.set_wrap_width(0)) << "a width below 1 counts as 1";
  EXPECT_EQ(view.wrap_width(), 1u);
  EXPECT_EQ(view.row_count(), 8u);
  EXPECT_EQ(view.longest_row_columns(), 1u);

  EXPECT_TRUE(view.set_wrapping(false));
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"abcdef", "gh"}));
  EXPECT_EQ(view.longest_row_columns(), 6u);
}

// The copy equals the bytes of the text between the offsets of the two ends, whichever comes
// first. With "abcd\r\nef" at width 2, {1, 1} is offset 3 and {2, 1} is offset 7, which gives
// "d\r\ne". A wrap adds no bytes to the text, so it adds none to the copy.
TEST(PaneViewModel, CopiesTheSelectedTextWithCrLfBetweenLinesOnly) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    TextPosition anchor;
    TextPosition caret;
    std::string copied;
  };
  const Row rows[] = {
      {"within a row", "abcdef", no_wrap, {0, 1}, {0, 4}, "bcd"},
      {"backwards within a row", "abcdef", no_wrap, {0, 4}, {0, 1}, "bcd"},
      {"across lines", "ab\r\ncd\r\nef", no_wrap, {0, 1}, {2, 1}, "b\r\ncd\r\ne"},
      {"backwards across lines", "ab\r\ncd\r\nef", no_wrap, {2, 1}, {0, 1}, "b\r\ncd\r\ne"},
      {"a whole line with its line end", "ab\r\ncd", no_wrap, {0, 0}, {1, 0}, "ab\r\n"},
      {"across wrapped rows of one line: no line end where a row wraps", "abcdef", 2, {0, 1}, {2, 1}, "bcde"},
      {"across wrapped rows and a real line end", "abcd\r\nef", 2, {1, 1}, {2, 1}, "d\r\ne"},
      {"a space at a wrap is copied once", "ab cd", 3, {0, 0}, {1, 2}, "ab cd"},
      {"Cyrillic columns are letters", "Точка", no_wrap, {0, 1}, {0, 3}, "оч"},
      {"Cyrillic across wrapped rows", "Репер Точка", 6, {0, 3}, {1, 2}, "ер То"},
      {"an empty selection copies nothing", "abc", no_wrap, {0, 2}, {0, 2}, ""},
      {"the end of a wrapped row is the next row's start", "abcd", 2, {0, 2}, {1, 0}, ""},
      {"a column past the row's end is its end", "ab\r\ncd", no_wrap, {0, 9}, {1, 1}, "\r\nc"},
      {"a row past the last is the end of the text", "ab\r\ncd", no_wrap, {1, 1}, {7, 0}, "d"},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    // Selects after wrapping, because the places in the table count rows as they are wrapped.
    view.select(row.anchor, row.caret);
    EXPECT_EQ(view.selected_text(), row.copied) << row.why;
    // Whether there is a selection depends on the text between the ends, not on the places being
    // equal: in "abcd" at width 2, {0, 2} and {1, 0} differ but are both offset 2, so nothing is
    // selected.
    EXPECT_EQ(view.has_selection(), !row.copied.empty()) << row.why;
  }
}

TEST(PaneViewModel, SelectAllCopiesTheWholeText) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    // The end of the last row as wrapped. At width 4 the last text gives "Точк", "а 1 ", "2 3",
    // "abcd" and "efg", so the caret is at {4, 3}.
    TextPosition caret;
  };
  const Row rows[] = {
      {"an empty text", "", no_wrap, {0, 0}},
      {"a final CR LF ends on the empty last line", "ab\r\ncd\r\n", no_wrap, {2, 0}},
      {"Cyrillic without a final line end", "Точка\r\nРепер", no_wrap, {1, 5}},
      {"wrapped rows", "Точка 1 2 3\r\nabcdefg", 4, {4, 3}},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    view.select_all();
    EXPECT_EQ(view.selected_text(), row.text) << row.why;
    EXPECT_EQ(view.anchor(), (TextPosition{0, 0})) << row.why;
    EXPECT_EQ(view.caret(), row.caret) << row.why;
  }
}

// Each call measures from the anchor, not from the caret before it. The second call therefore
// crosses to the other side of {1, 1} and drops what the first one had selected after it.
TEST(PaneViewModel, ExtendingTheSelectionKeepsTheAnchor) {
  const PaneText text = text_of("ab\r\ncd\r\nef");
  PaneViewModel view(text);
  view.select({1, 1}, {1, 1});
  view.extend_selection({2, 2});
  EXPECT_EQ(view.selected_text(), "d\r\nef");
  view.extend_selection({0, 0});
  EXPECT_EQ(view.selected_text(), "ab\r\nc");
  EXPECT_EQ(view.anchor(), (TextPosition{1, 1}));
  EXPECT_EQ(view.caret(), (TextPosition{0, 0}));
}

// Adds the row's starting byte and the bytes of the letters before the column. "abЖd" at width 2
// has "Жd" as its second row, from byte 2, so {1, 1} is 2 + 2 = 4. Places outside the text are
// clamped rather than refused.
TEST(PaneViewModel, MapsPlacesToByteOffsets) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    TextPosition position;
    std::size_t offset;
  };
  const Row rows[] = {
      {"the start", "ab\r\ncd", no_wrap, {0, 0}, 0},
      {"a later line begins after CR LF", "ab\r\ncd", no_wrap, {1, 1}, 5},
      {"a Cyrillic letter is two bytes", "Жa", no_wrap, {0, 1}, 2},
      {"a column past the row's end is its end, before CR LF", "ab\r\ncd", no_wrap, {0, 9}, 2},
      {"a row past the last is the end of the text", "ab\r\ncd", no_wrap, {5, 0}, 6},
      {"a wrapped row starts where the last one stopped", "abЖd", 2, {1, 1}, 4},
      {"a wrapped row's end is the next row's start, not a line end", "abcd", 2, {0, 5}, 2},
      {"the empty last line after a final CR LF", "ab\r\n", no_wrap, {1, 0}, 4},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    EXPECT_EQ(view.offset_of(row.position), row.offset) << row.why;
  }
}

// The way back from offset_of, except that a wrap point has two places and the next row's start is
// chosen: {0, 2} in "abcd" at width 2 is offset 2, which comes back as {1, 0}. An offset inside a
// letter or a CR LF moves back to its start.
TEST(PaneViewModel, MapsByteOffsetsToPlaces) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    std::size_t offset;
    TextPosition position;
  };
  const Row rows[] = {
      {"the start", "ab\r\ncd", no_wrap, 0, {0, 0}},
      {"just before CR LF is the line's end", "ab\r\ncd", no_wrap, 2, {0, 2}},
      {"inside CR LF goes back to the line's end", "ab\r\ncd", no_wrap, 3, {0, 2}},
      {"just after CR LF is the next line", "ab\r\ncd", no_wrap, 4, {1, 0}},
      {"inside a letter goes back to its start", "Жa", no_wrap, 1, {0, 0}},
      {"after a Cyrillic letter is column 1", "Жa", no_wrap, 2, {0, 1}},
      {"past the end is the end", "ab\r\ncd", no_wrap, 99, {1, 2}},
      {"a wrap point is the start of the next row", "abcd", 2, 2, {1, 0}},
      {"within a wrapped row of Cyrillic", "ЖЖЖЖ", 3, 8, {1, 1}},
      {"the empty last line", "ab\r\n", no_wrap, 4, {1, 0}},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    EXPECT_EQ(view.position_of(row.offset), row.position) << row.why;
  }
}

// The range is half open. A row followed by CR LF has one more cell after its letters for the line
// end, selected only when the selection goes on past it. In "ab" from column 1 into a later line
// that is {1, 3}: the "b" and the line end.
TEST(PaneViewModel, TellsWhichCellsOfARowAreSelected) {
  struct Row {
    const char* why;
    std::string text;
    std::size_t width;
    TextPosition anchor;
    TextPosition caret;
    std::size_t row;
    ColumnRange selected;
  };
  const Row rows[] = {
      {"the first line from the anchor, with its line end cell", "ab\r\ncd\r\nef", no_wrap, {0, 1}, {2, 1}, 0, {1, 3}},
      {"a line wholly inside, line end too", "ab\r\ncd\r\nef", no_wrap, {0, 1}, {2, 1}, 1, {0, 3}},
      {"the last line up to the caret", "ab\r\ncd\r\nef", no_wrap, {0, 1}, {2, 1}, 2, {0, 1}},
      {"backwards gives the same cells", "ab\r\ncd\r\nef", no_wrap, {2, 1}, {0, 1}, 0, {1, 3}},
      {"a line outside the selection", "ab\r\ncd\r\nef", no_wrap, {0, 0}, {0, 2}, 1, {0, 0}},
      {"ending at a line's end leaves its line end out", "ab\r\ncd", no_wrap, {0, 0}, {0, 2}, 0, {0, 2}},
      {"starting at the next line's start takes nothing of this one", "ab\r\ncd", no_wrap, {1, 0}, {1, 2}, 0, {0, 0}},
      {"the last line has no line end cell", "ab\r\ncd", no_wrap, {0, 0}, {1, 2}, 1, {0, 2}},
      {"a wrapped row has no line end cell", "abcdef", 2, {0, 1}, {2, 1}, 0, {1, 2}},
      {"a wrapped row wholly inside", "abcdef", 2, {0, 1}, {2, 1}, 1, {0, 2}},
      {"Cyrillic cells are letters", "ЖЖЖЖ", no_wrap, {0, 1}, {0, 3}, 0, {1, 3}},
      {"an empty line inside shows its line end cell", "a\r\n\r\nb", no_wrap, {0, 0}, {2, 1}, 1, {0, 1}},
      {"no selection, no cells", "abc", no_wrap, {0, 1}, {0, 1}, 0, {0, 0}},
  };
  for (const Row& row : rows) {
    const PaneText text = text_of(row.text);
    PaneViewModel view(text);
    wrap(view, row.width);
    view.select(row.anchor, row.caret);
    EXPECT_EQ(view.selected_columns(row.row), row.selected) << row.why;
  }
}

// The same half-open rule asked cell by cell: the anchor's cell is in and the caret's is out, as
// the selection runs forwards here.
TEST(PaneViewModel, IsSelectedAnswersForSingleCells) {
  const PaneText text = text_of("ab\r\ncd");
  PaneViewModel view(text);
  view.select({0, 1}, {1, 1});
  EXPECT_FALSE(view.is_selected(0, 0)) << "before the anchor";
  EXPECT_TRUE(view.is_selected(0, 1)) << "the anchor's own cell";
  EXPECT_TRUE(view.is_selected(0, 2)) << "the line end";
  EXPECT_FALSE(view.is_selected(0, 3)) << "past the line end";
  EXPECT_TRUE(view.is_selected(1, 0)) << "before the caret";
  EXPECT_FALSE(view.is_selected(1, 1)) << "the caret's cell";
}

TEST(PaneViewModel, ClampsTheFirstVisibleRowAndColumn) {
  std::string content;
  for (int line = 0; line < 10; ++line) content += "line " + std::to_string(line) + "\r\n";
  content += "the longest line";  // 11 rows, 16 columns
  const PaneText text = text_of(content);
  const PaneViewModel view(text);
  // The limits expected in both tables are worked out from these two sizes, so the test stops here
  // if they are wrong.
  ASSERT_EQ(view.row_count(), 11u);
  ASSERT_EQ(view.longest_row_columns(), 16u);

  struct Row {
    const char* why;
    // Signed, because a scroll up or left can ask for a place before the first one.
    std::ptrdiff_t wanted;
    std::size_t visible;
    std::size_t first;
  };
  // The largest first row is the row count less the rows visible, and never below 0: with 4
  // visible, 11 - 4 = 7.
  const Row rows[] = {
      {"within range stays", 3, 4, 3},
      {"a scroll up past the top stops at 0", -5, 4, 0},
      {"the last page stays full", 9, 4, 7},
      {"far past the end", 1000, 4, 7},
      {"a window taller than the text shows it from the top", 2, 20, 0},
      {"a window exactly as tall", 1, 11, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(view.clamp_first_row(row.wanted, row.visible), row.first) << row.why;
  }

  // The same rule across the longest row: 16 - 10 = 6. With 40 columns visible nothing is left to
  // scroll, so the answer is 0.
  const Row columns[] = {
      {"within range stays", 2, 10, 2},
      {"left of the first column stops at 0", -1, 10, 0},
      {"the longest line's end stays at the right edge", 9, 10, 6},
      {"a window wider than the longest line does not scroll", 3, 40, 0},
  };
  for (const Row& column : columns) {
    EXPECT_EQ(view.clamp_first_column(column.wanted, column.visible), column.first) << column.why;
  }
}

// The selection stays on the same characters while its places are worked out anew. {1, 0} and {3,
// 0} at width 2 are offsets 2 and 6. At width 3 the rows are "abc", "def" and "gh", which puts
// them at {0, 2} and {2, 0}.
TEST(PaneViewModel, ASelectionSurvivesAChangeOfWidth) {
  const PaneText text = text_of("abcdefgh");
  PaneViewModel view(text);
  wrap(view, 2);
  view.select({1, 0}, {3, 0});
  ASSERT_EQ(view.selected_text(), "cdef");
  view.set_wrap_width(3);
  EXPECT_EQ(view.selected_text(), "cdef");
  EXPECT_EQ(view.anchor(), (TextPosition{0, 2}));
  EXPECT_EQ(view.caret(), (TextPosition{2, 0}));
  view.set_wrapping(false);
  EXPECT_EQ(view.anchor(), (TextPosition{0, 2}));
  EXPECT_EQ(view.caret(), (TextPosition{0, 6}));
}

// The view does not follow its text by itself: after a change its owner has to call refresh(),
// which returns whether there was anything to rebuild.
TEST(PaneViewModel, RebuildsOnlyWhenTheTextChanged) {
  PaneText text;
  text.append_line("abc");
  PaneViewModel view(text);
  view.select_all();

  EXPECT_FALSE(view.refresh()) << "nothing changed since it was made";
  EXPECT_EQ(view.selected_text(), "abc\r\n") << "the selection stays while the text does";

  text.append_line("defgh");
  // Still "abc" and the empty row after its CR LF, since append_line ends each line it adds.
  EXPECT_EQ(view.row_count(), 2u) << "the index is the old text's until refreshed";
  EXPECT_TRUE(view.refresh());
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"abc", "defgh", ""}));
  EXPECT_EQ(view.longest_row_columns(), 5u);
  EXPECT_FALSE(view.has_selection()) << "the old selection belonged to the old text";
  EXPECT_FALSE(view.refresh()) << "refreshed already";

  wrap(view, 2);
  // The copy is complete before set_text runs, so the text is not read while it is being replaced.
  text.set_text(std::string(text.whole_text()));
  EXPECT_TRUE(view.refresh()) << "a new revision counts even with the same bytes";
  // Wrapping and its width belong to the view and outlast a change of text, unlike the selection.
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{"ab", "c", "de", "fg", "h", ""})) << "wrapped again";

  // Even a cleared text leaves one empty row, so row 0 exists whatever the text.
  text.clear();
  EXPECT_TRUE(view.refresh());
  EXPECT_EQ(rows_of(view), (std::vector<std::string>{""}));
  EXPECT_EQ(view.longest_row_columns(), 0u);
}

}  // namespace
}  // namespace korvani
