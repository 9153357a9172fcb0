#pragma once
// The read-only text panes that show a PaneText. A pane may hold a million lines, so it never
// copies the text into a document: it paints only the visible rows, read through a
// ui::PaneViewModel straight from the PaneText.

#include <QAbstractScrollArea>

#include <cstddef>
#include <memory>

#include "pipeline/pane_text.h"
#include "ui/pane_view_model.h"

namespace korvani::qt {

// The fixed-pitch pane font: Lucida Console where installed, else the system's fixed font,
// 11 pixels high.
QFont pane_font();

class PaneView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  PaneView(const QString& name, bool wrap, QWidget* parent);

  // Pixels left of the first column, so the text does not touch the frame.
  static constexpr int text_margin = 3;

  // Shows the text when it has changed since the last call (or is another text), from its
  // top. The text must outlive the pane or the next show_text.
  void show_text(const PaneText& text);

  const ui::PaneViewModel& model() const { return *model_; }
  // Whether long lines break at the pane's width.
  bool wraps() const { return wraps_; }
  // The rows as shown, joined by "\n" (a wrapped line gives a row per part).
  QString plain_text() const;
  std::size_t first_row() const { return first_row_; }
  std::size_t first_column() const { return first_column_; }
  // Whole rows and columns that fit the viewport, at least 1.
  std::size_t visible_rows() const;
  std::size_t visible_columns() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void measure_font();
  void rewrap();
  void update_scroll_bars();
  void scroll_to(std::ptrdiff_t row, std::ptrdiff_t column);
  ui::TextPosition position_at(QPoint point) const;
  void copy_selection() const;

  bool wraps_;
  PaneText empty_;  // shown until the first show_text, so the model always has a text
  const PaneText* text_ = &empty_;
  std::unique_ptr<ui::PaneViewModel> model_;
  std::size_t first_row_ = 0;
  std::size_t first_column_ = 0;
  qreal char_width_ = 7;  // fractional: a rounded advance drifts off the glyphs along a row
  int row_height_ = 11;
  bool dragging_ = false;
  bool updating_bars_ = false;
};

}  // namespace korvani::qt
