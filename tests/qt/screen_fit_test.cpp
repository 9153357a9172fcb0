// Every window on the test screen lies inside its available area with every control it shows:
// the main window, the guide, «Импорт таблицы» and «План точек». The suite runs on the 1280 × 800
// screen of every GUI test, and again on 1024 × 768 and at Qt's scale factor 1.5 on 1280 × 800
// (a laptop at 150 %), where the main window would be 1472 pixels wide at the design's scale.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "app/qt/guide_window.h"
#include "app/qt/main_window.h"
#include "app/qt/plan_window.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

std::string describe(const QRect& r) {
  return std::to_string(r.x()) + ", " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " × " +
         std::to_string(r.height());
}

void expect_inside_its_screen(QWidget* window) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect area = window->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(window->frameGeometry()))
      << describe(window->frameGeometry()) << " on " << describe(area);
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isVisible() || child->isWindow()) continue;
    const QRect global(child->mapToGlobal(QPoint(0, 0)), child->size());
    EXPECT_TRUE(area.contains(global)) << child->objectName().toStdString() << " " << child->metaObject()->className()
                                       << " at " << describe(global) << " on " << describe(area);
  }
}

class WindowsFitTheScreen : public ::testing::Test {
 protected:
  testing::TempDir dir;
  testing::ScriptedHost host;
  TfMain window{&host};
};

TEST_F(WindowsFitTheScreen, TheMainWindowAndTheGuide) {
  window.show();
  SCOPED_TRACE("the main window");
  expect_inside_its_screen(&window);
  EXPECT_EQ(window.minimumSize(), window.size()) << "no smaller than its controls, which stand at fixed places";
  TGuide guide(&window, &host);
  guide.show();
  SCOPED_TRACE("the guide");
  expect_inside_its_screen(&guide);
  // Every pane in view in turn.
  for (const char* button : {"Button1", "Button2", "Button3", "Button4", "Button5"}) {
    SCOPED_TRACE(button);
    QTest::mouseClick(guide.findChild<QPushButton*>(button), Qt::LeftButton);
    expect_inside_its_screen(&guide);
  }
}

TEST_F(WindowsFitTheScreen, TheImportOfATable) {
  window.show();
  testing::write_file("table.csv", "Имя;X;Y;H\r\nP1;10,5;20,25;1\r\nP2;11;21;2\r\n");
  window.FileNameEdit1->setText("table.csv");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no import window";
    seen = true;
    expect_inside_its_screen(dialog);
    dialog->reject();
  });
  QTest::mouseClick(window.Button1, Qt::LeftButton);
  EXPECT_TRUE(seen);
}

TEST_F(WindowsFitTheScreen, ThePlan) {
  window.show();
  testing::write_file(dir.path() / "LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  window.FileNameEdit1->setText(QString::fromStdString((dir.path() / "LeicaIdx.txt").string()));
  QTest::mouseClick(window.Button1, Qt::LeftButton);
  QTest::mouseClick(window.Button3, Qt::LeftButton);
  QTest::mouseClick(window.PlanButton, Qt::LeftButton);
  PlanWindow* plan = window.plan_window();
  ASSERT_NE(plan, nullptr);
  expect_inside_its_screen(plan);
  EXPECT_GT(plan->minimumWidth(), 0) << "it shrank to nothing before";
  EXPECT_GT(plan->minimumHeight(), 0);
  EXPECT_LE(plan->minimumWidth(), plan->width());
  EXPECT_LE(plan->minimumHeight(), plan->height());
}

}  // namespace
}  // namespace korvani::qt
