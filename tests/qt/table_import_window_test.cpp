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
#include "app/qt/table_import_window.h"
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

// X and Y from one column: the dialog shows what the layer says, «Преобразовать» disabled and
// the reason in the rows' pane, and a click on the button changes nothing.
TEST(TableImportWindowTest, AColumnChosenTwiceKeepsConvertDisabledAndSaysWhy) {
  const std::string bytes = "\xC8\xEC\xFF;X;Y;H\r\nP1;10,5;20,25;1\r\n";
  ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  TableImportWindow dialog(nullptr, import);
  auto* y = dialog.findChild<QComboBox*>("YBox");
  auto* convert = dialog.findChild<QPushButton*>("ConvertButton");
  const auto* errors = dialog.findChild<PaneView*>("ErrorsPane");
  ASSERT_TRUE(y && convert && errors);
  ASSERT_TRUE(convert->isEnabled());
  y->setCurrentIndex(1);
  emit y->activated(1);  // column 2, X's
  EXPECT_FALSE(convert->isEnabled());
  EXPECT_EQ(errors->plain_text().toStdString(),
            "Преобразовать нельзя:\nстолбец 2 выбран сразу для X и Y,\nа каждый столбец можно выбрать только один "
            "раз.\nВыберите для каждого свой столбец.\n");
  if (const char* shot = std::getenv("KORVANI_SCREENSHOT_DIR")) {
    dialog.grab().save(QString::fromUtf8(shot) + "/table_import_repeated_column.png");
  }
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), 0) << "not closed";
  y->setCurrentIndex(2);
  emit y->activated(2);
  EXPECT_TRUE(convert->isEnabled());
}

}  // namespace
}  // namespace korvani::qt
