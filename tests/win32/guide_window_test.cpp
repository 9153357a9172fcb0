// The guide driven through its real controls: the pane buttons, TEST and hiding.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/win32/dialog_keys.h"
#include "app/win32/guide_window.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;
using namespace testing::win32;

// Rectangles are compared as text because RECT has no operator==, and a failed check then prints
// both sides readably, as in "(2, 2)-(317, 382)". Four 32-bit numbers of at most 11 characters and
// the punctuation stay below the 64 bytes.
std::string describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// Turns a place in the layer's units into window pixels, so that it can be compared with what
// place_in_parent() reads from the real control.
RECT scaled(const ui::WindowFit& fit, const ui::Rect& r) {
  const ui::Rect placed = fit.place(r);
  return RECT{placed.left, placed.top, placed.right(), placed.bottom()};
}

// directory_iterator gives the names in no promised order, so they are sorted before being
// compared with a fixed list. The order is that of the UTF-8 bytes, which puts "practice" before a
// Cyrillic name.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

class GuideWindowTest : public ::testing::Test {
 protected:
  // IsWindowVisible is false for a child of a hidden window whatever the child's own state, so the
  // pane checks mean something only once the guide is shown.
  void SetUp() override { guide.show_in_front(); }

  HWND handle(const std::string& name) const { return guide.controls().handle(name); }
  HWND pane(int number) const { return handle("Memo" + std::to_string(number)); }
  // BM_CLICK is sent, not posted: the button's command has run by the time this returns, and a
  // test can check its effect on the next line.
  void click(const char* button) { SendMessageW(handle(button), BM_CLICK, 0, 0); }

  // Types a key where the focus is and hands the messages through the program's message loop.
  void press_key(WPARAM key) {
    const HWND focus = GetFocus();
    // Posted, not sent, because only messages taken from the queue pass through
    // dispatch_message(). The last argument holds a repeat count of 1 and the scan code of Escape,
    // 1; the key-up below adds the two top bits that mark a release.
    PostMessageW(focus, WM_KEYDOWN, key, 0x00010001);
    PostMessageW(focus, WM_KEYUP, key, 0xC0010001);
    // PeekMessageW ends the loop once the queue is empty, where GetMessageW would block the test.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32::dispatch_message(message, {guide.handle()});
  }

  // Every pane stands where the layer last put it, shown exactly when the layer says so.
  // At the window's fit to the screen.
  void expect_panes_where_the_layer_put_them() {
    // All five panes are checked after a click, so one that was wrongly moved, or left showing, is
    // noticed as well as the one asked for.
    for (int number = 1; number <= 5; ++number) {
      const ui::PanePlace& place = guide.behaviour().pane_place(number);
      EXPECT_EQ(describe(place_in_parent(pane(number))), describe(scaled(guide.controls().fit(), place.place)))
          << "Memo" << number;
      EXPECT_EQ(IsWindowVisible(pane(number)) != FALSE, place.visible) << "Memo" << number;
    }
  }

  // The order of the members matters: they are destroyed from the last to the first, so the guide
  // goes before the host it points to.
  TempDir dir;  // the working folder: TEST must leave it alone
  ScriptedHost host;
  win32::GuideWindow guide{nullptr, &host};
};

TEST_F(GuideWindowTest, PaneButtonsShowThePanesWhereTheLayerPutsThem) {
  expect_panes_where_the_layer_put_them();
  click("Button2");
  EXPECT_TRUE(IsWindowVisible(pane(2))) << "the point list's sample";
  click("Button3");
  EXPECT_TRUE(IsWindowVisible(pane(2)) && IsWindowVisible(pane(3))) << "both samples side by side";
  expect_panes_where_the_layer_put_them();
  // The layer's own table, not only whatever it says: the two samples' places.
  EXPECT_EQ(describe(place_in_parent(pane(2))), describe(RECT{2, 2, 317, 382}));
  // Each sample is 315 by 380, with 3 between them (317 to 320). These numbers leave out the fit,
  // so they hold only at scale 1 without an offset.
  EXPECT_EQ(describe(place_in_parent(pane(3))), describe(RECT{320, 2, 635, 382}));

  // The clicks build on each other. Button3 comes a second time, after two other panes, to check
  // the way back to a pane already shown before.
  const char* const more[] = {"Button4", "Button5", "Button3", "Button1"};
  for (const char* button : more) {
    SCOPED_TRACE(std::string("after ") + button);
    click(button);
    expect_panes_where_the_layer_put_them();
  }
}

TEST_F(GuideWindowTest, ThePaneBroughtLastIsOnTop) {
  for (const char* button : {"Button2", "Button3", "Button5"}) click(button);
  const POINT inside_all{200, 100};  // where Memo2 and Memo5 overlap
  // Windows returns the topmost child at the point, so this reads the stacking order itself;
  // hidden panes are skipped and cannot answer.
  EXPECT_EQ(ChildWindowFromPointEx(guide.handle(), inside_all, CWP_SKIPINVISIBLE), pane(5));
  click("Button2");
  EXPECT_EQ(ChildWindowFromPointEx(guide.handle(), inside_all, CWP_SKIPINVISIBLE), pane(2));
}

TEST_F(GuideWindowTest, PanesMovedByTheLayerKeepTheirPlaceWhenTheDpiChanges) {
  click("Button2");
  guide.controls().apply_dpi(144);
  expect_panes_where_the_layer_put_them();
  // Both sides of the pane check use the same fit, so it would also pass if the new DPI were
  // ignored. This line rules that out.
  EXPECT_GT(guide.controls().fit().scale, 1.0);
  EXPECT_EQ(describe(place_in_parent(pane(2))), describe(scaled(guide.controls().fit(), ui::guide_pane_buttons()[1].place)))
      << "Memo2's place, not its home";
  guide.controls().apply_dpi(96);
  expect_panes_where_the_layer_put_them();
}

TEST_F(GuideWindowTest, TestWritesBothSamplesIntoTheTypedFolder) {
  struct Row {
    const char* why;
    fs::path folder;
  };
  const Row rows[] = {
      {"a Latin name", "practice"},
      {"a Cyrillic name: the field's wide text reaches the files as UTF-8", u8"Практика"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    host.messages.clear();
    const fs::path folder = dir.path() / row.folder;
    fs::create_directory(folder);
    ASSERT_TRUE(set_window_text(handle("DirectoryEdit1"), folder.wstring()));
    click("Button6");
    ASSERT_TRUE(host.errors.empty()) << host.errors[0];
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"LeicaIdx.akt", "LeicaIdx.txt"}));
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.txt"), testing::guide_text("sample_points.txt"));
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.akt"), testing::guide_text("sample_coordinates.txt"));
    EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + utf8(folder)});
  }
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"practice", utf8(u8"Практика")}))
      << "nothing else is written, least of all into the working folder";
}

TEST_F(GuideWindowTest, TestWithoutAFolderAsksForOneAndPutsTheFocusThere) {
  // The focus starts on the button, so finding it in the folder field afterwards proves that the
  // command moved it.
  SetFocus(handle("Button6"));
  click("Button6");
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"В окне слева от этой кнопки необходимо выбрать папку для файлов TEST"});
  EXPECT_EQ(GetFocus(), handle("DirectoryEdit1"));
  EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(GuideWindowTest, OkTheCloseBoxAndEnterHideTheGuideWithoutDestroyingIt) {
  struct Row {
    const char* why;
    void (*act)(const win32::GuideWindow&);
  };
  const Row rows[] = {
      {"the OK button",
       [](const win32::GuideWindow& g) { SendMessageW(g.controls().handle("BitBtn1"), BM_CLICK, 0, 0); }},
      {"the close box", [](const win32::GuideWindow& g) { SendMessageW(g.handle(), WM_CLOSE, 0, 0); }},
      {"Enter outside a button", [](const win32::GuideWindow& g) { SendMessageW(g.handle(), WM_COMMAND, IDOK, 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The round before has hidden the guide, so it is shown again here; this also proves that a
    // hidden guide can come back.
    guide.show_in_front();
    ASSERT_TRUE(IsWindowVisible(guide.handle()));
    row.act(guide);
    EXPECT_FALSE(IsWindowVisible(guide.handle()));
    EXPECT_TRUE(IsWindow(guide.handle())) << "the guide lives until the program ends";
  }
}

TEST_F(GuideWindowTest, EscapeHidesTheGuideWhereverTheFocusIs) {
  const char* const focused[] = {"Memo2", "BitBtn1", "DirectoryEdit1"};
  for (const char* name : focused) {
    SCOPED_TRACE(std::string("the focus on ") + name);
    guide.show_in_front();
    click("Button2");  // the pane in view, so it can take the focus
    SetFocus(handle(name));
    // press_key() posts to whatever has the focus, so the round would test the wrong control if
    // SetFocus had failed.
    ASSERT_EQ(GetFocus(), handle(name));
    press_key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(guide.handle()));
    EXPECT_TRUE(IsWindow(guide.handle()));
  }
  EXPECT_TRUE(host.messages.empty()) << "Escape runs no command";
}

}  // namespace
}  // namespace korvani
