#pragma once
// A read-only text pane's behaviour, apart from any toolkit: the front end measures its font,
// passes on events in pixels of the pane's text area, and paints the runs this hands back.
// Everything a user does in a pane (scrolling, selecting by mouse and key, copying) is here,
// so both front ends behave the same.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/pane_text.h"
#include "ui/pane_view_model.h"

namespace korvani::ui {

// The pane font as the front end measures it. A fixed-pitch font: every character advances
// the same; fractional advances are welcome, a rounded one drifts off the glyphs along a row.
class PaneFontMetrics {
 public:
  virtual ~PaneFontMetrics() = default;
  virtual double char_advance() const = 0;
  virtual int row_height() const = 0;
};

// A place in the pane's text area, in pixels from its top left corner; may lie outside it
// while a drag goes on.
struct PanePoint {
  int x = 0;
  int y = 0;
};

enum class PaneKey { up, down, page_up, page_down, left, right, home, end, a, c, insert };

enum class PaneBar { vertical, horizontal };

enum class BarAction { line_back, line_forward, page_back, page_forward, to_start, to_end };

// How a selected run is coloured: in the selection colours of a focused control, or, when
// another control has the focus, in the platform's colours for a selection kept visible.
enum class SelectionRole { focused, unfocused };

// A piece of one row to draw: its characters (UTF-8) from the left edge x of the cell of its
// first, on the row whose top is y, and the cells it covers, which for a selected run may
// take in the cell of the line end, beyond the characters.
struct PaneRun {
  std::string_view text;
  double x = 0;
  int y = 0;
  double width = 0;
  bool selected = false;
  bool operator==(const PaneRun&) const = default;
};

// A scroll bar in rows or columns: the value runs from 0 to total - page.
struct PaneScrollBar {
  int total = 0;
  int page = 1;
  int value = 0;
  int last_value() const { return total > page ? total - page : 0; }
  bool operator==(const PaneScrollBar&) const = default;
};

// The caret line a focused pane draws, as a read-only text box shows where its selection ends:
// its left edge and top in pixels of the text area, and its height.
struct PaneCaret {
  int x = 0;
  int y = 0;
  int height = 0;
  bool operator==(const PaneCaret&) const = default;
};

// What a key did: whether the pane used it, and text for the clipboard when it copied.
struct PaneKeyResult {
  bool handled = false;
  std::optional<std::string> copied;
};

// Pixels between the pane's left edge and the first column, so the text does not touch the
// frame; they grow with the font, as the font grows with the screen's resolution.
int pane_text_margin(int row_height);

// Rows a wheel notch scrolls.
inline constexpr int wheel_rows = 3;
// A notch of the wheel in the units both platforms report.
inline constexpr int wheel_notch = 120;

class PaneInteraction {
 public:
  // The metrics must outlive the interaction; they are read again on font_changed().
  PaneInteraction(const PaneFontMetrics& metrics, bool wraps);

  // Shows the text, which must outlive the interaction or the next show_text, from its top
  // when it is another text or has changed since; the same text unchanged is left as shown.
  void show_text(const PaneText& text);
  void font_changed();
  void resize(int width, int height);
  void focus(bool focused);

  // The left button: a press places the caret (Shift extends the selection from its anchor),
  // a drag extends the selection and, past an edge, scrolls a row or a column each move.
  void press(PanePoint at, bool shift);
  void drag(PanePoint at);
  void release();
  // delta: the wheel's turn, wheel_notch a notch, positive away from the user; the rest of a
  // part notch is kept for the next turn.
  void wheel(int delta);
  // The keys scroll the view; with Shift the keys that move (the arrows, Page Up and Down, Home
  // and End, with Control the text's start and end) move the caret instead and the selection
  // follows it from its anchor, the view following the caret, as in a read-only text box.
  PaneKeyResult key(PaneKey key, bool control, bool shift = false);
  void scroll_bar(PaneBar bar, BarAction action);
  void scroll_bar_to(PaneBar bar, int value);
  // Selects the line (from 0) of the text shown and scrolls so that it stands in the middle of
  // the view, from its first column: the window shows where a command stopped.
  void select_line(std::size_t line);

  // True once after anything shown (rows, selection, colours, scroll bars) has changed.
  bool take_repaint();

  const PaneViewModel& model() const { return *model_; }
  bool wraps() const { return wraps_; }
  bool focused() const { return focused_; }
  bool dragging() const { return dragging_; }
  std::size_t first_row() const { return first_row_; }
  std::size_t first_column() const { return first_column_; }
  // Whole rows and columns that fit the text area, at least 1.
  std::size_t visible_rows() const;
  std::size_t visible_columns() const;
  int text_margin() const { return pane_text_margin(row_height_); }
  int row_height() const { return row_height_; }
  double char_advance() const { return char_advance_; }

  // What to paint: the visible rows' runs, top to bottom, left to right.
  std::vector<PaneRun> runs() const;
  SelectionRole selection_role() const { return focused_ ? SelectionRole::focused : SelectionRole::unfocused; }
  // The sign of the focus: the caret line while the pane has the focus and the caret is in view.
  std::optional<PaneCaret> caret_mark() const;
  PaneScrollBar bar(PaneBar which) const;

  // The text place under a point: rows above the area count from the row above the first.
  TextPosition position_at(PanePoint at) const;

 private:
  void measure();
  void rewrap();
  void scroll_to(std::ptrdiff_t row, std::ptrdiff_t column);
  // Where a key with Shift takes the caret.
  TextPosition moved_caret(PaneKey key, bool control) const;
  void scroll_to_show(TextPosition place);
  void clamp_scroll();

  const PaneFontMetrics& metrics_;
  bool wraps_;
  PaneText empty_;  // shown until the first show_text, so the model always has a text
  const PaneText* text_ = &empty_;
  std::unique_ptr<PaneViewModel> model_;
  double char_advance_ = 7;
  int row_height_ = 11;
  int width_ = 0;
  int height_ = 0;
  std::size_t first_row_ = 0;
  std::size_t first_column_ = 0;
  bool focused_ = false;
  bool dragging_ = false;
  int wheel_rest_ = 0;
  bool repaint_ = true;
};

}  // namespace korvani::ui
