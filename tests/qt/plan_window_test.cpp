// The plan of the points through the real widgets: «План точек» is enabled with «Подготовить»
// and opens one plan window with the normalised list; the window paints it, and the wheel,
// a drag, the keys and the mouse reach the plan interaction (whose script is in
// tests/ui/plan_interaction_test.cpp), the status line and the hint show what it says. Beside
// it the list of findings: chosen rows show their points, Ctrl+C copies them.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qt/main_window.h"
#include "app/qt/plan_window.h"
#include "tests/support/plan_fixtures.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

using testing::ScriptedHost;
using testing::TempDir;

class PlanWindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedHost host;
  TfMain window{&host};

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Loads the list by clicking, as the user does, up to «Упорядочить».
  void normalise(const std::string& name, const std::string& bytes) {
    testing::write_file(dir.path() / name, bytes);
    window.FileNameEdit1->setText(QString::fromStdString((dir.path() / name).string()));
    click(window.Button1);
    click(window.Button3);
  }

  // Opens the plan of the sample list, shown, at a known size.
  PlanWindow& sample_plan() {
    normalise("LeicaIdx.txt", testing::guide_text("sample_points.txt"));
    click(window.PlanButton);
    PlanWindow* plan = window.plan_window();
    if (!plan) throw std::runtime_error("no plan window");
    plan->resize(900, 600);
    QApplication::processEvents();
    return *plan;
  }

  // The plan's pixels are the logical ones on the offscreen platform.
  static QPoint view_of(const ui::PlanModel& model, std::size_t point) {
    const ui::PlanPixel p = testing::view_of(model, point);
    return QPoint(p.x, p.y);
  }

  static void move_mouse(QWidget* canvas, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  }
};

TEST_F(PlanWindowTest, TheButtonIsEnabledWithPodgotovitAndOpensOneWindowWithTheLatestList) {
  EXPECT_FALSE(window.PlanButton->isEnabled());
  testing::write_file(dir.path() / "LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  window.FileNameEdit1->setText(QString::fromStdString((dir.path() / "LeicaIdx.txt").string()));
  click(window.Button1);
  EXPECT_FALSE(window.PlanButton->isEnabled()) << "a loaded list is not normalised yet";
  click(window.Button3);
  EXPECT_TRUE(window.PlanButton->isEnabled());
  EXPECT_EQ(window.PlanButton->isEnabled(), window.Button4->isEnabled());
  EXPECT_EQ(window.plan_window(), nullptr) << "no plan before the first click";

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  click(window.PlanButton);
  PlanWindow* plan = window.plan_window();
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->isVisible());
  EXPECT_TRUE(plan->isWindow());
  EXPECT_EQ(plan->windowTitle(), QStringLiteral("План точек"));
  EXPECT_TRUE(QTest::qWaitFor([plan] { return QApplication::activeWindow() == plan; }, 2000)) << "in front";
  ASSERT_EQ(plan->interaction().model().points().size(), 7u);
  EXPECT_EQ(plan->interaction().model().points().source_name(0), "Orlan");
  EXPECT_TRUE(plan->interaction().model().marked(0)) << "Orlan lies far from the rest";
  EXPECT_EQ(plan->status_text().toStdString(), testing::sample_summary);
  EXPECT_TRUE(plan->hint_shown()) << "the key that fits all points is told beside it";
  plan->resize(300, 300);
  EXPECT_FALSE(plan->hint_shown()) << "a narrow window keeps its room for the count and extents";

  // Back in the main window, a shorter list normalised and the button clicked again: the same
  // window, in front, with the new list.
  QApplication::setActiveWindow(&window);
  normalise("short.txt", testing::crlf_lines({"     2", "a 100.0 200.0 1.0", "b 110.0 220.0 2.0"}));
  click(window.PlanButton);
  EXPECT_EQ(window.plan_window(), plan);
  EXPECT_TRUE(QTest::qWaitFor([plan] { return QApplication::activeWindow() == plan; }, 2000));
  EXPECT_EQ(plan->interaction().model().points().size(), 2u);
  EXPECT_EQ(plan->status_text().toStdString(), "Точек: 2. N: 100.000 – 110.000; E: 200.000 – 220.000.");
  int plans = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) plans += qobject_cast<PlanWindow*>(top) != nullptr;
  EXPECT_EQ(plans, 1);
  EXPECT_TRUE(host.errors.empty() && host.messages.empty());
}

TEST_F(PlanWindowTest, PaintsTheFarPointRedAndTheOthersInTheirColour) {
  PlanWindow& plan = sample_plan();
  const ui::PlanModel& model = plan.interaction().model();
  const QImage shown = plan.canvas()->grab().toImage();
  ASSERT_EQ(shown.size(), plan.canvas()->size());
  EXPECT_EQ(shown.pixel(view_of(model, 0)) & 0xFFFFFF, ui::plan_colour::marked_dot) << "Orlan";
  EXPECT_EQ(shown.pixel(view_of(model, 3)) & 0xFFFFFF, ui::plan_colour::dot) << "pp2222";
  // Its name is written beside it, in red: some pixels right of the dot are red and not the dot's.
  const QPoint orlan = view_of(model, 0);
  int red = 0;
  for (int x = orlan.x() + 4; x < orlan.x() + 50; ++x) {
    for (int y = orlan.y() - 8; y <= orlan.y() + 8; ++y) red += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_GT(red, 20) << "the name «Orlan» beside its dot";
}

TEST_F(PlanWindowTest, TheMouseAndTheKeysReachThePlanAndTheStatusLineShowsWhatItSays) {
  PlanWindow& plan = sample_plan();
  QWidget* canvas = plan.canvas();
  ui::PlanModel& model = plan.interaction().model();
  const double fitted = model.scale();
  const QImage fitted_image = canvas->grab().toImage();

  // Hovering Orlan names it in the status line; off the dots the line shows the summary again.
  const QPoint orlan = view_of(model, testing::sample_orlan);
  move_mouse(canvas, orlan + QPoint(1, 1));
  EXPECT_EQ(plan.status_text().toStdString(), testing::sample_orlan_text);
  move_mouse(canvas, QPoint(450, 20));
  EXPECT_EQ(plan.status_text().toStdString(), testing::sample_summary);
  move_mouse(canvas, orlan);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);
  EXPECT_EQ(plan.status_text().toStdString(), testing::sample_summary) << "the mouse has left";

  // A wheel notch away from the user zooms in by a quarter, and the zoomed plan is painted.
  const QPoint at(500, 200);
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25);
  EXPECT_NE(canvas->grab().toImage(), fitted_image);

  // Dragging carries the plan with the mouse, under a closed hand.
  const QPoint before = view_of(model, testing::sample_pp2222);
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
  move_mouse(canvas, QPoint(340, 280), Qt::LeftButton);
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(340, 280));
  EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(view_of(model, testing::sample_pp2222), before + QPoint(40, -20));

  QTest::keyClick(canvas, Qt::Key_F);
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25) << "another key leaves the view";
  for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Space}) {
    model.zoom_at(10, 10, 3);
    QTest::keyClick(canvas, key);
    EXPECT_DOUBLE_EQ(model.scale(), fitted) << "all points in view again";
  }
  move_mouse(canvas, QPoint(450, 20));
  EXPECT_EQ(canvas->grab().toImage(), fitted_image) << "painted as at first";
}

const std::string repeat_row(testing::two_sites_repeat_row);
const std::string far_b2_row(testing::two_sites_far_b2_row);

class PlanFindingsTest : public ::testing::Test {
 protected:
  PointList points = testing::two_sites();
  Findings findings = check_point_list(points);
  PlanWindow plan{nullptr};
  FindingListView& list = *plan.finding_list();
  ui::PlanModel& model = plan.interaction().model();

  void SetUp() override {
    plan.resize(900, 600);
    plan.show_points(points, findings);
    plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plan));
  }

  void click_row(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualRect(list.model()->index(row, 0)).center());
  }
  // The point's place in the plan, measured from the view's centre.
  QPointF off_centre(std::size_t point) const {
    const ui::PlanViewPoint v = model.to_view({points[point].y, points[point].x});
    const ui::PlanFrame& frame = model.frame();
    return QPointF(v.x - frame.width / 2.0, v.y - frame.height / 2.0);
  }
};

TEST_F(PlanFindingsTest, EveryFindingIsARowBesideThePlanAndAListWithoutFindingsHasNone) {
  ASSERT_TRUE(list.isVisibleTo(&plan));
  ASSERT_EQ(list.model()->rowCount(), 3);
  const QModelIndex first = list.model()->index(0, 0);
  EXPECT_EQ(first.data().toString().toStdString(), repeat_row);
  EXPECT_EQ(first.data(Qt::ToolTipRole).toString().toStdString(), repeat_row) << "the whole text where a row is cut";
  EXPECT_EQ(list.width(), ui::finding_list_width);
  EXPECT_EQ(list.geometry().left(), plan.canvas()->geometry().right() + 1) << "at the plan's right";
  EXPECT_EQ(list.geometry().bottom(), plan.canvas()->geometry().bottom()) << "the status line under both";
  EXPECT_EQ(plan.canvas()->width() + list.width(), plan.width());

  // A list the checks found nothing in: the plan takes the whole width; a note leads the status line.
  PointList quiet;
  quiet.add("a", 100, 200, 1, 2);
  quiet.add("b", 110, 220, 2, 3);
  const std::string note = "Список неполон: «Упорядочить» остановилось на строке 4.";
  plan.show_points(quiet, check_point_list(quiet), note);
  QApplication::processEvents();
  EXPECT_FALSE(list.isVisibleTo(&plan));
  EXPECT_EQ(plan.canvas()->width(), plan.width());
  EXPECT_EQ(plan.status_text().toStdString().rfind(note + " ", 0), 0u) << plan.status_text().toStdString();
}

TEST_F(PlanFindingsTest, TheListWidensWithTheWindow) {
  for (const int width : {700, 1200, 900}) {
    SCOPED_TRACE(width);
    plan.resize(width, 600);
    QApplication::processEvents();
    EXPECT_EQ(list.width(), ui::finding_list_width_in(width, 1.0));
    EXPECT_EQ(plan.canvas()->width() + list.width(), plan.width()) << "the plan takes the rest";
  }
  plan.resize(1200, 600);
  QApplication::processEvents();
  EXPECT_EQ(list.width(), 400) << "a third of the window";
}

TEST_F(PlanFindingsTest, ChoosingARowRingsItsPointsInViewAndCtrlCCopiesTheSelectedRowsInOrder) {
  ASSERT_TRUE(model.chosen_points().empty());
  // B1, 20 km from where the view is centred at first.
  ASSERT_GT(std::abs(off_centre(testing::two_sites_b1).y()), 100);
  click_row(1);
  EXPECT_EQ(model.chosen_points(), std::vector<std::uint32_t>{testing::two_sites_b1});
  EXPECT_NEAR(off_centre(testing::two_sites_b1).x(), 0, 1);
  EXPECT_NEAR(off_centre(testing::two_sites_b1).y(), 0, 1);
  EXPECT_EQ(model.frame().chosen.size(), 1u) << "ringed";

  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(model.chosen_points(), std::vector<std::uint32_t>{testing::two_sites_b2});
  click_row(0, Qt::ControlModifier);
  EXPECT_EQ(model.chosen_points(), (std::vector<std::uint32_t>{0, 2})) << "both A1";

  QApplication::clipboard()->setText(QStringLiteral("old"));
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), repeat_row + "\r\n" + far_b2_row + "\r\n");
}

}  // namespace
}  // namespace korvani::qt
