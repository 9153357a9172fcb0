#include "app/qt/panes.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "ui/pane_scrolling.h"

namespace korvani::qt {

namespace {

// The pane's scroll keys in Qt's codes.
std::optional<ui::ScrollKey> scroll_key(int key) {
  switch (key) {
    case Qt::Key_Up: return ui::ScrollKey::up;
    case Qt::Key_Down: return ui::ScrollKey::down;
    case Qt::Key_PageUp: return ui::ScrollKey::page_up;
    case Qt::Key_PageDown: return ui::ScrollKey::page_down;
    case Qt::Key_Left: return ui::ScrollKey::left;
    case Qt::Key_Right: return ui::ScrollKey::right;
    case Qt::Key_Home: return ui::ScrollKey::home;
    case Qt::Key_End: return ui::ScrollKey::end;
    default: return std::nullopt;
  }
}

}  // namespace

QFont pane_font() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontDatabase::hasFamily(QStringLiteral("Lucida Console"))) font.setFamily(QStringLiteral("Lucida Console"));
  font.setPixelSize(11);
  return font;
}

PaneView::PaneView(const QString& name, bool wrap, QWidget* parent)
    : QAbstractScrollArea(parent), wraps_(wrap), model_(std::make_unique<ui::PaneViewModel>(empty_)) {
  setObjectName(name);
  model_->set_wrapping(wraps_);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  setFont(pane_font());
  measure_font();
  rewrap();
}

void PaneView::show_text(const PaneText& text) {
  bool changed = false;
  if (&text != text_) {
    text_ = &text;
    model_ = std::make_unique<ui::PaneViewModel>(text);
    model_->set_wrapping(wraps_);
    changed = true;
  }
  if (model_->refresh()) changed = true;
  if (!changed) return;
  // A new text is read from its top.
  first_row_ = 0;
  first_column_ = 0;
  rewrap();
}

QString PaneView::plain_text() const {
  QString shown;
  for (std::size_t row = 0; row < model_->row_count(); ++row) {
    if (row > 0) shown += QLatin1Char('\n');
    const std::string_view bytes = model_->row_text(row);
    shown += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  return shown;
}

std::size_t PaneView::visible_rows() const {
  return static_cast<std::size_t>(std::max(1, viewport()->height() / row_height_));
}

std::size_t PaneView::visible_columns() const {
  return static_cast<std::size_t>(std::max(1.0, std::floor((viewport()->width() - text_margin) / char_width_)));
}

void PaneView::measure_font() {
  const QFontMetricsF metrics(font());
  char_width_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
  row_height_ = std::max(1, QFontMetrics(font()).lineSpacing());
}

// The wrapping pane breaks its lines at its width, which changes with the pane or the font.
void PaneView::rewrap() {
  if (wraps_) model_->set_wrap_width(visible_columns());
  update_scroll_bars();
  viewport()->update();
}

void PaneView::update_scroll_bars() {
  const std::size_t rows = visible_rows();
  const std::size_t columns = visible_columns();
  first_row_ = model_->clamp_first_row(static_cast<std::ptrdiff_t>(first_row_), rows);
  first_column_ = model_->clamp_first_column(static_cast<std::ptrdiff_t>(first_column_), columns);
  const auto to_int = [](std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); };
  updating_bars_ = true;
  verticalScrollBar()->setRange(0, to_int(model_->clamp_first_row(ui::far_end, rows)));
  verticalScrollBar()->setPageStep(to_int(rows));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setValue(to_int(first_row_));
  horizontalScrollBar()->setRange(0, to_int(model_->clamp_first_column(ui::far_end, columns)));
  horizontalScrollBar()->setPageStep(to_int(columns));
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setValue(to_int(first_column_));
  updating_bars_ = false;
}

void PaneView::scroll_to(std::ptrdiff_t row, std::ptrdiff_t column) {
  first_row_ = model_->clamp_first_row(row, visible_rows());
  first_column_ = model_->clamp_first_column(column, visible_columns());
  update_scroll_bars();
  viewport()->update();
}

// The bars move by wheel, by dragging or by their arrows; they count rows and columns.
void PaneView::scrollContentsBy(int, int) {
  if (updating_bars_) return;
  first_row_ = static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
  first_column_ = static_cast<std::size_t>(std::max(0, horizontalScrollBar()->value()));
  viewport()->update();
}

void PaneView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  rewrap();
}

void PaneView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    measure_font();
    rewrap();
  }
}

void PaneView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  const QPalette& colours = palette();
  painter.fillRect(viewport()->rect(), colours.brush(group, QPalette::Base));
  const int ascent = QFontMetrics(font()).ascent();
  const qreal width = viewport()->width();
  const std::size_t last = std::min(model_->row_count(), first_row_ + visible_rows() + 1);
  for (std::size_t row = first_row_; row < last; ++row) {
    const int y = static_cast<int>(row - first_row_) * row_height_;
    const std::string_view bytes = model_->row_text(row);
    const QList<uint> characters = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUcs4();
    const ui::ColumnRange selected = model_->selected_columns(row);
    // Columns [from, to) of the row; the selected part, which may take in the line end's cell,
    // on the highlight colour.
    const auto segment = [&](std::size_t from, std::size_t to, bool highlight) {
      from = std::max(from, first_column_);
      if (to <= from) return;
      const qreal x = text_margin + static_cast<qreal>(from - first_column_) * char_width_;
      if (x > width) return;
      const qreal right = std::min(width, text_margin + static_cast<qreal>(to - first_column_) * char_width_);
      if (highlight) painter.fillRect(QRectF(x, y, right - x, row_height_), colours.brush(group, QPalette::Highlight));
      const std::size_t shown_to = std::min<std::size_t>(to, static_cast<std::size_t>(characters.size()));
      if (shown_to <= from) return;
      const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()) + from,
                                             static_cast<qsizetype>(shown_to - from));
      painter.setPen(colours.color(group, highlight ? QPalette::HighlightedText : QPalette::Text));
      painter.drawText(QPointF(x, y + ascent), text);
    };
    const std::size_t end = std::max<std::size_t>(static_cast<std::size_t>(characters.size()), selected.last);
    segment(0, selected.first, false);
    segment(selected.first, selected.last, true);
    segment(selected.last, end, false);
  }
}

ui::TextPosition PaneView::position_at(QPoint point) const {
  const qreal x = std::max(0, point.x() - text_margin);
  const std::ptrdiff_t row =
      static_cast<std::ptrdiff_t>(first_row_) + (point.y() < 0 ? -1 : point.y() / row_height_);
  return ui::TextPosition{static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, row)),
                          first_column_ + static_cast<std::size_t>(x / char_width_ + 0.5)};
}

void PaneView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const ui::TextPosition at = position_at(event->position().toPoint());
  if (event->modifiers() & Qt::ShiftModifier) {
    model_->extend_selection(at);
  } else {
    model_->select(at, at);
  }
  dragging_ = true;
  viewport()->update();
}

void PaneView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint point = event->position().toPoint();
  // A drag past the top or the bottom scrolls the text along.
  if (point.y() < 0) {
    scroll_to(static_cast<std::ptrdiff_t>(first_row_) - 1, static_cast<std::ptrdiff_t>(first_column_));
  } else if (point.y() >= viewport()->height()) {
    scroll_to(static_cast<std::ptrdiff_t>(first_row_) + 1, static_cast<std::ptrdiff_t>(first_column_));
  }
  model_->extend_selection(position_at(point));
  viewport()->update();
}

void PaneView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  event->accept();
}

void PaneView::copy_selection() const {
  if (!model_->has_selection()) return;
  QApplication::clipboard()->setText(QString::fromStdString(model_->selected_text()));
}

void PaneView::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  if (event->matches(QKeySequence::Copy) || (control && event->key() == Qt::Key_C)) {
    copy_selection();
  } else if (event->matches(QKeySequence::SelectAll)) {
    model_->select_all();
    viewport()->update();
  } else if (const std::optional<ui::ScrollKey> key = scroll_key(event->key())) {
    const ui::ScrollTarget target = ui::scroll_target(*key, control, first_row_, first_column_, visible_rows());
    scroll_to(target.row, target.column);
  } else {
    return QAbstractScrollArea::keyPressEvent(event);
  }
  event->accept();
}

// The selection changes colour with the focus, as in any text control.
void PaneView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void PaneView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace korvani::qt
