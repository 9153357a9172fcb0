#pragma once
// The plan of the points drawn with Qt: the window layer's plan model works out the dots, grid,
// scale bar and names; this window paints them, turns the mouse and keys into the model's zoom,
// drag and fit, and shows the point under the mouse in a tooltip and the status line. The
// findings stand in a list at the plan's right; choosing one shows its points on the plan.

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include "app/qt/finding_list.h"
#include "pipeline/findings.h"
#include "ui/plan_findings.h"
#include "ui/plan_model.h"
#include "pipeline/point_list.h"

namespace korvani::qt {

// The drawing area: the wheel zooms at the cursor, dragging pans, Home or Space fits all points.
class PlanCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PlanCanvas(QWidget* parent);

  ui::PlanModel& model() { return model_; }
  // The model's pixels are the screen's: this many to a logical pixel.
  double pixel_ratio() const { return devicePixelRatioF(); }

 signals:
  // The text of the point under the mouse, or an empty text when there is none.
  void hovered(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void follow_pixel_ratio();
  void hover(QPoint at, QPoint global);

  ui::PlanModel model_;
  QFont label_font_;
  double ratio_ = 0;
  QImage image_;
  bool dragging_ = false;
  QPoint last_;
};

class PlanWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, closed with its owner.
  explicit PlanWindow(QWidget* owner);

  // Shows these points, all of them in view; the window keeps its own copy.
  // note, when not empty, goes first in the status line.
  void show_points(const PointList& points, const Findings& findings, const std::string& note = {});

  PlanCanvas* canvas() const { return canvas_; }
  FindingListView* finding_list() const { return finding_list_; }
  QString status_text() const { return status_->text(); }
  bool hint_shown() const { return hint_->isVisibleTo(this); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void show_status(const QString& hovered);
  void make_room_for_status();
  void choose(std::size_t row);

  ui::PlanFindingList findings_;
  PlanCanvas* canvas_;
  FindingListView* finding_list_;
  QLabel* status_;
  QLabel* hint_;
};

}  // namespace korvani::qt
