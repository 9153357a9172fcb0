// The real boxes: a helper thread finds each box, reads it and presses one of its buttons.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/win32/host.h"
#include "app/win32/main_window.h"
#include "pipeline/host.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

using namespace testing::win32;
using win32::widen;

// The boxes are titled with this program's file name, without folder and extension.
const std::wstring program_title = L"win32_tests";

class Win32HostTest : public ::testing::Test {
 protected:
  void SetUp() override { drop_pending_quit(); }

  // Fails unless the box was found and answered; a box of another title says which it was.
  static void expect_answered(BoxAnswerer& answerer) {
    const SeenBox& seen = answerer.seen();
    EXPECT_TRUE(seen.found) << "no box; " << (answerer.other_title().empty() ? "none at all" : "one titled ")
                            << win32::narrow(answerer.other_title());
    EXPECT_TRUE(!seen.found || seen.pressed) << "the button could not be pressed";
  }

  win32::Win32Host host{nullptr};
};

TEST_F(Win32HostTest, MessageHasTheProgramsTitleAndOnlyOk) {
  BoxAnswerer answerer(program_title, IDOK);
  host.show_message("Необходимо выбрать файл LeicaIdx.txt");
  expect_answered(answerer);
  EXPECT_EQ(answerer.seen().text, L"Необходимо выбрать файл LeicaIdx.txt");
  EXPECT_EQ(answerer.seen().buttons, std::set<int>{IDOK});
}

TEST_F(Win32HostTest, QuestionHasItsTitleYesAndNoWithYesTheDefault) {
  struct Row {
    const char* why;
    int press;
    bool answer;
  };
  const Row rows[] = {
      {"Yes agrees", IDYES, true},
      {"No refuses", IDNO, false},
  };
  const std::string text = "В текущем каталоге уже есть файл 01.idx, перезаписать? прежние данные будут уничтожены.";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    BoxAnswerer answerer(L"ВНИМАНИЕ!", row.press);
    EXPECT_EQ(host.ask_question(text, "ВНИМАНИЕ!"), row.answer);
    expect_answered(answerer);
    const SeenBox& seen = answerer.seen();
    EXPECT_EQ(seen.text, widen(text));
    EXPECT_EQ(seen.buttons, (std::set<int>{IDYES, IDNO}));
    // Enter answers Yes.
    EXPECT_EQ(seen.default_style_id, IDYES);
    EXPECT_EQ(seen.focus_id, IDYES);
  }
}

TEST_F(Win32HostTest, ErrorReportHasOkAndCancelAndReturnsOnOk) {
  const std::string message = "Unable to open file \"C:\\nowhere\\LeicaIdx.txt\"";
  BoxAnswerer answerer(program_title, IDOK);
  host.report_error(message);
  expect_answered(answerer);
  EXPECT_EQ(answerer.seen().text, widen(error_report_text(message)));
  EXPECT_EQ(answerer.seen().buttons, (std::set<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(answerer.seen().default_style_id, IDOK);
  EXPECT_EQ(answerer.seen().focus_id, IDOK);
}

TEST_F(Win32HostTest, CancelOnTheErrorReportEndsTheProgramWithCodeZero) {
  // The statement runs in a child process of its own, with its own helper thread.
  EXPECT_EXIT(
      {
        BoxAnswerer answerer(program_title, IDCANCEL);
        host.report_error("Unable to open file \"LeicaIdx.txt\"");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Win32HostTest, MainWindowsOwnBoxesAreOwnedByItAndBlockIt) {
  win32::MainWindow window;  // no host given: the window's own boxes
  window.show(SW_SHOWNORMAL);
  BoxAnswerer answerer(program_title, IDOK);
  // The load with an empty field shows its message in a real box.
  SendMessageW(window.controls().handle("Button1"), BM_CLICK, 0, 0);
  expect_answered(answerer);
  EXPECT_EQ(answerer.seen().text, L"Необходимо выбрать файл LeicaIdx.txt");
  EXPECT_EQ(answerer.seen().owner, window.handle());
  EXPECT_FALSE(answerer.seen().owner_enabled) << "the main window waits for the box";
  EXPECT_TRUE(IsWindowEnabled(window.handle())) << "and is usable again after it";
}

}  // namespace
}  // namespace korvani
