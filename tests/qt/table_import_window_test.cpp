// The import window as a surveyor uses it: the load of a spreadsheet's table opens it, a choice
// redoes what it shows, «Преобразовать» fills the main window's source view.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/qt/main_window.h"
#include "app/qt/panes.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

TEST(TableImportWindowTest, TheLoadOpensItAndConvertFillsTheSourceView) {
  testing::TempDir dir;
  testing::ScriptedHost host;
  TfMain window(&host);
  window.show();
  testing::write_file("table.csv", "\xC8\xEC\xFF;X;Y;H\r\nP1;10,5;20,25;1\r\nP2;11;21;2\r\n");
  window.FileNameEdit1->setText("table.csv");

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no import window";
    seen = true;
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Импорт таблицы");
    auto* heights = dialog->findChild<QComboBox*>("HBox");
    auto* convert = dialog->findChild<QPushButton*>("ConvertButton");
    ASSERT_TRUE(heights && convert);
    EXPECT_EQ(heights->currentText().toStdString(), "столбец 4 (H)");
    EXPECT_TRUE(convert->isEnabled());
    heights->setCurrentIndex(0);
    emit heights->activated(0);  // «нет», as a click in the list would choose it
    const auto* points = dialog->findChild<PaneView*>("PointsPane");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->plain_text().toStdString(), "     2\nP1 10.5 20.25 0\nP2 11 21 0\n");
    if (const char* shot = std::getenv("KORVANI_SCREENSHOT_DIR")) {
      dialog->grab().save(QString::fromUtf8(shot) + "/table_import.png");
    }
    QTest::mouseClick(convert, Qt::LeftButton);
  });
  QTest::mouseClick(window.Button1, Qt::LeftButton);

  EXPECT_TRUE(seen);
  EXPECT_EQ(window.Memo1->plain_text().toStdString(), "     2\nP1 10.5 20.25 0\nP2 11 21 0\n");
  EXPECT_TRUE(window.Button3->isEnabled());
  EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace korvani::qt
