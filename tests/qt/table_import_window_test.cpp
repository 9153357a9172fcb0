// The import window as a surveyor uses it: the load of a spreadsheet's table opens it, a choice
// redoes what it shows, «Преобразовать» fills the main window's source view.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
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

// A table in doubt loaded from the main window: «Преобразовать» clicked first loads nothing,
// «Всё верно» then «Преобразовать» fills the source view.
TEST(TableImportWindowTest, ATableInDoubtLoadsOnlyOnceAllRightIsClicked) {
  testing::TempDir dir;
  testing::ScriptedHost host;
  TfMain window(&host);
  window.show();
  testing::write_file("numbers.csv", "P1;1;2;3;4\r\nP2;5;6;7;8\r\n");
  window.FileNameEdit1->setText("numbers.csv");

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no import window";
    seen = true;
    auto* confirm = dialog->findChild<QPushButton*>("ConfirmButton");
    auto* convert = dialog->findChild<QPushButton*>("ConvertButton");
    ASSERT_TRUE(confirm && convert);
    QTest::mouseClick(convert, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible()) << "«Преобразовать» waits for the doubt to be settled";
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(convert->isEnabled());
    QTest::mouseClick(convert, Qt::LeftButton);
  });
  QTest::mouseClick(window.Button1, Qt::LeftButton);

  EXPECT_TRUE(seen);
  EXPECT_EQ(window.Memo1->plain_text().toStdString(), "     2\nP1 1 2 3\nP2 5 6 7\n");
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

// A table without a header whose fifth column of numbers is left over: which columns are meant
// is in doubt. The labels of the columns carry the mark, «Преобразовать» waits, and a click on
// «Всё верно» settles it; every label stays in the window's own font, marked or not.
TEST(TableImportWindowTest, ADoubtIsMarkedUntilAllRightIsClicked) {
  const std::string bytes = "P1;1;2;3;4\nP2;5;6;7;8\n";
  ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  TableImportWindow dialog(nullptr, import);
  dialog.show();
  auto* confirm = dialog.findChild<QPushButton*>("ConfirmButton");
  auto* convert = dialog.findChild<QPushButton*>("ConvertButton");
  auto* x = dialog.findChild<QLabel*>("XLabel");
  const auto* errors = dialog.findChild<PaneView*>("ErrorsPane");
  ASSERT_TRUE(confirm && convert && x && errors);
  const auto labels_in_one_font = [&] {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      EXPECT_EQ(label->font().toString().toStdString(), dialog.font().toString().toStdString())
          << label->objectName().toStdString();
      // The whole caption shows.
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
          << label->text().toStdString();
    }
  };
  EXPECT_EQ(x->text().toStdString(), "X (?):");
  EXPECT_TRUE(confirm->isVisible());
  EXPECT_FALSE(convert->isEnabled());
  EXPECT_TRUE(errors->plain_text().startsWith("Таблица прочитана не наверняка:\n"));
  labels_in_one_font();
  if (const char* shot = std::getenv("KORVANI_SCREENSHOT_DIR")) {
    dialog.grab().save(QString::fromUtf8(shot) + "/table_import_doubt.png");
  }
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible()) << "«Преобразовать» waits";

  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_EQ(x->text().toStdString(), "X:");
  EXPECT_FALSE(confirm->isVisible());
  ASSERT_TRUE(convert->isEnabled());
  EXPECT_EQ(errors->plain_text().toStdString(), "Все строки прочитаны, точек: 2.\n");
  labels_in_one_font();
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// «Разделитель» shows its option whole: the box is wide enough for its longest text.
TEST(TableImportWindowTest, EveryOptionOfTheSeparatorShowsWhole) {
  const std::string bytes = "\xC8\xEC\xFF;X;Y;H\r\nP1;10,5;20,25;1\r\n";
  ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  TableImportWindow dialog(nullptr, import);
  auto* separator = dialog.findChild<QComboBox*>("SeparatorBox");
  ASSERT_NE(separator, nullptr);
  ASSERT_EQ(separator->currentText().toStdString(), "«;» точка с запятой");
  EXPECT_LE(separator->sizeHint().width(), separator->width()) << "the box fits its longest option";
}

}  // namespace
}  // namespace korvani::qt
