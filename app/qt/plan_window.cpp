/*
 * Shows the plan on a canvas with a list of findings beside it and a status bar below. The canvas
 * converts event positions from logical to plan pixels and passes them to the plan interaction,
 * whose answer goes to apply, the one place that updates canvas, cursor, status line and tooltip.
 * Painting copies the interaction's frame into an image with one pixel per plan pixel. The pixel
 * ratio ties these together: fonts, sizes and positions must all use the same one, so each paint
 * checks it first.
 */
#include "app/qt/plan_window.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "app/qt/panes.h"
#include "app/qt/window_fit.h"
#include "ui/design.h"
#include "ui/plan_raster.h"

namespace korvani::qt {

namespace {

// The plan's pixels under a logical place.
ui::PlanPixel in_plan(QPointF logical, double ratio) {
  // Rounding down instead of cutting off the fraction keeps places left of or above the canvas
  // negative during a drag: -0.5 at a ratio of 1.5 is -0.75 and gives -1, where a plain cast would
  // give 0. Inside, 10.4 becomes 15.6 and gives 15.
  return {static_cast<int>(std::floor(logical.x() * ratio)), static_cast<int>(std::floor(logical.y() * ratio))};
}

// Lengths go to the nearest pixel, unlike places: 101 at a ratio of 1.25 is 126.25 and gives 126.
int in_plan(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

ui::PlanKey plan_key(int key) {
  if (key == Qt::Key_Home) return ui::PlanKey::home;
  if (key == Qt::Key_Space) return ui::PlanKey::space;
  return ui::PlanKey::other;
}

}  // namespace

// The label font must already be sized in plan pixels; the status font stays in logical pixels and
// is scaled by the ratio when measured.
void QtPlanMetrics::set_fonts(const QFont& label, const QFont& status, double ratio) {
  label_ = label;
  status_ = status;
  ratio_ = ratio;
}

int QtPlanMetrics::label_width(std::string_view text) const {
  return QFontMetrics(label_).horizontalAdvance(from_utf8(text));
}

int QtPlanMetrics::label_height() const { return QFontMetrics(label_).height(); }

// The status line's font is measured in logical pixels.
int QtPlanMetrics::status_width(std::string_view text) const {
  return in_plan(QFontMetrics(status_).horizontalAdvance(from_utf8(text)), ratio_);
}

PlanCanvas::PlanCanvas(PlanWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName(QStringLiteral("PlanCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // hovering shows the point under the mouse
  // Qt no longer clears the background, so paintEvent has to cover the whole canvas itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  // This may measure the fonts again and resize the plan, so it comes before the frame is read.
  window_.follow_pixel_ratio();
  const ui::PlanFrame& frame = window_.interaction_.frame();
  if (image_.width() != frame.width || image_.height() != frame.height) {
    // The image is kept between paints and replaced only when the size changes. A side of zero
    // would make a null image, hence at least 1.
    image_ = QImage(std::max(1, frame.width), std::max(1, frame.height), QImage::Format_RGB32);
  }
  // Texts are placed in plan pixels, so the image must count one to one while they are drawn; the
  // ratio left from the last paint would scale them.
  image_.setDevicePixelRatio(1);
  if (frame.width > 0 && frame.height > 0) {
    // The row length is passed in 32-bit words, not bytes: a row of 3200 bytes counts as 800.
    paint_plan(frame, reinterpret_cast<std::uint32_t*>(image_.bits()),
               static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
    QPainter texts(&image_);
    texts.setFont(window_.metrics_.label_font());
    const int ascent = QFontMetrics(window_.metrics_.label_font()).ascent();
    // Names come second, so they lie over the grid's labels where the two meet.
    for (const auto* list : {&frame.grid_labels, &frame.name_labels}) {
      for (const ui::PlanText& text : *list) {
        texts.setPen(QColor::fromRgb(text.colour));
        texts.drawText(text.x, text.y + ascent, QString::fromStdString(text.text));
      }
    }
  }
  // With the ratio set, Qt draws the image at its logical size: 1500 pixels at 1.5 fill 1000
  // logical ones, with no resampling of the plan.
  image_.setDevicePixelRatio(window_.ratio_);
  QPainter(this).drawImage(0, 0, image_);
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  window_.resize_plan();
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
  const ui::PlanPixel at = in_plan(event->position(), window_.ratio_);
  window_.apply(window_.interaction_.wheel(at.x, at.y, event->angleDelta().y()));
  event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const ui::PlanPixel at = in_plan(event->position(), window_.ratio_);
  window_.apply(window_.interaction_.press(at.x, at.y));
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
  const ui::PlanPixel at = in_plan(event->position(), window_.ratio_);
  // Tracking is on, so this runs for plain hovering as well as for dragging.
  window_.apply(window_.interaction_.move(at.x, at.y));
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  window_.apply(window_.interaction_.release());
}

void PlanCanvas::keyPressEvent(QKeyEvent* event) {
  const ui::PlanKey key = plan_key(event->key());
  // Other keys go to the base class, which leaves them for the parent window.
  if (key == ui::PlanKey::other) return QWidget::keyPressEvent(event);
  window_.apply(window_.interaction_.key(key));
}

void PlanCanvas::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // No further moves arrive once the mouse is outside, so the interaction has to be told.
  window_.apply(window_.interaction_.leave());
}

PlanWindow::PlanWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  const ui::WindowDesign& design = ui::plan_window_design();
  setObjectName(QString::fromUtf8(design.name));
  setWindowTitle(QString::fromStdString(design.caption));
  canvas_ = new PlanCanvas(*this, this);
  auto* status_bar = new QStatusBar(this);
  status_bar->setSizeGripEnabled(false);  // the layer's rule counts the texts and the padding only
  status_ = new QLabel(status_bar);
  status_->setObjectName(QStringLiteral("PlanStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  hint_ = new QLabel(from_utf8(ui::plan_hint), status_bar);
  hint_->setObjectName(QStringLiteral("PlanHint"));
  // Long texts are cut rather than widen the window.
  status_->setMinimumWidth(1);
  hint_->setMinimumWidth(1);
  status_bar->addWidget(status_, 1);
  status_bar->addPermanentWidget(hint_);
  // The list reads its rows from interaction_, which is a member and so already constructed.
  finding_list_ = new FindingListView(interaction_, this);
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
  // Focus given to the window goes to the canvas, so its keys work without a click first.
  setFocusProxy(canvas_);
  // Needs the canvas and both labels, since it ends in apply. ratio_ starts at 0, so this first
  // call always sets the fonts.
  follow_pixel_ratio();
  // The design's size where the screen has room, at most the screen; never smaller than its
  // content needs.
  const ui::WindowFit fit = fit_to_screen(this, design);
  resize(fit.client.width, fit.client.height);
  setMinimumSize(fit.minimum_client.width, fit.minimum_client.height);
  connect(finding_list_, &FindingListView::chosen, this, [this](std::size_t row) { apply(interaction_.choose(row)); });
}

void PlanWindow::show_points(const PointList& points, const Findings& findings, const std::string& note) {
  interaction_.show_points(points, findings, note);
  // The list reads the findings from the interaction, so it is refreshed only after the
  // interaction has them.
  finding_list_->show_findings();
  apply({.plan = true, .status = true});
}

void PlanWindow::follow_pixel_ratio() {
  const double ratio = devicePixelRatioF();
  if (ratio == ratio_) return;
  // Stored before the calls below: they ask for a new paint, which calls this again and must find
  // the ratio unchanged, or painting would never settle.
  ratio_ = ratio;
  QFont label = pane_font();  // the fixed-pitch face
  label.setPixelSize(ui::plan_label_pixels(ratio));
  metrics_.set_fonts(label, status_->font(), ratio);
  apply(interaction_.set_metrics(metrics_, ratio));
  // The same logical size now holds another number of plan pixels: 800 wide is 800 at a ratio of 1
  // but 1200 at 1.5.
  resize_plan();
}

void PlanWindow::resize_plan() {
  // Until the fonts are first measured the ratio is 0 and every size would come out as 0.
  if (ratio_ == 0) return;
  // The window's width goes along with the canvas's because the status line runs under the list
  // too.
  apply(interaction_.resize(in_plan(canvas_->width(), ratio_), in_plan(canvas_->height(), ratio_),
                            in_plan(width(), ratio_)));
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
  // Widget widths are logical pixels, hence the ratio of 1.0 here.
  finding_list_->setFixedWidth(ui::finding_list_width_in(event->size().width(), 1.0));  // widens with the window
  QWidget::resizeEvent(event);
  resize_plan();
}

void PlanWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  if (const QWidget* owner = parentWidget()) {
    const QRect over = owner->frameGeometry();
    centre_on_screen(this, &over);
  } else {
    centre_on_screen(this);
  }
}

void PlanWindow::apply(ui::PlanRepaint repaint) {
  if (repaint.plan) canvas_->update();
  // Set on every call, even when nothing is repainted, because a press or release can change the
  // cursor alone.
  canvas_->setCursor(interaction_.cursor() == ui::PlanCursor::dragging ? Qt::ClosedHandCursor : Qt::ArrowCursor);
  if (!repaint.status) return;
  const QString text = QString::fromStdString(interaction_.status_text());
  status_->setText(text);
  hint_->setVisible(interaction_.hint_fits());
  // The tooltip repeats the status text at the mouse, but only over a point; a row chosen in the
  // list changes the status line without one.
  if (interaction_.hovered()) {
    QToolTip::showText(QCursor::pos(), text, canvas_);
  } else {
    QToolTip::hideText();
  }
}

}  // namespace korvani::qt
