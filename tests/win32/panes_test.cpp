// The text pane driven through its real window with messages: the pane script ends where it
// ends on the window layer, the scroll bars following it and Ctrl+C reaching the clipboard.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/win32/main_window.h"
#include "app/win32/panes.h"
#include "tests/support/test_support.h"
#include "tests/ui/pane_script.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

using namespace testing::win32;
using testing::PaneEvent;

// Replays a shared list of pane steps as window messages and, after each one, compares the pane's
// selection, scroll position, focus and bar positions with the values that step carries. Small
// helpers turn the layer's keys and points into message parameters, and the fixture gives each
// test its own main window. The pane keeps its state from one step to the next, so the steps
// depend on their order and an early failure can bring later ones with it.
WPARAM virtual_key(ui::PaneKey key) {
  switch (key) {
    case ui::PaneKey::up: return VK_UP;
    case ui::PaneKey::down: return VK_DOWN;
    case ui::PaneKey::page_up: return VK_PRIOR;
    case ui::PaneKey::page_down: return VK_NEXT;
    case ui::PaneKey::left: return VK_LEFT;
    case ui::PaneKey::right: return VK_RIGHT;
    case ui::PaneKey::home: return VK_HOME;
    case ui::PaneKey::end: return VK_END;
    case ui::PaneKey::a: return 'A';
    case ui::PaneKey::c: return 'C';
    case ui::PaneKey::insert: return VK_INSERT;
  }
  return 0;
}

LPARAM point_parameter(ui::PanePoint at) {
  // Going through short keeps the sign in 16 bits: -3 becomes 0xFFFD, which a signed read of the
  // word turns back into -3.
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(at.x)), static_cast<WORD>(static_cast<short>(at.y)));
}

int bar_position(HWND pane, int bar) {
  // The structure's size must be set before the call; if the call fails, the result is the initial
  // 0.
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(pane, bar, &info);
  return info.nPos;
}

// A main window holds the pane, as in the program.
class PaneWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<win32::MainWindow>(&host);
    window->show(SW_SHOWNORMAL);
    SetActiveWindow(window->handle());
  }
  void TearDown() override {
    window.reset();
    drop_pending_quit();
  }

  // Declared before the window, so the host is destroyed after the window that holds a pointer to
  // it.
  testing::ScriptedHost host;
  std::unique_ptr<win32::MainWindow> window;
};

TEST_F(PaneWindowTest, ThePaneScriptThroughMessagesEndsAsOnTheLayer) {
  const HWND pane = window->controls().handle("Memo2");
  const HWND elsewhere = window->controls().handle("Button1");
  const ui::PaneInteraction& shown = *win32::pane_interaction(pane);
  PaneText text;
  text.set_text(testing::script_text());
  win32::show_pane_text(pane, text);

  // The client area just the script's size: the edge and the bars around it as they are.
  const double advance = shown.char_advance();
  const int row_height = shown.row_height();
  RECT outer{};
  RECT client{};
  GetWindowRect(pane, &outer);
  GetClientRect(pane, &client);
  SetWindowPos(pane, nullptr, 0, 0,
               outer.right - outer.left - client.right + testing::script_width(advance, row_height),
               outer.bottom - outer.top - client.bottom + testing::script_height(row_height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(shown.visible_rows(), static_cast<std::size_t>(testing::script_rows));
  ASSERT_EQ(shown.visible_columns(), static_cast<std::size_t>(testing::script_columns));
  SetFocus(elsewhere);
  empty_clipboard();

  for (const testing::PaneStep& step : testing::pane_script()) {
    SCOPED_TRACE(step.why);
    const LPARAM at = point_parameter(testing::script_point(step, advance, row_height));
    switch (step.event) {
      case PaneEvent::focus_in: SetFocus(pane); break;
      case PaneEvent::press: SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, at); break;
      case PaneEvent::shift_press: SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at); break;
      case PaneEvent::drag: SendMessageW(pane, WM_MOUSEMOVE, MK_LBUTTON, at); break;
      case PaneEvent::release: SendMessageW(pane, WM_LBUTTONUP, 0, at); break;
      case PaneEvent::wheel:
        SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(step.wheel))), 0);
        break;
      case PaneEvent::key: SendMessageW(pane, WM_KEYDOWN, virtual_key(step.key), 1); break;
      case PaneEvent::control_key: press_with_ctrl(pane, virtual_key(step.key)); break;
      case PaneEvent::shift_key: press_with(pane, virtual_key(step.key), {VK_SHIFT}); break;
      case PaneEvent::control_shift_key: press_with(pane, virtual_key(step.key), {VK_CONTROL, VK_SHIFT}); break;
      case PaneEvent::focus_out: SetFocus(elsewhere); break;
    }
    // The focus shows as the system caret where the layer puts the caret line.
    const std::optional<ui::PaneCaret> caret = shown.caret_mark();
    if (!step.focused) {
      EXPECT_EQ(caret, std::nullopt);
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
    if (caret) {
      EXPECT_EQ(thread.hwndCaret, pane);
      EXPECT_EQ(thread.rcCaret.left, caret->x);
      EXPECT_EQ(thread.rcCaret.top, caret->y);
      EXPECT_EQ(thread.rcCaret.bottom - thread.rcCaret.top, caret->height);
      EXPECT_NE(thread.flags & GUI_CARETBLINKING, 0u) << "shown";
    } else if (!step.focused) {
      EXPECT_NE(thread.hwndCaret, pane) << "no caret without the focus";
    }
    EXPECT_EQ(GetFocus() == pane, step.focused);
    EXPECT_EQ(shown.model().anchor(), step.anchor);
    EXPECT_EQ(shown.model().caret(), step.caret);
    EXPECT_EQ(shown.first_row(), step.first_row);
    EXPECT_EQ(shown.first_column(), step.first_column);
    EXPECT_EQ(shown.selection_role(), step.focused ? ui::SelectionRole::focused : ui::SelectionRole::unfocused);
    EXPECT_EQ(bar_position(pane, SB_VERT), static_cast<int>(step.first_row)) << "the bars follow";
    EXPECT_EQ(bar_position(pane, SB_HORZ), static_cast<int>(step.first_column));
    if (step.copied) {
      EXPECT_EQ(clipboard_text(), win32::widen(step.copied));
    }
  }
  EXPECT_EQ(GetCapture(), nullptr) << "the release gave the mouse back";
}

}  // namespace
}  // namespace korvani
