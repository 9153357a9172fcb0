#pragma once
// The plan of the points drawn with Qt: the window layer's plan interaction takes the mouse,
// the keys and the sizes and says what to show; this window measures its fonts, hands the
// events over in the plan's pixels, paints the frame and sets the status line, the hint and
// the cursor as told. The findings stand in a list at the plan's right.

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <string>

#include "app/qt/finding_list.h"
#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/plan_interaction.h"

namespace korvani::qt {

class PlanWindow;

// The drawing area: its events go to the window's plan interaction.
class PlanCanvas : public QWidget {
  Q_OBJECT

 public:
  PlanCanvas(PlanWindow& window, QWidget* parent);

  // The plan's pixels are the screen's: this many to a logical pixel.
  double pixel_ratio() const { return devicePixelRatioF(); }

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
  PlanWindow& window_;
  QImage image_;
};

// The label and status fonts as the plan interaction measures them, in the plan's pixels.
class QtPlanMetrics : public ui::PlanTextMetrics {
 public:
  void set_fonts(const QFont& label, const QFont& status, double ratio);
  const QFont& label_font() const { return label_; }

  int label_width(std::string_view text) const override;
  int label_height() const override;
  int status_width(std::string_view text) const override;

 private:
  QFont label_;
  QFont status_;
  double ratio_ = 1;
};

class PlanWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, closed with its owner.
  explicit PlanWindow(QWidget* owner);

  // Shows these points, all of them in view; the window keeps its own copy.
  // note, when not empty, goes first in the status line.
  void show_points(const PointList& points, const Findings& findings, const std::string& note = {});

  ui::PlanInteraction& interaction() { return interaction_; }
  PlanCanvas* canvas() const { return canvas_; }
  FindingListView* finding_list() const { return finding_list_; }
  QString status_text() const { return status_->text(); }
  bool hint_shown() const { return hint_->isVisibleTo(this); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The first time, centred over the owner, inside the screen once its frame is known.
  void showEvent(QShowEvent* event) override;

 private:
  friend class PlanCanvas;
  // Measures the fonts again when the screen's pixel ratio has changed.
  void follow_pixel_ratio();
  void resize_plan();
  void apply(ui::PlanRepaint repaint);

  ui::PlanInteraction interaction_;
  QtPlanMetrics metrics_;
  double ratio_ = 0;
  PlanCanvas* canvas_;
  FindingListView* finding_list_;
  QLabel* status_;
  QLabel* hint_;
  bool placed_ = false;
};

}  // namespace korvani::qt
