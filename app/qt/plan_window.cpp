#include "app/qt/plan_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "ui/design.h"
#include "ui/plan_raster.h"

namespace korvani::qt {

namespace {

QPoint in_model(QPointF logical, double ratio) {
  return QPoint(static_cast<int>(std::floor(logical.x() * ratio)), static_cast<int>(std::floor(logical.y() * ratio)));
}

}  // namespace

PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PlanCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // hovering shows the point under the mouse
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  follow_pixel_ratio();
}

// Names and coordinates in a fixed-pitch font, so the model's widths are the drawn ones.
void PlanCanvas::follow_pixel_ratio() {
  const double ratio = devicePixelRatioF();
  if (ratio == ratio_) return;
  ratio_ = ratio;
  label_font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  label_font_.setPixelSize(static_cast<int>(std::lround(12 * ratio)));
  const QFontMetrics metrics(label_font_);
  int widest = 1;
  for (const QString& c : {QStringLiteral("0"), QStringLiteral("W"), QStringLiteral("m"), QStringLiteral("Ж"),
                           QStringLiteral("ш")}) {
    widest = std::max(widest, metrics.horizontalAdvance(c));
  }
  model_.set_metrics({widest, metrics.height(), ratio});
  model_.set_view_size(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  follow_pixel_ratio();
  const ui::PlanFrame& frame = model_.frame();
  if (image_.width() != frame.width || image_.height() != frame.height) {
    image_ = QImage(std::max(1, frame.width), std::max(1, frame.height), QImage::Format_RGB32);
  }
  image_.setDevicePixelRatio(1);
  if (frame.width > 0 && frame.height > 0) {
    paint_plan(frame, reinterpret_cast<std::uint32_t*>(image_.bits()),
               static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
    QPainter texts(&image_);
    texts.setFont(label_font_);
    const int ascent = QFontMetrics(label_font_).ascent();
    for (const auto* list : {&frame.grid_labels, &frame.name_labels}) {
      for (const ui::PlanText& text : *list) {
        texts.setPen(QColor::fromRgb(text.colour));
        texts.drawText(text.x, text.y + ascent, QString::fromUtf8(text.text));
      }
    }
  }
  image_.setDevicePixelRatio(ratio_);
  QPainter(this).drawImage(0, 0, image_);
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  model_.set_view_size(static_cast<int>(std::lround(width() * ratio_)), static_cast<int>(std::lround(height() * ratio_)));
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint at = in_model(event->position(), ratio_);
  model_.zoom_at(at.x(), at.y(), ui::wheel_zoom_factor(event->angleDelta().y()));
  update();
  hover(event->position().toPoint(), event->globalPosition().toPoint());
  event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  last_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_) {
    model_.pan_by((at.x() - last_.x()) * ratio_, (at.y() - last_.y()) * ratio_);
    last_ = at;
    update();
  }
  hover(at, event->globalPosition().toPoint());
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  unsetCursor();
}

void PlanCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Home && event->key() != Qt::Key_Space) return QWidget::keyPressEvent(event);
  model_.fit_all();
  update();
}

void PlanCanvas::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  QToolTip::hideText();
  emit hovered(QString());
}

void PlanCanvas::hover(QPoint at, QPoint global) {
  const QPoint pixel = in_model(at, ratio_);
  const std::optional<std::size_t> point = model_.point_at(pixel.x(), pixel.y());
  const QString text = point ? QString::fromStdString(model_.point_text(*point)) : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(global, text, this);
  }
  emit hovered(text);
}

PlanWindow::PlanWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  const ui::WindowDesign& design = ui::plan_window_design();
  setObjectName(QString::fromUtf8(design.name));
  setWindowTitle(QString::fromStdString(design.caption));
  canvas_ = new PlanCanvas(this);
  auto* status_bar = new QStatusBar(this);
  status_ = new QLabel(status_bar);
  status_->setObjectName(QStringLiteral("PlanStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  hint_ = new QLabel(QString::fromUtf8(ui::plan_hint), status_bar);
  hint_->setObjectName(QStringLiteral("PlanHint"));
  // Long texts are cut rather than widen the window.
  status_->setMinimumWidth(1);
  hint_->setMinimumWidth(1);
  status_bar->addWidget(status_, 1);
  status_bar->addPermanentWidget(hint_);
  finding_list_ = new FindingListView(findings_, canvas_->model(), this);
  finding_list_->hide();
  auto* beside = new QHBoxLayout;
  beside->setContentsMargins(0, 0, 0, 0);
  beside->setSpacing(0);
  beside->addWidget(canvas_, 1);
  beside->addWidget(finding_list_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(beside, 1);
  layout->addWidget(status_bar);
  setFocusProxy(canvas_);
  resize(design.client_width, design.client_height);
  connect(canvas_, &PlanCanvas::hovered, this, &PlanWindow::show_status);
  connect(finding_list_, &FindingListView::chosen, this, &PlanWindow::choose);
}

void PlanWindow::show_points(const PointList& points, const Findings& findings, const std::string& note) {
  canvas_->model().set_points(points, findings);
  canvas_->model().set_note(note);
  findings_.set_findings(findings);
  finding_list_->show_findings();
  show_status(QString());
  canvas_->update();
}

void PlanWindow::choose(std::size_t row) {
  findings_.choose(canvas_->model(), row);
  canvas_->update();
}

void PlanWindow::show_status(const QString& hovered) {
  status_->setText(hovered.isEmpty() ? QString::fromStdString(canvas_->model().summary_text()) : hovered);
  make_room_for_status();
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  make_room_for_status();
}

// What the status line says comes first; the hint stands beside it where there is room.
void PlanWindow::make_room_for_status() {
  const QFontMetrics metrics(status_->font());
  const int needed = metrics.horizontalAdvance(status_->text()) + metrics.horizontalAdvance(hint_->text()) + 40;
  hint_->setVisible(needed <= width());
}

}  // namespace korvani::qt
