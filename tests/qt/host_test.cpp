// The message box, the question box and the error report as the user meets them.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/qt/host.h"

namespace korvani::qt {
namespace {

// What a box showed, recorded when it was found open.
struct SeenBox {
  bool found = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

// Runs call, which should open a message box, and answers the box with act once it is open.
// A box that never opens fails the test; a modal window that is not a message box is closed
// after a few seconds, so a wrong box fails the test instead of hanging it.
SeenBox answer_box(const std::function<void()>& call, const std::function<void(QMessageBox*)>& act) {
  SeenBox seen;
  QTimer poll;
  QElapsedTimer waited;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll.stop();
      seen.found = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      for (QAbstractButton* b : box->buttons()) seen.buttons.append(box->standardButton(b));
      if (box->defaultButton()) seen.default_button = box->standardButton(box->defaultButton());
      act(box);
    } else if (waited.elapsed() > 5000) {
      poll.stop();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  waited.start();
  poll.start(10);
  call();
  poll.stop();
  EXPECT_TRUE(seen.found) << "no message box was shown";
  return seen;
}

class QtHostTest : public ::testing::Test {
 protected:
  QtHost host{nullptr};

  SeenBox run(const std::function<void()>& call, const std::function<void(QMessageBox*)>& act) {
    return answer_box(call, act);
  }
};

void press(QMessageBox* box, QMessageBox::StandardButton which) { box->button(which)->click(); }

TEST_F(QtHostTest, MessageBoxIsTitledWithTheExecutableNameAndHasOnlyOk) {
  const SeenBox seen = run([&] { host.show_message("Необходимо выбрать файл LeicaIdx.txt"); },
                           [](QMessageBox* box) { press(box, QMessageBox::Ok); });
  EXPECT_EQ(seen.title.toStdString(), "qt_tests");  // this program's file name, no folder
  EXPECT_EQ(seen.text.toStdString(), "Необходимо выбрать файл LeicaIdx.txt");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

TEST_F(QtHostTest, WarningBoxHasTheWarningIconAndOnlyOk) {
  const SeenBox seen = run([&] { host.show_warning("Проверьте список"); },
                           [](QMessageBox* box) { press(box, QMessageBox::Ok); });
  EXPECT_EQ(seen.title.toStdString(), "qt_tests");
  EXPECT_EQ(seen.text.toStdString(), "Проверьте список");
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

TEST_F(QtHostTest, OnlyTheYesButtonCountsAsYes) {
  struct Row {
    const char* why;
    std::function<void(QMessageBox*)> answer;
    bool expected;
  };
  const Row rows[] = {
      {"Yes button", [](QMessageBox* box) { press(box, QMessageBox::Yes); }, true},
      {"No button", [](QMessageBox* box) { press(box, QMessageBox::No); }, false},
      {"Escape key", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
      {"close box", [](QMessageBox* box) { box->close(); }, false},
      {"Enter takes the default", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    bool answer = !row.expected;
    const SeenBox seen = run([&] { answer = host.ask_question("Перезаписать?", "ВНИМАНИЕ!"); }, row.answer);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(seen.title.toStdString(), "ВНИМАНИЕ!");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.default_button, QMessageBox::Yes);
  }
}

TEST_F(QtHostTest, ErrorReportOkReturnsToTheWindow) {
  const SeenBox seen = run([&] { host.report_error("Invalid input"); },
                           [](QMessageBox* box) { press(box, QMessageBox::Ok); });
  EXPECT_EQ(seen.title.toStdString(), "qt_tests");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.text.toStdString(),
            "Invalid input.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
  EXPECT_TRUE(seen.buttons.contains(QMessageBox::Ok));
  EXPECT_TRUE(seen.buttons.contains(QMessageBox::Cancel));
}

TEST(QtHostDeathTest, ErrorReportCancelEndsTheProgramWithCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QtHost host(nullptr);
        answer_box([&] { host.report_error("Disk Full"); },
                   [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
        std::exit(3);  // not reached when Cancel ends the program
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvani::qt
