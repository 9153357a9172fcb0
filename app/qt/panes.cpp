/*
 * Turns Qt's events into calls on the pane interaction and paints what it returns. The interaction
 * holds the scroll position, selection and caret; the widget holds no second copy of them.
 * Handlers that may change the view end in follow, which sets the scroll bars and asks for a
 * repaint if something changed. Bar movements come back through scrollContentsBy, and a flag tells
 * the user's from those follow makes itself.
 */
#include "app/qt/panes.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "ui/pane_font.h"

namespace korvani::qt {

namespace {

// A and C are mapped whether or not Ctrl is down; the interaction gets the modifiers separately
// and decides. An empty result lets keyPressEvent pass the key to the base class.
std::optional<ui::PaneKey> pane_key(int key) {
  switch (key) {
    case Qt::Key_Up: return ui::PaneKey::up;
    case Qt::Key_Down: return ui::PaneKey::down;
    case Qt::Key_PageUp: return ui::PaneKey::page_up;
    case Qt::Key_PageDown: return ui::PaneKey::page_down;
    case Qt::Key_Left: return ui::PaneKey::left;
    case Qt::Key_Right: return ui::PaneKey::right;
    case Qt::Key_Home: return ui::PaneKey::home;
    case Qt::Key_End: return ui::PaneKey::end;
    case Qt::Key_A: return ui::PaneKey::a;
    case Qt::Key_C: return ui::PaneKey::c;
    case Qt::Key_Insert: return ui::PaneKey::insert;
    default: return std::nullopt;
  }
}

ui::PanePoint point_of(const QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  return {at.x(), at.y()};
}

QString from_utf8(std::string_view bytes) {
  // The length is passed because a string_view need not end in a null byte.
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QFont pane_font() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QString face = QString::fromUtf8(ui::pane_font_face);
  // Without the face the system's fixed font stays, but the pixel size below is set either way.
  if (QFontDatabase::hasFamily(face)) font.setFamily(face);
  font.setPixelSize(ui::pane_font_pixels);
  return font;
}

double WidgetFontMetrics::char_advance() const {
  // One digit can stand for every character only because the font is fixed-pitch. The fraction is
  // kept: an advance of 7.8 rounded to 8 would put column 100 off by 20 pixels.
  return QFontMetricsF(widget_.font()).horizontalAdvance(QLatin1Char('0'));
}

int WidgetFontMetrics::row_height() const { return QFontMetrics(widget_.font()).lineSpacing(); }

PaneView::PaneView(const QString& name, bool wrap, QWidget* parent)
    : QAbstractScrollArea(parent), metrics_(*this), interaction_(metrics_, wrap) {
  setObjectName(name);
  setFocusPolicy(Qt::StrongFocus);
  // Bars that are always present keep the viewport's size independent of the text, so a change in
  // the number of rows cannot alter the width at which lines wrap.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  setFont(pane_font());
  // setFont sends no FontChange when the font is already the same, so the first measurement is
  // asked for here, before the size is given.
  interaction_.font_changed();
  interaction_.resize(viewport()->width(), viewport()->height());
  follow();
}

void PaneView::show_text(const PaneText& text) {
  interaction_.show_text(text);
  follow();
}

void PaneView::select_line(std::size_t line) {
  interaction_.select_line(line);
  follow();
}

// Builds the whole text, so the cost grows with every row and not just the visible ones. The
// separator goes before each row but the first: three rows give two line breaks, no rows an empty
// string.
QString PaneView::plain_text() const {
  QString shown;
  for (std::size_t row = 0; row < model().row_count(); ++row) {
    if (row > 0) shown += QLatin1Char('\n');
    shown += from_utf8(model().row_text(row));
  }
  return shown;
}

void PaneView::follow() {
  // Events that changed nothing stop here, so handlers can call follow freely.
  if (!interaction_.take_repaint()) return;
  const auto set = [](QScrollBar* bar, const ui::PaneScrollBar& state) {
    // The range goes before the value because a bar clamps its value to the range it has: with an
    // old range of 0 to 40, a new value of 100 would be stored as 40.
    bar->setRange(0, state.last_value());
    bar->setPageStep(state.page);
    bar->setSingleStep(1);
    bar->setValue(state.value);
  };
  // Setting a bar moves it, which must not come back as a scroll of the user's.
  updating_bars_ = true;
  set(verticalScrollBar(), interaction_.bar(ui::PaneBar::vertical));
  set(horizontalScrollBar(), interaction_.bar(ui::PaneBar::horizontal));
  updating_bars_ = false;
  viewport()->update();
}

// The bars move by dragging or by their arrows; they count rows and columns.
void PaneView::scrollContentsBy(int, int) {
  if (updating_bars_) return;
  // The deltas are ignored and both bars are read as absolute positions, so the bar that did not
  // move just repeats its value.
  interaction_.scroll_bar_to(ui::PaneBar::vertical, verticalScrollBar()->value());
  interaction_.scroll_bar_to(ui::PaneBar::horizontal, horizontalScrollBar()->value());
  follow();
}

void PaneView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The viewport's size leaves out the scroll bars and the frame, so it is the area text can fill.
  interaction_.resize(viewport()->width(), viewport()->height());
  follow();
}

void PaneView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    interaction_.font_changed();
    follow();
  }
}

void PaneView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette& colours = palette();
  painter.fillRect(viewport()->rect(), colours.brush(QPalette::Base));
  // A selection in a pane without the focus stays visible, in the palette's inactive colours.
  const QPalette::ColorGroup selection =
      interaction_.selection_role() == ui::SelectionRole::focused ? QPalette::Active : QPalette::Inactive;
  const int ascent = QFontMetrics(font()).ascent();
  const int row_height = interaction_.row_height();
  for (const ui::PaneRun& run : interaction_.runs()) {
    if (run.selected) painter.fillRect(QRectF(run.x, run.y, run.width, row_height), colours.brush(selection, QPalette::Highlight));
    painter.setPen(run.selected ? colours.color(selection, QPalette::HighlightedText) : colours.color(QPalette::Text));
    // A run's y is the top of its row, while drawText wants the baseline: a row at 32 with an
    // ascent of 12 is drawn at 44. The highlight must be filled first or it would cover the text.
    painter.drawText(QPointF(run.x, run.y + ascent), from_utf8(run.text));
  }
  // The focus shows as a text box shows it: the caret line where the selection ends.
  if (const std::optional<ui::PaneCaret> caret = interaction_.caret_mark()) {
    // At least one pixel, so a style that reports zero still shows the caret.
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    painter.fillRect(QRect(caret->x, caret->y, width, caret->height), colours.color(QPalette::Text));
  }
}

void PaneView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  interaction_.press(point_of(event), event->modifiers() & Qt::ShiftModifier);
  follow();
}

void PaneView::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is left at Qt's default, off, so moves arrive only while a button is held.
  interaction_.drag(point_of(event));
  follow();
}

void PaneView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  interaction_.release();
  event->accept();
}

void PaneView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch gives 120, positive when turned away from the user; the interaction turns
  // this into rows.
  interaction_.wheel(event->angleDelta().y());
  follow();
  event->accept();
}

void PaneView::keyPressEvent(QKeyEvent* event) {
  const std::optional<ui::PaneKey> key = pane_key(event->key());
  const ui::PaneKeyResult result =
      key ? interaction_.key(*key, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier)
          : ui::PaneKeyResult{};
  // Unhandled keys must reach the base class, or the windows around the pane would never see them.
  if (!result.handled) return QAbstractScrollArea::keyPressEvent(event);
  // The clipboard is touched only when the key gave text back; other handled keys leave it as it
  // was.
  if (result.copied) QApplication::clipboard()->setText(QString::fromStdString(*result.copied));
  follow();
  event->accept();
}

void PaneView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The interaction chooses the selection colours and the caret by this flag, so both focus events
  // must report to it.
  interaction_.focus(true);
  follow();
}

void PaneView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  interaction_.focus(false);
  follow();
}

}  // namespace korvani::qt
