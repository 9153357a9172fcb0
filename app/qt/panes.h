#pragma once
// The read-only text panes that show a PaneText. A pane may hold a million lines, so it never
// copies the text into a document: it paints only the runs of the visible rows that its
// ui::PaneInteraction hands back, read straight from the PaneText. The widget measures the
// font, passes the events on and paints; what they do is the interaction's.

#include <QAbstractScrollArea>

#include "pipeline/pane_text.h"
#include "ui/pane_interaction.h"

namespace korvani::qt {

// The fixed-pitch pane font (ui/pane_font.h), or the system's fixed font where that face is
// not installed.
QFont pane_font();

// A widget's font as the pane interaction measures it.
class WidgetFontMetrics : public ui::PaneFontMetrics {
 public:
  explicit WidgetFontMetrics(const QWidget& widget) : widget_(widget) {}
  double char_advance() const override;
  int row_height() const override;

 private:
  const QWidget& widget_;
};

class PaneView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  PaneView(const QString& name, bool wrap, QWidget* parent);

  // Shows the text when it has changed since the last call (or is another text), from its
  // top. The text must outlive the pane or the next show_text.
  void show_text(const PaneText& text);
  // Selects the line (from 0) and scrolls it into view.
  void select_line(std::size_t line);

  const ui::PaneInteraction& interaction() const { return interaction_; }
  const ui::PaneViewModel& model() const { return interaction_.model(); }
  // Whether long lines break at the pane's width.
  bool wraps() const { return interaction_.wraps(); }
  // The rows as shown, joined by "\n" (a wrapped line gives a row per part).
  QString plain_text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // After each event: the bars and the picture follow the interaction when it changed.
  void follow();

  WidgetFontMetrics metrics_;
  ui::PaneInteraction interaction_;
  bool updating_bars_ = false;
};

}  // namespace korvani::qt
