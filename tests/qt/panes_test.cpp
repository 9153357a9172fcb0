// The text pane driven through its real widget: the pane script played through its events,
// what it shows, how it scrolls, selects, copies and paints the selection, and that a million
// lines are shown without copying the text.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/qt/panes.h"
#include "tests/ui/pane_script.h"

namespace korvani::qt {
namespace {

// Lines "line 0" … "line n-1", CR LF after each but the last.
std::string numbered_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    // The line end goes before each line but the first, so n lines give exactly n rows. With one
    // at the end the pane would show an empty row more, and the row counts of the tests below
    // would be off by one. Zero gives an empty text.
    if (i > 0) text += "\r\n";
    text += "line " + std::to_string(i);
  }
  return text;
}

// Holds a pane that does not wrap and the text it shows. The pane reads its rows from the text's
// own buffer, so the text is declared first and thereby outlives the pane. The helpers turn rows
// and columns into points of the viewport, send keys and read back painted pixels.
class PaneViewTest : public ::testing::Test {
 protected:
  PaneText text;
  PaneView pane{QStringLiteral("Memo2"), false, nullptr};

  // Puts a new text into the pane and may be called again within a test, as the window is shown
  // and activated the first time only. The text is handed over last, when the pane has its size. A
  // failed wait leaves this helper before that, but does not end the test that called it.
  void show(const std::string& content, QSize size = QSize(300, 200)) {
    text.set_text(content);
    pane.resize(size);
    if (!pane.isVisible()) {
      pane.show();
      pane.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    }
    pane.show_text(text);
  }

  // The width of a character is kept as a fraction and rounded once a whole position is known.
  // Rounded for each character, the error would add up along a line: 0.3 of a pixel makes 18
  // pixels after 60 characters.
  qreal char_width() const { return QFontMetricsF(pane.font()).horizontalAdvance(QLatin1Char('0')); }
  int row_height() const { return QFontMetrics(pane.font()).lineSpacing(); }
  // The middle of a character cell of the viewport.
  QPoint cell(std::size_t row, std::size_t column) const {
    // With a margin of 2 and characters 7 pixels wide, column 1 gives 2 + 1.5 * 7 = 12.5, rounded
    // to 13. Rows and columns count from the corner of the viewport, so they match those of the
    // text only while the pane is not scrolled.
    return QPoint(qRound(pane.interaction().text_margin() + (static_cast<qreal>(column) + 0.5) * char_width()),
                  static_cast<int>(row) * row_height() + row_height() / 2);
  }
  QPoint before(std::size_t row, std::size_t column) const {
    // One pixel inside the left edge of the cell, so that a click there puts the caret before the
    // character and not after it. With the same margin and width, column 2 gives 2 + 14 + 1 = 17.
    return QPoint(qRound(pane.interaction().text_margin() + static_cast<qreal>(column) * char_width()) + 1,
                  static_cast<int>(row) * row_height() + row_height() / 2);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&pane, k, modifiers); }
  // Paints the viewport into an image on the spot, so a change shows without waiting for the
  // screen. The position is used as an image pixel, which is the same as a viewport position at a
  // device pixel ratio of 1.
  QColor pixel(QPoint at) { return pane.viewport()->grab().toImage().pixelColor(at); }
};

Qt::Key qt_key(ui::PaneKey key) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when the pane gets another key. The return after the switch serves a value outside the
  // enumeration.
  switch (key) {
    case ui::PaneKey::up: return Qt::Key_Up;
    case ui::PaneKey::down: return Qt::Key_Down;
    case ui::PaneKey::page_up: return Qt::Key_PageUp;
    case ui::PaneKey::page_down: return Qt::Key_PageDown;
    case ui::PaneKey::left: return Qt::Key_Left;
    case ui::PaneKey::right: return Qt::Key_Right;
    case ui::PaneKey::home: return Qt::Key_Home;
    case ui::PaneKey::end: return Qt::Key_End;
    case ui::PaneKey::a: return Qt::Key_A;
    case ui::PaneKey::c: return Qt::Key_C;
    case ui::PaneKey::insert: return Qt::Key_Insert;
  }
  return Qt::Key_unknown;
}

TEST_F(PaneViewTest, ThePaneScriptThroughTheWidgetEndsAsOnTheLayer) {
  using testing::PaneEvent;
  show(testing::script_text());
  // The metrics come from the shown pane itself. The script's points and sizes are computed from
  // them, so the steps reach the same cells whatever font the machine has.
  const double advance = pane.interaction().char_advance();
  const int row_height = pane.interaction().row_height();
  // The viewport just the script's size: the frame and the bars around it as they are.
  const QSize around = pane.size() - pane.viewport()->size();
  // The frame and the bars keep their thickness, so adding them to the wanted size gives a
  // viewport of just that size. If a pane of 300 by 200 had a viewport of 280 by 180, the 20 by 20
  // around it would be added.
  pane.resize(around + QSize(testing::script_width(advance, row_height), testing::script_height(row_height)));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return pane.interaction().visible_rows() == static_cast<std::size_t>(testing::script_rows); }));
  ASSERT_EQ(pane.interaction().visible_columns(), static_cast<std::size_t>(testing::script_columns));
  // The script brings the focus itself with a focus_in step, so the focus that came with
  // activation is taken away first.
  pane.clearFocus();
  // A known content, so that the text a copying step expects cannot have been there before.
  QApplication::clipboard()->setText(QStringLiteral("old"));

  QWidget* view = pane.viewport();
  // Follows Qt's rules for mouse events: a move names no button as its cause, while the buttons
  // argument tells which are held after the event. So a drag passes the left button there and a
  // release passes none.
  const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, modifiers);
    QApplication::sendEvent(view, &event);
  };
  for (const testing::PaneStep& step : testing::pane_script()) {
    SCOPED_TRACE(step.why);
    const ui::PanePoint point = testing::script_point(step, advance, row_height);
    const QPoint at(point.x, point.y);
    switch (step.event) {
      case PaneEvent::focus_in: pane.setFocus(); break;
      case PaneEvent::press: mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier); break;
      case PaneEvent::shift_press: mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ShiftModifier); break;
      case PaneEvent::drag: mouse(QEvent::MouseMove, at, Qt::LeftButton, Qt::NoModifier); break;
      case PaneEvent::release: mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier); break;
      case PaneEvent::wheel: {
        // The turn is given as an angle with no pixel distance, as an ordinary mouse wheel reports
        // it.
        QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, step.wheel),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        break;
      }
      case PaneEvent::key: key(qt_key(step.key)); break;
      case PaneEvent::control_key: key(qt_key(step.key), Qt::ControlModifier); break;
      case PaneEvent::shift_key: key(qt_key(step.key), Qt::ShiftModifier); break;
      case PaneEvent::control_shift_key: key(qt_key(step.key), Qt::ControlModifier | Qt::ShiftModifier); break;
      case PaneEvent::focus_out: pane.clearFocus(); break;
    }
    // The focus shows as the caret line, drawn over the text where the caret is (a row may
    // show only its top at the bottom of the pane).
    const std::optional<ui::PaneCaret> caret = pane.interaction().caret_mark();
    // Without the focus there must be no caret mark. With the focus a missing mark is accepted as
    // well, because the caret may have been scrolled out of view.
    if (!step.focused) {
      EXPECT_EQ(caret, std::nullopt);
    }
    if (caret) {
      // One pixel below the top of the mark, so the check still works on a row that shows little
      // more than its top.
      EXPECT_EQ(pixel(QPoint(caret->x, caret->y + 1)), pane.palette().color(QPalette::Text))
          << "the caret line at " << caret->x << ", " << caret->y;
    }
    EXPECT_EQ(pane.hasFocus(), step.focused);
    EXPECT_EQ(pane.model().anchor(), step.anchor);
    EXPECT_EQ(pane.model().caret(), step.caret);
    EXPECT_EQ(pane.interaction().first_row(), step.first_row);
    EXPECT_EQ(pane.interaction().first_column(), step.first_column);
    // The role decides the colour of the selection and follows the focus, even when nothing is
    // selected.
    EXPECT_EQ(pane.interaction().selection_role(),
              step.focused ? ui::SelectionRole::focused : ui::SelectionRole::unfocused);
    EXPECT_EQ(pane.verticalScrollBar()->value(), static_cast<int>(step.first_row)) << "the bars follow";
    EXPECT_EQ(pane.horizontalScrollBar()->value(), static_cast<int>(step.first_column));
    // Steps that name no copied text leave the clipboard unchecked.
    if (step.copied) {
      EXPECT_EQ(QApplication::clipboard()->text().toStdString(), step.copied);
    }
  }
}

TEST_F(PaneViewTest, ShowsThePaneTextRowByRowWithoutChangingIt) {
  struct Row {
    const char* why;
    std::string text;
    QString shown;
  };
  // Here CR LF alone breaks a line. A list loaded from a file differs, as its lone CR or LF has
  // become a full line end before the pane shows it. The shown text has "\n" for each break, so
  // the third row must come back exactly as it went in.
  const Row rows[] = {
      {"no text is one empty row", "", ""},
      {"a final line end shows the empty line after it", "a\r\nb\r\n", "a\nb\n"},
      {"a lone CR or LF is a character of its line, not a break", "a\rb\nc", "a\rb\nc"},
      {"Cyrillic text comes out as the same characters", "Орлан 1.5\r\nЖ", "Орлан 1.5\nЖ"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    show(row.text);
    EXPECT_EQ(pane.plain_text(), row.shown);
  }
  EXPECT_EQ(pane.objectName(), "Memo2");
}

TEST_F(PaneViewTest, IsReadOnly) {
  show("keep\r\nme");
  // Gives Ctrl+V something to insert. With an empty clipboard the pasting row would pass even in a
  // pane that could be edited.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  pane.setFocus();
  const struct {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"typing", Qt::Key_X, Qt::NoModifier},
      {"erasing backwards", Qt::Key_Backspace, Qt::NoModifier},
      {"deleting", Qt::Key_Delete, Qt::NoModifier},
      {"a new line", Qt::Key_Return, Qt::NoModifier},
      {"pasting", Qt::Key_V, Qt::ControlModifier},
      {"cutting", Qt::Key_X, Qt::ControlModifier},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.why);
    // Everything is selected before each key, so a key that did edit would replace or erase the
    // whole text and could not go unnoticed.
    key(Qt::Key_A, Qt::ControlModifier);
    key(k.key, k.modifiers);
    // Both sides are checked: the text the pane was given and what the pane shows of it.
    EXPECT_EQ(text.whole_text(), "keep\r\nme");
    EXPECT_EQ(pane.plain_text(), "keep\nme");
  }
}

TEST_F(PaneViewTest, SelectAllAndCopyPutTheSelectedTextOnTheClipboard) {
  show("first 1\r\nвторая 2\r\n");
  pane.setFocus();
  const struct {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } copies[] = {
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
      {"the platform's other copy key", Qt::Key_Insert, Qt::ControlModifier},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.why);
    // Reset for each row. Otherwise the second key could do nothing and still find the text that
    // the first one had copied.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(copy.key, copy.modifiers);
    // The copy keeps the CR LF of the text, with the last one too, although plain_text() gives the
    // same breaks as "\n".
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "first 1\r\nвторая 2\r\n");
  }
}

TEST_F(PaneViewTest, MouseSelectsByDraggingAndShiftClickExtends) {
  show("abcdef\r\nghijkl\r\nmnopqr");
  QWidget* view = pane.viewport();
  // From before the "c" in row 0 to before the "j" in row 1, which selects "cdef", the line end
  // and "ghi".
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, before(0, 2));
  QTest::mouseMove(view, before(1, 3));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, before(1, 3));
  EXPECT_EQ(pane.model().selected_text(), "cdef\r\nghi");
  EXPECT_TRUE(pane.hasFocus()) << "a click takes the focus";

  // Extends from the old anchor before the "c" to after the "m" in row 2, so all of row 1 now lies
  // inside the selection.
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, before(2, 1));
  EXPECT_EQ(pane.model().selected_text(), "cdef\r\nghijkl\r\nm") << "the anchor stays where the drag began";

  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, before(1, 1));
  EXPECT_FALSE(pane.model().has_selection()) << "a plain click drops the selection";
}

TEST_F(PaneViewTest, SelectionIsDrawnInTheHighlightColoursOfTheFocus) {
  // A space is selected, so the middle of its cell shows the background alone. The line is
  // long, so a cell width off by a fraction of a pixel shows at its end.
  show("a b" + std::string(60, '0') + "\r\n", QSize(600, 200));
  // The line has 3 + 60 = 63 characters in columns 0 to 62. Column 63 stands for its line end and
  // 64 lies past it, so both have to be in view without scrolling.
  ASSERT_GT(pane.interaction().visible_columns(), 65u);
  QPalette palette = pane.palette();
  // Three plain colours that cannot be mistaken for one another, so each pixel tells which part of
  // the palette was used.
  palette.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
  palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::blue);
  palette.setColor(QPalette::All, QPalette::Base, Qt::white);
  pane.setPalette(palette);
  pane.activateWindow();
  // The active highlight needs an active window as well as the focus, and both may arrive late, so
  // each is waited for before the first pixel is read.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
  pane.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pane.hasFocus(); }));

  EXPECT_EQ(pixel(cell(0, 1)), QColor(Qt::white)) << "nothing selected yet";
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(pixel(cell(0, 1)), QColor(Qt::red));
  EXPECT_EQ(pixel(cell(0, 63)), QColor(Qt::red)) << "the line end's cell is drawn selected";
  EXPECT_EQ(pixel(cell(0, 64)), QColor(Qt::white)) << "past the line end nothing is drawn selected";
  // The window stays active and just the pane loses the focus, so the change to blue follows from
  // the focus of the pane.
  pane.clearFocus();
  EXPECT_EQ(pixel(cell(0, 1)), QColor(Qt::blue)) << "without the focus the selection stays, in the inactive highlight";
}

TEST_F(PaneViewTest, OnlyTheSourceViewWrapsAndItRewrapsWhenResized) {
  // 151 characters with one space in them: a place to break after the x's, then a run of 100 that
  // has none.
  const std::string long_line = std::string(50, 'x') + " " + std::string(100, 'y');
  show(long_line + "\r\nshort");
  EXPECT_EQ(pane.model().row_count(), 2u) << "a pane that does not wrap shows a row per line";
  EXPECT_GT(pane.horizontalScrollBar()->maximum(), 0) << "the long line scrolls sideways";

  PaneView source(QStringLiteral("Memo1"), true, nullptr);
  source.resize(300, 200);
  source.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
  source.show_text(text);
  const std::size_t narrow_rows = source.model().row_count();
  // Two lines that do not wrap would make two rows, so more than three means that the long line
  // has been broken at least twice.
  EXPECT_GT(narrow_rows, 3u);
  EXPECT_EQ(source.model().wrap_width(), source.interaction().visible_columns());
  // This also holds for the rows made of the y's: a word wider than the pane is cut and does not
  // stick out to the right.
  for (std::size_t row = 0; row < narrow_rows; ++row) EXPECT_LE(source.model().row_columns(row), source.interaction().visible_columns());
  EXPECT_EQ(source.horizontalScrollBar()->maximum(), 0) << "nothing is left to scroll sideways";

  source.resize(1200, 200);
  // The rows are laid out anew when the resize reaches the pane, so the test waits until the wrap
  // width has caught up with the new width.
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.model().wrap_width() == source.interaction().visible_columns(); }));
  EXPECT_LT(source.model().row_count(), narrow_rows) << "a wider pane needs fewer rows";
}

TEST_F(PaneViewTest, ScrollsByKeysWheelAndBars) {
  show(numbered_lines(100) + "\r\n" + std::string(200, 'w'));
  const std::size_t page = pane.interaction().visible_rows();
  // The furthest the pane may scroll, so that the last page is full. The text has 101 rows: with
  // 12 of them in view the last page starts at row 89. Sideways the longest row has 200
  // characters, so with 40 columns in view the furthest start is column 160.
  const std::size_t last_page = pane.model().row_count() - page;
  const std::size_t last_column_start = pane.model().longest_row_columns() - pane.interaction().visible_columns();
  // Room for the steps down, which must not be stopped by the end of the text before the step that
  // goes there.
  ASSERT_GT(pane.model().row_count(), 2 * page + 2);
  pane.setFocus();
  // The steps build on one another, each starting where the one before left the pane, so they
  // cannot be reordered or taken out alone. For a page of 12 rows the first four give first rows
  // 1, 13, 12 and 0.
  const struct {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::size_t first_row;
    std::size_t first_column;
  } steps[] = {
      {"down a row", Qt::Key_Down, Qt::NoModifier, 1, 0},
      {"down a page", Qt::Key_PageDown, Qt::NoModifier, 1 + page, 0},
      {"up a row", Qt::Key_Up, Qt::NoModifier, page, 0},
      {"up a page stops at the top", Qt::Key_PageUp, Qt::NoModifier, 0, 0},
      {"up again stays at the top", Qt::Key_Up, Qt::NoModifier, 0, 0},
      {"to the end of the text: the last page stays full", Qt::Key_End, Qt::ControlModifier, last_page, 0},
      {"down at the end stays", Qt::Key_PageDown, Qt::NoModifier, last_page, 0},
      {"to the right a column", Qt::Key_Right, Qt::NoModifier, last_page, 1},
      {"End shows the ends of the rows", Qt::Key_End, Qt::NoModifier, last_page, last_column_start},
      {"Home shows their starts", Qt::Key_Home, Qt::NoModifier, last_page, 0},
      {"to the top of the text", Qt::Key_Home, Qt::ControlModifier, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.why);
    key(step.key, step.modifiers);
    EXPECT_EQ(pane.interaction().first_row(), step.first_row);
    EXPECT_EQ(pane.interaction().first_column(), step.first_column);
    EXPECT_EQ(pane.verticalScrollBar()->value(), static_cast<int>(step.first_row)) << "the bar follows";
  }

  // An angle of -120 is one notch towards the user. The last step has left the pane at the top, so
  // the first row afterwards is the distance of the notch itself.
  QWheelEvent wheel_down(QPointF(10, 10), pane.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane.viewport(), &wheel_down);
  EXPECT_EQ(pane.interaction().first_row(), static_cast<std::size_t>(ui::wheel_rows));

  // Tests the way back: above, the bars followed the text, and here the text has to follow the
  // bars.
  pane.verticalScrollBar()->setValue(42);
  EXPECT_EQ(pane.interaction().first_row(), 42u) << "dragging the bar scrolls the text";
  pane.horizontalScrollBar()->setValue(7);
  EXPECT_EQ(pane.interaction().first_column(), 7u);
  EXPECT_EQ(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(pane.focusPolicy(), Qt::StrongFocus) << "Tab and a click reach the pane";
}

TEST_F(PaneViewTest, ShowTextRefreshesOnlyForAChangedTextAndStartsItFromTheTop) {
  show(numbered_lines(100));
  // A scrolled pane with a selection, so that a refresh would show by losing both.
  pane.verticalScrollBar()->setValue(30);
  pane.setFocus();
  key(Qt::Key_A, Qt::ControlModifier);

  pane.show_text(text);
  EXPECT_EQ(pane.interaction().first_row(), 30u) << "the same revision is left as it is shown";
  EXPECT_TRUE(pane.model().has_selection());

  // The text had rows 0 to 99 and no line end after the last, so the added line becomes row 100.
  text.append_line("one more");
  pane.show_text(text);
  EXPECT_EQ(pane.interaction().first_row(), 0u) << "a changed text is read from its top";
  EXPECT_FALSE(pane.model().has_selection());
  EXPECT_EQ(pane.model().row_text(100), "one more");

  PaneText other;
  other.set_text("other");
  // Scrolled again, or the first row would be 0 already and the check at the end would prove
  // nothing.
  pane.verticalScrollBar()->setValue(30);
  // The revision alone cannot tell two texts apart, since each counts its own changes. The pane
  // also has to notice that it was given another object.
  pane.show_text(other);
  EXPECT_EQ(pane.plain_text(), "other") << "another text is shown even at an equal revision";
  EXPECT_EQ(pane.interaction().first_row(), 0u);
}

TEST_F(PaneViewTest, AMillionLinesAreShownWithoutCopyingTheText) {
  const int lines = 1'000'000;
  show(numbered_lines(lines));
  const std::string& whole = text.whole_text();
  ASSERT_EQ(pane.model().row_count(), static_cast<std::size_t>(lines));

  pane.setFocus();
  key(Qt::Key_End, Qt::ControlModifier);
  // The end of the view falls exactly on the end of the text: the last row is in view with no
  // empty space below it.
  EXPECT_EQ(pane.interaction().first_row() + pane.interaction().visible_rows(), static_cast<std::size_t>(lines));
  EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
  // A view into the text and not a copy. It stays valid because the text is not changed for the
  // rest of the test.
  const std::string_view last = pane.model().row_text(lines - 1);
  EXPECT_EQ(last, "line 999999");
  EXPECT_EQ(pane.model().row_text(pane.interaction().first_row()), "line " + std::to_string(pane.interaction().first_row()));
  // The rows are read from the pane text's own buffer.
  EXPECT_EQ(last.data(), whole.data() + whole.size() - last.size());
  EXPECT_EQ(pane.model().row_text(0).data(), whole.data());

  // The last page is painted, not left blank.
  const QImage image = pane.viewport()->grab().toImage();
  // The top right corner serves as the colour of the paper, since the short lines end long before
  // it.
  const QColor paper = image.pixelColor(image.width() - 1, 0);
  bool inked = false;
  for (int y = 0; y < image.height() && !inked; ++y) {
    // The margin and 12 characters take in a whole line of 11, so any text on the page has ink in
    // this strip. Both loops stop at the first pixel that differs from the paper.
    for (int x = 0; x < pane.interaction().text_margin() + 12 * char_width() && !inked; ++x) inked = image.pixelColor(x, y) != paper;
  }
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace korvani::qt
