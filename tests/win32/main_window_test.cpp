// The main window driven through its real controls with window messages, the boxes answered
// by a script: typing a name, clicking through the commands, the panes, the clipboard.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/dialog_keys.h"
#include "app/win32/guide_window.h"
#include "app/win32/main_window.h"
#include "app/win32/panes.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;
using namespace testing::win32;
using win32::widen;

// The text's lines, split at CR LF as the panes split it: a final CR LF leaves an empty last line.
std::vector<std::string> lines_of(const std::string& text) {
  // "a\r\nb\r\n" gives "a", "b" and "". The result has one entry more than there are CR LF pairs,
  // so even an empty text gives one empty line. A lone CR or LF stays inside its line.
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  lines.push_back(text.substr(begin));
  return lines;
}

// On Windows a path built from a plain std::string is read in the active code page; going through
// u8string makes it UTF-8, which the Cyrillic file names need.
fs::path path_of(const std::string& utf8_name) { return fs::path(std::u8string(utf8_name.begin(), utf8_name.end())); }

// Rows are what the pane draws after wrapping, so they match lines_of() only where no line was
// wrapped.
std::vector<std::string> rows_of(const ui::PaneViewModel& model) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < model.row_count(); ++row) rows.emplace_back(model.row_text(row));
  return rows;
}

struct PaneMetrics {
  int char_width = 0;
  int row_height = 0;
};

// The width of a character and the height of a row in the font the pane was given.
PaneMetrics metrics_of(HWND pane) {
  HDC dc = GetDC(pane);
  // A DC from GetDC starts with the system's default font, not the pane's, so the pane's font has
  // to be selected before anything is measured.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(pane, WM_GETFONT, 0, 0)));
  TEXTMETRICW text{};
  GetTextMetricsW(dc, &text);
  SIZE zero{};
  GetTextExtentPoint32W(dc, L"0", 1, &zero);
  // The old font goes back before the DC is released, so that the pane's font is no longer
  // selected in it.
  SelectObject(dc, old);
  ReleaseDC(pane, dc);
  return {zero.cx, text.tmHeight};
}

int client_width(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.right - r.left;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { open_window(); }
  void open_window() {
    // The old window is destroyed before the new one is built. With the assignment alone both
    // would live for a moment in the same folder, where a second window can be refused its work.
    window.reset();
    window = std::make_unique<win32::MainWindow>(&host);
    window->show(SW_SHOWNORMAL);
  }
  void TearDown() override {
    // Destroying the main window can leave a WM_QUIT in the thread's queue, so the queue is
    // cleared after the window is gone; otherwise the next test would find the message.
    window.reset();
    drop_pending_quit();
  }

  HWND handle(const char* name) const { return window->controls().handle(name); }

  void type(const char* field, const std::string& utf8_text) {
    // WM_SETTEXT replaces the whole text at once. An ASSERT in a helper leaves only the helper:
    // the test is marked as failed but runs on.
    ASSERT_TRUE(SendMessageW(handle(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(utf8_text).c_str())));
  }

  void click(const char* button) { SendMessageW(handle(button), BM_CLICK, 0, 0); }

  // The controls a command can enable that are enabled, as the user sees them; a browse button
  // out of step with its field shows as "<field>!".
  std::string enabled_controls() const {
    // The names come out in the order of the list below, so the result can be compared as one
    // string: a fresh window gives "Button1 Button2 FileNameEdit1 FileNameEdit2".
    std::string names;
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "PlanButton", "Button5", "FileNameEdit1",
                             "FileNameEdit2", "FileNameEdit3"}) {
      const bool on = IsWindowEnabled(handle(name));
      const HWND browse = window->controls().browse_button(name);
      // Controls without a browse button give null and are never out of step. IsWindowEnabled
      // promises only a nonzero value for true, so it is reduced to a bool before the comparison.
      const bool browse_out_of_step = browse && (IsWindowEnabled(browse) != 0) != on;
      // A disabled field whose browse button is still enabled is listed too, as "FileNameEdit2!",
      // so that the mismatch shows up in the compared string.
      if (!on && !browse_out_of_step) continue;
      if (!names.empty()) names += ' ';
      names += name;
      if (browse_out_of_step) names += '!';
    }
    return names;
  }

  // Writes the bytes into a folder of the working folder and gives the file's full name (UTF-8).
  std::string source(const fs::path& name, const std::string& bytes) {
    // The sources lie one folder below the working folder, which keeps them and the .idx saved
    // beside them apart from the working files. Existing folders are no error, so a test can call
    // this repeatedly.
    fs::create_directories(dir.path() / "lists");
    testing::write_file(dir.path() / "lists" / name, bytes);
    return utf8(dir.path() / "lists" / name);
  }

  const ui::PaneViewModel& model(const char* pane) {
    const ui::PaneInteraction* shown = win32::pane_interaction(handle(pane));
    // Throws instead of using ASSERT, which needs a function returning void; gtest reports the
    // exception as a failure. The reference leads into the pane, so it must not be kept across
    // open_window().
    if (!shown) throw std::runtime_error(std::string(pane) + " is no pane");
    return shown->model();
  }

  TempDir dir;  // the working folder
  ScriptedHost host;
  // Declared after the host, so it is destroyed before the host it points to, even if TearDown()
  // has not run.
  std::unique_ptr<win32::MainWindow> window;
};

TEST_F(MainWindowTest, SampleListsGoAllTheWayByClicking) {
  struct Row {
    const char* why;
    const char* sample;
    fs::path name;
    const char* field;
    const char* load;
    std::vector<std::string> enabled;  // after the load, Упорядочить, Подготовить, Сохранить
  };
  const Row rows[] = {
      {"point list",
       "sample_points.txt",
       "LeicaIdx.txt",
       "FileNameEdit1",
       "Button1",
       {"Button1 Button3 FileNameEdit1", "Button1 Button3 Button4 PlanButton FileNameEdit1",
        "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1", "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1"}},
      {"point list with a Cyrillic name: the field's wide text reaches the files as UTF-8",
       "sample_points.txt",
       u8"Съёмка.txt",
       "FileNameEdit1",
       "Button1",
       {"Button1 Button3 FileNameEdit1", "Button1 Button3 Button4 PlanButton FileNameEdit1",
        "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1", "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1"}},
      {"coordinate list",
       "sample_coordinates.txt",
       "LeicaIdx.akt",
       "FileNameEdit2",
       "Button2",
       {"Button2 Button3 FileNameEdit2", "Button2 Button3 Button4 PlanButton FileNameEdit2",
        "Button2 Button3 Button4 PlanButton Button5 FileNameEdit2", "Button2 Button3 Button4 PlanButton Button5 FileNameEdit2"}},
  };
  const std::string sample_idx = testing::guide_text("sample_idx.txt");
  const std::vector<std::string> sample_lines = lines_of(sample_idx);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The host is reset in place: the window still open here and the one opened next both hold its
    // address, which the assignment leaves unchanged.
    host = ScriptedHost{};
    open_window();
    const std::string name = source(row.name, testing::guide_text(row.sample));
    EXPECT_EQ(enabled_controls(), "Button1 Button2 FileNameEdit1 FileNameEdit2");

    type(row.field, name);
    // Runs in step with row.enabled: entry i there is the state expected after click i here.
    const char* const clicks[] = {row.load, "Button3", "Button4", "Button5"};
    for (std::size_t i = 0; i < std::size(clicks); ++i) {
      click(clicks[i]);
      EXPECT_EQ(enabled_controls(), row.enabled[i]) << "after " << clicks[i];
      // The ending is added to the full source name and replaces nothing: LeicaIdx.txt gives
      // LeicaIdx.txt.idx. The name is there from the load on, before any file is written.
      EXPECT_EQ(window_text_utf8(handle("FileNameEdit3")), name + ".idx") << "after " << clicks[i];
    }
    ASSERT_TRUE(host.errors.empty()) << host.errors[0];
    EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файле" + name + ".idx"});
    const std::string saved = testing::read_file(path_of(name + ".idx"));
    if (std::string(row.sample) == "sample_points.txt") {
      EXPECT_EQ(saved, sample_idx);
    } else {
      // The same header and trailer around the ten numbered points at height 0.
      const std::vector<std::string> lines = lines_of(saved);
      // 18 header lines, 10 points, 7 trailer lines and the empty line after the last CR LF, 36 in
      // all. The ASSERT also protects the iterator arithmetic and the index below.
      ASSERT_EQ(lines.size(), 18u + 10u + 7u + 1u);
      EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18),
                std::vector<std::string>(sample_lines.begin(), sample_lines.begin() + 18));
      EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()),
                std::vector<std::string>(sample_lines.end() - 8, sample_lines.end()));
      // Index 18 + 9 is the tenth point, counted from 0. The 21 characters end with the comma
      // after the quoted name, in which the number 10 is padded to ten characters.
      EXPECT_EQ(lines[18 + 9].substr(0, 21), "200000, \"   10     \",") << lines[18 + 9];
    }
    for (const char* working : {"00.akt", "00v.txt", "00.bak", "00.txt", "01.idx"}) {
      EXPECT_FALSE(fs::exists(dir.path() / working)) << working << " is left after the save";
    }
  }
}

// Clicked through the real buttons, a load leaves no way to save the list before it: «Подготовить»
// and «Сохранить» wait for «Упорядочить» on the new list, and the IDX then holds its points.
TEST_F(MainWindowTest, ASecondLoadCannotSaveTheFirstListUnderItsName) {
  // The two lists can be told apart in a saved file by one name each: "B2" occurs only in this
  // one, and "Orlan" only in the sample.
  const std::string second_list = testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"});
  const struct {
    const char* why;
    std::vector<const char*> before_second_load;
  } rows[] = {
      {"loaded after «Упорядочить»", {"Button3"}},
      {"loaded after «Подготовить»", {"Button3", "Button4"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    host = ScriptedHost{};
    open_window();
    // Both rows share one working folder, so what the first row left is removed. Removing a file
    // that is not there is no error.
    for (const char* working : {"00.bak", "00.txt", "01.idx"}) fs::remove(dir.path() / working);
    const std::string first = source("first.txt", testing::guide_text("sample_points.txt"));
    const std::string second = source("second.txt", second_list);
    // The first row ends by saving this very file; left in place, it would fail the check that
    // nothing was saved too early.
    fs::remove(path_of(second + ".idx"));
    type("FileNameEdit1", first);
    click("Button1");
    for (const char* button : row.before_second_load) click(button);
    type("FileNameEdit1", second);
    click("Button1");
    // Button4 and Button5 are missing here although the first list had already enabled Button4:
    // the second load took that step back. PlanButton stays enabled.
    EXPECT_EQ(enabled_controls(), "Button1 Button3 PlanButton FileNameEdit1");

    // Clicks both steps out of turn, straight after the load; neither may produce a file from the
    // first list's working data.
    click("Button4");
    click("Button5");
    EXPECT_FALSE(fs::exists(path_of(second + ".idx"))) << "the first list saved under the second's name";

    host.answers = {true};  // replace the "01.idx" of the first list
    for (const char* button : {"Button3", "Button4", "Button5"}) click(button);
    ASSERT_TRUE(host.errors.empty()) << host.errors[0];
    const std::string saved = testing::read_file(path_of(second + ".idx"));
    EXPECT_NE(saved.find("B2"), std::string::npos);
    EXPECT_EQ(saved.find("Orlan"), std::string::npos) << "none of the first list";
  }
}

// Two windows started in one folder: while the first works there, the second's «Упорядочить» is
// refused with a box naming the folder and the first's working files stay its own, so each saves
// its own points.
TEST_F(MainWindowTest, TwoWindowsInOneFolderDoNotShareTheirWork) {
  const std::string first = source("first.txt", testing::guide_text("sample_points.txt"));
  const std::string second_list = source("second.txt", testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"}));
  // Each window gets a host of its own, so the test can tell which of the two showed a box.
  ScriptedHost second_host;
  win32::MainWindow second(&second_host);
  second.show(SW_SHOWNORMAL);
  // The fixture's click() and type() reach only the fixture's own window, so the second one needs
  // its own way in.
  const auto second_click = [&](const char* button) {
    SendMessageW(second.controls().handle(button), BM_CLICK, 0, 0);
  };
  type("FileNameEdit1", first);
  ASSERT_TRUE(SendMessageW(second.controls().handle("FileNameEdit1"), WM_SETTEXT, 0,
                           reinterpret_cast<LPARAM>(widen(second_list).c_str())));
  click("Button1");
  second_click("Button1");
  // This click, not the load, is what claims the folder. Both windows have loaded without a box,
  // and the second is refused only from here on.
  click("Button3");

  second_click("Button3");
  const std::string refusal = "В папке «" + utf8(fs::current_path()) +
                              "» уже работает другая копия Korvani или korvani-convert, и её рабочие файлы лежат "
                              "здесь. Дождитесь, пока она сохранит результат или будет закрыта, либо запустите "
                              "Korvani из другой папки.";
  // Comparing the whole list also proves that the second window's load showed no message before
  // the refusal.
  EXPECT_EQ(second_host.messages, std::vector<std::string>{refusal});
  EXPECT_FALSE(IsWindowEnabled(second.controls().handle("Button4")));

  click("Button4");
  click("Button5");
  ASSERT_TRUE(host.errors.empty()) << host.errors[0];
  EXPECT_EQ(testing::read_file(path_of(first + ".idx")), testing::guide_text("sample_idx.txt"));

  // The first window is still open, so it is its finished save that freed the folder. The same
  // three steps now go through on the list the second window loaded earlier.
  for (const char* button : {"Button3", "Button4", "Button5"}) second_click(button);
  ASSERT_TRUE(second_host.errors.empty()) << second_host.errors[0];
  const std::string saved = testing::read_file(path_of(second_list + ".idx"));
  EXPECT_NE(saved.find("B2"), std::string::npos);
  EXPECT_EQ(saved.find("Orlan"), std::string::npos) << "none of the first window's points";
}

TEST_F(MainWindowTest, ResultPaneShowsTheIdxLinesAsRowsAndTheSourcePaneWraps) {
  type("FileNameEdit1", source("LeicaIdx.txt", testing::guide_text("sample_points.txt")));
  for (const char* button : {"Button1", "Button3", "Button4"}) click(button);
  const std::string idx = testing::guide_text("sample_idx.txt");

  const ui::PaneViewModel& result = model("Memo2");
  EXPECT_FALSE(result.wrapping());
  // 25 lines of header and points, 7 of trailer, and the empty line after the last CR LF.
  EXPECT_EQ(result.line_count(), 25u + 7u + 1u);
  // Rows can be compared with lines directly because this pane does not wrap, so each line takes
  // exactly one row.
  EXPECT_EQ(rows_of(result), lines_of(idx));
  EXPECT_EQ(win32::pane_interaction(handle("Memo2"))->first_row(), 0u) << "a new text is shown from its top";

  const ui::PaneViewModel& source_pane = model("Memo1");
  EXPECT_TRUE(source_pane.wrapping());
}

TEST_F(MainWindowTest, SourcePaneWrapsAtItsWidthAtEachDpi) {
  // One line far wider than the pane.
  std::string long_line;
  // Ten words of 7 characters and thirty of 8, with their spaces, make 310 characters. In UTF-8
  // they are 510 bytes, so wrapping by bytes would show as well.
  for (int i = 0; i < 40; ++i) long_line += "точка" + std::to_string(i) + " ";
  type("FileNameEdit1", source("long.txt", "     1\r\n" + long_line + "\r\n"));
  click("Button1");
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    // The text is not loaded again for the second DPI, so the pane has to wrap what it already
    // holds anew. The metrics are read after this call because they come from the pane's current
    // font.
    window->controls().apply_dpi(dpi);
    const HWND pane = handle("Memo1");
    const ui::PaneViewModel& shown = model("Memo1");
    const PaneMetrics metrics = metrics_of(pane);
    ASSERT_GT(metrics.char_width, 0);
    // The division drops a column that fits only in part: with 8 pixels per character, 296 and 300
    // free pixels both give 37 columns.
    EXPECT_EQ(shown.wrap_width(),
              static_cast<std::size_t>((client_width(pane) - ui::pane_text_margin(metrics.row_height)) / metrics.char_width));
    // The count line, the long line and the empty line after the last CR LF. Wrapping adds rows
    // and leaves the number of lines alone.
    EXPECT_EQ(shown.line_count(), 3u);
    EXPECT_GT(shown.row_count(), shown.line_count()) << "the long line takes several rows";
    for (std::size_t row = 0; row < shown.row_count(); ++row) {
      EXPECT_LE(shown.row_columns(row), shown.wrap_width()) << "row " << row;
    }
  }
}

// After «Упорядочить» stops on a line, the source pane shows the list with that line selected and
// in view, and a box says what is wrong there.
TEST_F(MainWindowTest, AStoppedNormalisationSelectsItsLineInTheSourcePane) {
  // The two empty lines at the top show that the reported number counts lines of the file, not
  // points: 2 + 300 good lines put the bad one at 303.
  std::string list = "\r\n\r\n";
  for (int i = 0; i < 300; ++i) list += std::to_string(100 + i) + ".5 2.5\r\n";
  list += "5225,78 4.5\r\n1.5 2.5\r\n";  // line 303: a decimal comma
  type("FileNameEdit2", source("list.akt", list));
  click("Button2");
  click("Button3");

  ASSERT_EQ(host.errors, std::vector<std::string>{"Invalid input"});
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind with position 0 can match only at the very start, so this checks how the message begins
  // and leaves the rest of it open.
  EXPECT_EQ(host.messages[0].rfind("Строка 303: в «5225,78» десятичная запятая", 0), 0u) << host.messages[0];
  const ui::PaneInteraction* pane = win32::pane_interaction(handle("Memo1"));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->model().selected_text(), "5225,78 4.5");
  const std::size_t row = pane->model().anchor().row;
  // The selected row must lie in the half-open range from the first row shown to the first one
  // below the view. This holds the scrolling to the selection without fixing where in the pane the
  // line appears.
  EXPECT_GE(row, pane->first_row());
  EXPECT_LT(row, pane->first_row() + pane->visible_rows());
  EXPECT_GT(pane->first_row(), 0u) << "scrolled down to the line";
  EXPECT_TRUE(IsWindowEnabled(handle("PlanButton")));
}

TEST_F(MainWindowTest, SourcePaneScrollsByKeysWheelAndScrollBarWithinItsRows) {
  std::string list = "   200\r\n";
  for (int i = 1; i <= 200; ++i) list += "точка" + std::to_string(i) + " 1 2 3\r\n";
  type("FileNameEdit1", source("long.txt", list));
  click("Button1");
  const HWND pane = handle("Memo1");
  const std::size_t rows = model("Memo1").row_count();
  ASSERT_EQ(rows, 202u) << "short lines, one row each, and the empty row after the last CR LF";
  RECT client{};
  GetClientRect(pane, &client);
  // Whole rows only: a row cut off at the bottom edge does not count towards the page.
  const auto page = static_cast<std::size_t>(client.bottom / metrics_of(pane).row_height);
  ASSERT_GT(page, 2u);
  // With 202 rows and a page of 30, for example, the last first row would be 172. The pane must
  // not scroll past it, or empty space would appear below the text.
  const std::size_t last_page = rows - page;  // the last page stays full

  struct Step {
    const char* why;
    UINT message;
    WPARAM wparam;
    bool ctrl;
    // The row expected at the top after the step. The steps are cumulative, each starting where
    // the one before stopped, so a step cannot be moved or removed without working out the later
    // ones again.
    std::size_t first_row;
  };
  const Step steps[] = {
      {"down a row", WM_KEYDOWN, VK_DOWN, false, 1},
      {"down a page", WM_KEYDOWN, VK_NEXT, false, 1 + page},
      {"up a row", WM_KEYDOWN, VK_UP, false, page},
      {"Ctrl+End: to the last page", WM_KEYDOWN, VK_END, true, last_page},
      {"no further down than the last page", WM_KEYDOWN, VK_DOWN, false, last_page},
      {"a wheel notch towards the user is three rows down, none left", WM_MOUSEWHEEL,
       MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), false, last_page},
      {"a wheel notch away is three rows up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), false, last_page - 3},
      {"Ctrl+Home: to the top", WM_KEYDOWN, VK_HOME, true, 0},
      {"no further up than the top", WM_KEYDOWN, VK_PRIOR, false, 0},
      {"the bar's page down", WM_VSCROLL, SB_PAGEDOWN, false, page},
      {"the bar's line down", WM_VSCROLL, SB_LINEDOWN, false, page + 1},
      {"the bar's bottom", WM_VSCROLL, SB_BOTTOM, false, last_page},
      {"the bar's top", WM_VSCROLL, SB_TOP, false, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    if (step.ctrl) {
      // Ctrl is a key state and not part of the WM_KEYDOWN message, so these steps need the helper
      // and not a plain SendMessageW.
      press_with_ctrl(pane, step.wparam);
    } else {
      SendMessageW(pane, step.message, step.wparam, 0);
    }
    EXPECT_EQ(win32::pane_interaction(pane)->first_row(), step.first_row);
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(pane, SB_VERT, &bar);
    EXPECT_EQ(bar.nPos, static_cast<int>(step.first_row)) << "the scroll bar follows";
    // Positions count from 0, so the maximum is 201 for 202 rows. Windows lets the thumb go to
    // nMax - nPage + 1, which is rows - page, the same limit as last_page.
    EXPECT_EQ(bar.nMax, static_cast<int>(rows) - 1);
    EXPECT_EQ(bar.nPage, page);
  }

  // The steps end at the top, so the pane is scrolled away first; otherwise the check after the
  // reload would pass without any reset.
  SendMessageW(pane, WM_KEYDOWN, VK_NEXT, 0);
  ASSERT_NE(win32::pane_interaction(pane)->first_row(), 0u);
  click("Button1");  // the same list loaded again is a new text
  EXPECT_EQ(win32::pane_interaction(pane)->first_row(), 0u) << "a new text is shown from its top";
}

TEST_F(MainWindowTest, CopyPutsTheSelectedTextOnTheClipboard) {
  type("FileNameEdit1", source("LeicaIdx.txt", testing::guide_text("sample_points.txt")));
  for (const char* button : {"Button1", "Button3", "Button4"}) click(button);
  const std::string idx = testing::guide_text("sample_idx.txt");
  const HWND pane = handle("Memo2");

  empty_clipboard();
  press_with_ctrl(pane, 'A');
  press_with_ctrl(pane, 'C');
  EXPECT_EQ(clipboard_text(), widen(idx)) << "Ctrl+A, Ctrl+C";

  // Emptied again, since the text is the same as before and a WM_COPY that did nothing would
  // otherwise go unnoticed.
  empty_clipboard();
  SendMessageW(pane, WM_COPY, 0, 0);
  EXPECT_EQ(clipboard_text(), widen(idx)) << "WM_COPY after Ctrl+A";

  // A drag from the start of the first row to the start of the third takes two whole lines.
  const PaneMetrics metrics = metrics_of(pane);
  ASSERT_GT(metrics.row_height, 0);
  SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  // The extra pixel puts the pointer just inside the third row, and x = 0 at its first column. The
  // selection thus ends after the second line's CR LF and takes nothing from the third.
  SendMessageW(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 2 * metrics.row_height + 1));
  SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(0, 2 * metrics.row_height + 1));
  empty_clipboard();
  press_with_ctrl(pane, 'C');
  const std::vector<std::string> lines = lines_of(idx);
  EXPECT_EQ(clipboard_text(), widen(lines[0] + "\r\n" + lines[1] + "\r\n")) << "dragged over two lines";
}

// Enter in a list's field loads it, as its own button does, through the program's message loop;
// the button looks the default while the field has the focus.
TEST_F(MainWindowTest, EnterInAListsFieldClicksItsLoadButton) {
  struct Row {
    const char* why;
    const char* field;
    const char* button;
    const char* other;
    const char* name;
    const char* kind;
  };
  const Row rows[] = {
      {"a point list's field loads the point list", "FileNameEdit1", "Button1", "Button2", "list.txt", "txt"},
      {"a coordinate list's field the coordinate list", "FileNameEdit2", "Button2", "Button1", "list.akt", "akt"},
  };
  const auto looks_default = [&](const char* button) {
    // The button type is a number in the low bits of the style, not a flag of its own, so the bits
    // are masked out and compared as a whole.
    return (GetWindowLongW(handle(button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // A fresh window for each row, because loading one kind of list disables the field and the
    // button of the other.
    open_window();
    SetActiveWindow(window->handle());
    type(row.field, source(row.name, "a\r\nb\r\n"));
    SetFocus(handle(row.field));
    EXPECT_TRUE(looks_default(row.button)) << "the field's own button is the default";
    EXPECT_FALSE(looks_default(row.other));
    // Posted so that the key goes through dispatch_message(), where Enter is turned into a click;
    // 0x1C in the last argument is the scan code of Enter.
    PostMessageW(handle(row.field), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(handle(row.field), WM_KEYUP, VK_RETURN, 0xC01C0001);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32::dispatch_message(message, {window->handle()});
    EXPECT_EQ(window->behaviour().state().source_kind.value(), row.kind);
    EXPECT_EQ(rows_of(model("Memo1")), (std::vector<std::string>{"a", "b", ""}));
    SetFocus(handle("Memo2"));
    EXPECT_FALSE(looks_default(row.button)) << "no default once the focus has left the field";
  }
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(MainWindowTest, EmptyFieldShowsTheMessageAndPutsTheFocusThere) {
  struct Row {
    const char* why;
    const char* button;
    const char* field;
    const char* message;
  };
  const Row rows[] = {
      {"point list", "Button1", "FileNameEdit1", "Необходимо выбрать файл LeicaIdx.txt"},
      {"coordinate list", "Button2", "FileNameEdit2", "Необходимо выбрать файл LeicaIdx.akt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    host.messages.clear();
    // The focus is moved elsewhere first, so that finding it in the field proves the command put
    // it there.
    SetFocus(handle("Button6"));
    click(row.button);
    EXPECT_EQ(host.messages, std::vector<std::string>{row.message});
    EXPECT_EQ(GetFocus(), handle(row.field));
    EXPECT_EQ(enabled_controls(), "Button1 Button2 FileNameEdit1 FileNameEdit2");
  }
}

TEST_F(MainWindowTest, TheFocusStartsAtTheFirstFieldAndComesBackWhereItWas) {
  SetActiveWindow(window->handle());
  EXPECT_EQ(GetFocus(), handle("FileNameEdit1")) << "typing must reach the first field at start";

  SetFocus(handle("FileNameEdit2"));
  win32::GuideWindow guide(window->handle(), &host);
  guide.show_in_front();
  // Makes sure the main window really lost the activation; without that, the check after the
  // return would prove nothing.
  ASSERT_EQ(GetActiveWindow(), guide.handle());
  SetActiveWindow(window->handle());
  EXPECT_EQ(GetFocus(), handle("FileNameEdit2")) << "back in the window, the field the user left";
  ShowWindow(guide.handle(), SW_HIDE);
}

TEST_F(MainWindowTest, HelpShowsTheGuideAndExitEndsTheProgram) {
  win32::GuideWindow guide(window->handle(), &host);
  // The main window is handed the guide and does not own it here: the local object is destroyed at
  // the end of the test, before TearDown() destroys the main window.
  window->set_guide(&guide);
  ASSERT_FALSE(IsWindowVisible(guide.handle()));
  click("Button6");
  EXPECT_TRUE(IsWindowVisible(guide.handle())) << "HELP shows the guide";
  EXPECT_EQ(GetActiveWindow(), guide.handle()) << "in front";
  EXPECT_TRUE(IsWindowVisible(window->handle())) << "beside the main window";
  // The user goes back to the main window and asks for help again.
  SetActiveWindow(window->handle());
  // The guide was in front after the first HELP. If the main window had not become active again,
  // the second HELP could do nothing and still pass.
  ASSERT_EQ(GetActiveWindow(), window->handle());
  click("Button6");
  EXPECT_EQ(GetActiveWindow(), guide.handle()) << "a second HELP brings the shown guide to the front";

  click("BitBtn1");
  // The C++ object still exists at this point; what is gone is the Windows window behind its
  // handle.
  EXPECT_FALSE(IsWindow(window->handle())) << "Выход closes the main window";
  MSG quit{};
  // The filter looks for WM_QUIT alone, so other messages still waiting in the queue cannot be
  // taken for it.
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "closing it ends the message loop";
  EXPECT_EQ(quit.wParam, 0u) << "with exit code 0";
}

}  // namespace
}  // namespace korvani
