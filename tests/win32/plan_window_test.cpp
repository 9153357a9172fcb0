// The plan of the points through the real windows, driven with messages: «План точек» is
// enabled with «Подготовить» and opens one plan window with the normalised list; the window
// paints it, and the wheel, a drag, the keys, the mouse and a DPI change reach the plan
// interaction (whose script is in tests/ui/plan_interaction_test.cpp), the status line shows
// what it says. Beside it the list of findings: chosen rows show their points, Ctrl+C copies them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/plan_window.h"
#include "tests/support/plan_fixtures.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

using testing::ScriptedHost;
using testing::TempDir;
using namespace testing::win32;
using win32::widen;

LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

POINT view_of(const ui::PlanModel& model, std::size_t point) {
  const ui::PlanPixel p = testing::view_of(model, point);
  return POINT{p.x, p.y};
}

// The window's client area as WM_PRINTCLIENT paints it into a bitmap of our own: 0xRRGGBB words.
std::vector<std::uint32_t> printed(HWND window, int& width) {
  RECT client{};
  GetClientRect(window, &client);
  width = client.right;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (bitmap && bits) {
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(client.right) * static_cast<std::size_t>(client.bottom); ++i) {
      pixels.push_back(words[i] & 0xFFFFFF);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

class PlanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window->show(SW_SHOWNORMAL); }
  void TearDown() override {
    window.reset();
    drop_pending_quit();
  }

  HWND handle(const char* name) const { return window->controls().handle(name); }
  void click(const char* button) { SendMessageW(handle(button), BM_CLICK, 0, 0); }
  bool enabled(const char* name) const { return IsWindowEnabled(handle(name)) != FALSE; }

  // Loads the list by clicking, as the user does, up to «Упорядочить».
  void normalise(const std::string& name, const std::string& bytes) {
    testing::write_file(dir.path() / name, bytes);
    ASSERT_TRUE(SendMessageW(handle("FileNameEdit1"), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(widen(utf8(dir.path() / name)).c_str())));
    click("Button1");
    click("Button3");
  }

  win32::PlanWindow& sample_plan() {
    normalise("LeicaIdx.txt", testing::guide_text("sample_points.txt"));
    click("PlanButton");
    if (!window->plan_window()) throw std::runtime_error("no plan window");
    return *window->plan_window();
  }

  TempDir dir;
  ScriptedHost host;
  std::unique_ptr<win32::MainWindow> window = std::make_unique<win32::MainWindow>(&host);
};

TEST_F(PlanWindowTest, TheButtonIsEnabledWithPodgotovitAndOpensOneWindowWithTheLatestList) {
  EXPECT_FALSE(enabled("PlanButton"));
  testing::write_file(dir.path() / "LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  SendMessageW(handle("FileNameEdit1"), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(widen(utf8(dir.path() / "LeicaIdx.txt")).c_str()));
  click("Button1");
  EXPECT_FALSE(enabled("PlanButton")) << "a loaded list is not normalised yet";
  click("Button3");
  EXPECT_TRUE(enabled("PlanButton"));
  EXPECT_EQ(enabled("PlanButton"), enabled("Button4"));
  EXPECT_EQ(window->plan_window(), nullptr) << "no plan before the first click";

  click("PlanButton");
  win32::PlanWindow* plan = window->plan_window();
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(IsWindowVisible(plan->handle()));
  EXPECT_EQ(GetActiveWindow(), plan->handle()) << "in front";
  EXPECT_EQ(GetWindow(plan->handle(), GW_OWNER), window->handle()) << "stays in front of the main window";
  EXPECT_EQ(window_text_utf8(plan->handle()), "План точек");
  EXPECT_TRUE(has_style(plan->handle(), WS_THICKFRAME)) << "resizable";
  ASSERT_EQ(plan->interaction().model().points().size(), 7u);
  EXPECT_TRUE(plan->interaction().model().marked(0)) << "Orlan lies far from the rest";
  EXPECT_EQ(plan->status_text(), testing::sample_summary);

  // The close box hides it; a shorter list normalised and the button clicked again show the
  // same window, in front, with the new list.
  SendMessageW(plan->handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(plan->handle()));
  SetActiveWindow(window->handle());
  normalise("short.txt", testing::crlf_lines({"     2", "a 100.0 200.0 1.0", "b 110.0 220.0 2.0"}));
  click("PlanButton");
  EXPECT_EQ(window->plan_window(), plan);
  EXPECT_TRUE(IsWindowVisible(plan->handle()));
  EXPECT_EQ(GetActiveWindow(), plan->handle());
  EXPECT_EQ(plan->interaction().model().points().size(), 2u);
  EXPECT_EQ(plan->status_text(), "Точек: 2. N: 100.000 – 110.000; E: 200.000 – 220.000.");
  EXPECT_TRUE(host.errors.empty() && host.messages.empty());
}

TEST_F(PlanWindowTest, PaintsTheFarPointRedAboveItsStatusLine) {
  win32::PlanWindow& plan = sample_plan();
  ui::PlanModel& model = plan.interaction().model();
  RECT client{};
  GetClientRect(plan.handle(), &client);
  ASSERT_GT(plan.status_height(), 0);
  const ui::PlanFrame& frame = model.frame();
  EXPECT_EQ(frame.width, client.right - ui::finding_list_width) << "Orlan's finding listed at the plan's right";
  EXPECT_EQ(frame.height, client.bottom - plan.status_height()) << "the plan fills the client area above the status line";

  int width = 0;
  const std::vector<std::uint32_t> pixels = printed(plan.handle(), width);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(client.right) * static_cast<std::size_t>(client.bottom));
  const auto pixel = [&](POINT p) {
    return pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.x)];
  };
  EXPECT_EQ(pixel(view_of(model, 0)), ui::plan_colour::marked_dot) << "Orlan";
  EXPECT_EQ(pixel(view_of(model, 3)), ui::plan_colour::dot) << "pp2222";
  // Its name is written beside it: pixels right of the dot that are neither background nor dot.
  const POINT orlan = view_of(model, 0);
  int written = 0;
  for (LONG x = orlan.x + 4; x < orlan.x + 50; ++x) {
    for (LONG y = orlan.y - 8; y <= orlan.y + 8; ++y) written += pixel({x, y}) != ui::plan_colour::background;
  }
  EXPECT_GT(written, 20) << "the name «Orlan» beside its dot";
  // Below the plan, the status line in the system's face colour.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(pixel({client.right / 2, client.bottom - 2}),
            static_cast<std::uint32_t>(GetRValue(face)) << 16 | GetGValue(face) << 8 | GetBValue(face));
}

TEST_F(PlanWindowTest, TheMouseAndTheKeysReachThePlanAndTheStatusLineShowsWhatItSays) {
  win32::PlanWindow& plan = sample_plan();
  const HWND w = plan.handle();
  ui::PlanModel& model = plan.interaction().model();
  const double fitted = model.scale();
  int width = 0;
  const std::vector<std::uint32_t> fitted_pixels = printed(w, width);

  // Hovering Orlan names it in the status line; off the dots the line shows the summary again.
  const POINT orlan = view_of(model, testing::sample_orlan);
  SendMessageW(w, WM_MOUSEMOVE, 0, at(orlan.x + 1, orlan.y + 1));
  EXPECT_EQ(plan.status_text(), testing::sample_orlan_text);
  SendMessageW(w, WM_MOUSEMOVE, 0, at(450, 20));
  EXPECT_EQ(plan.status_text(), testing::sample_summary);
  SendMessageW(w, WM_MOUSEMOVE, 0, at(orlan.x, orlan.y));
  SendMessageW(w, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(plan.status_text(), testing::sample_summary) << "the mouse has left";

  // A wheel notch away from the user zooms in by a quarter, at the cursor (given on the screen).
  POINT cursor{500, 200};
  ClientToScreen(w, &cursor);
  SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at(cursor.x, cursor.y));
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25);
  EXPECT_NE(printed(w, width), fitted_pixels);
  // Over the list of findings the wheel is the list's, whichever window has the focus.
  const RECT list = place_in_parent(plan.finding_list().handle());
  POINT over_list{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
  ClientToScreen(w, &over_list);
  SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at(over_list.x, over_list.y));
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25);

  // Dragging carries the plan with the mouse.
  const POINT before = view_of(model, testing::sample_pp2222);
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at(300, 300));
  EXPECT_EQ(plan.interaction().cursor(), ui::PlanCursor::dragging);
  SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, at(340, 280));
  SendMessageW(w, WM_LBUTTONUP, 0, at(340, 280));
  EXPECT_EQ(plan.interaction().cursor(), ui::PlanCursor::arrow);
  EXPECT_EQ(view_of(model, testing::sample_pp2222).x, before.x + 40);
  EXPECT_EQ(view_of(model, testing::sample_pp2222).y, before.y - 20);

  SendMessageW(w, WM_KEYDOWN, 'F', 1);
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25) << "another key leaves the view";
  for (const WPARAM key : {static_cast<WPARAM>(VK_HOME), static_cast<WPARAM>(VK_SPACE)}) {
    model.zoom_at(10, 10, 3);
    SendMessageW(w, WM_KEYDOWN, key, 1);
    EXPECT_DOUBLE_EQ(model.scale(), fitted) << "all points in view again";
  }
  SendMessageW(w, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(printed(w, width), fitted_pixels) << "painted as at first";
}

TEST_F(PlanWindowTest, TheHintIsPaintedWhereTheLayerFindsRoomAndADpiChangeScalesTheWindow) {
  win32::PlanWindow& plan = sample_plan();
  const HWND w = plan.handle();
  RECT client{};
  GetClientRect(w, &client);
  ASSERT_TRUE(plan.hint_shown());
  // The hint is painted at the status line's right end, well past the end of the summary.
  const auto letters_at_right = [&] {
    int width = 0;
    const std::vector<std::uint32_t> pixels = printed(w, width);
    RECT now{};
    GetClientRect(w, &now);
    const std::uint32_t face = pixels.at(static_cast<std::size_t>(now.bottom - 2) * width + 1);
    int written = 0;
    for (LONG y = now.bottom - plan.status_height() + 2; y < now.bottom - 1; ++y) {
      for (LONG x = now.right - 60; x < now.right - 5; ++x) {
        written += pixels.at(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) != face;
      }
    }
    return written;
  };
  EXPECT_GT(letters_at_right(), 20);
  SetWindowPos(w, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(plan.hint_shown()) << "a narrow window keeps its room for the count and extents";

  // Moved to a monitor of twice the DPI: the window takes the place and size suggested (no
  // smaller than its content at that DPI, 960 × 640, on Wine's 1024 × 768 screen), the list and
  // the status line grow with it, and the layer measures the new fonts.
  const int status_height = plan.status_height();
  RECT suggested{10, 10, 1010, 710};
  SendMessageW(w, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT outer{};
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.right - outer.left, 1000);
  EXPECT_EQ(outer.bottom - outer.top, 700);
  EXPECT_GT(plan.status_height(), status_height * 3 / 2);
  EXPECT_EQ(plan.interaction().status_padding(), 2 * ui::plan_status_padding);
  const RECT list = place_in_parent(plan.finding_list().handle());
  EXPECT_EQ(list.right - list.left, 2 * ui::finding_list_width);
}

TEST_F(PlanWindowTest, ThePlanOpensWithinTheScreenAndKeepsRoomForItsContent) {
  win32::PlanWindow& plan = sample_plan();
  const HWND w = plan.handle();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT outer{};
  GetWindowRect(w, &outer);
  EXPECT_GE(outer.left, monitor.rcWork.left);
  EXPECT_GE(outer.top, monitor.rcWork.top);
  EXPECT_LE(outer.right, monitor.rcWork.right);
  EXPECT_LE(outer.bottom, monitor.rcWork.bottom);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, ui::plan_window_design().client_width) << "the design's size at 96 DPI, which fits";
  EXPECT_EQ(client.bottom, ui::plan_window_design().client_height);
  // Made as small as it goes, it keeps the design's minimum (it shrank to nothing before).
  SetWindowPos(w, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, ui::plan_window_design().minimum_client.width);
  EXPECT_EQ(client.bottom, ui::plan_window_design().minimum_client.height);
}

const std::string repeat_row(testing::two_sites_repeat_row);
const std::string far_b2_row(testing::two_sites_far_b2_row);

std::string clipboard_text() {
  std::string text = "<no text on the clipboard>";
  if (!OpenClipboard(nullptr)) return "<the clipboard could not be opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = win32::narrow(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Runs the action with Ctrl held, as the thread's key state tells it.
void with_ctrl(const std::function<void()>& action) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE before = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  action();
  keys[VK_CONTROL] = before;
  SetKeyboardState(keys);
}

class PlanFindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan.show_points(points, findings);
    plan.show_in_front();
  }

  void click_row(int row, WPARAM keys = 0) {
    RECT r{};
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), LB_ERR);
    const LPARAM centre = at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, centre);
    SendMessageW(list, WM_LBUTTONUP, keys, centre);
  }
  // The point's place in the plan, measured from the view's centre.
  POINT off_centre(std::size_t point) {
    const ui::PlanViewPoint v = model.to_view({points[point].y, points[point].x});
    const ui::PlanFrame& frame = model.frame();
    return POINT{static_cast<LONG>(std::lround(v.x - frame.width / 2.0)),
                 static_cast<LONG>(std::lround(v.y - frame.height / 2.0))};
  }

  PointList points = testing::two_sites();
  Findings findings = check_point_list(points);
  win32::PlanWindow plan{nullptr};
  HWND list = plan.finding_list().handle();
  ui::PlanModel& model = plan.interaction().model();
};

TEST_F(PlanFindingsTest, EveryFindingIsARowBesideThePlanAndAListWithoutFindingsHasNone) {
  ASSERT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(plan.finding_list().row_text(0), repeat_row);
  RECT client{};
  GetClientRect(plan.handle(), &client);
  const RECT place = place_in_parent(list);
  EXPECT_EQ(place.right - place.left, ui::finding_list_width) << "at 96 DPI";
  EXPECT_EQ(place.right, client.right);
  EXPECT_EQ(place.left, model.frame().width) << "at the plan's right";
  EXPECT_EQ(place.bottom, client.bottom - plan.status_height()) << "the status line under both";
  // The rows are drawn: the first has letters on the list's background.
  int width = 0;
  const std::vector<std::uint32_t> pixels = printed(list, width);
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const COLORREF window_colour = GetSysColor(COLOR_WINDOW);
  const std::uint32_t background =
      static_cast<std::uint32_t>(GetRValue(window_colour)) << 16 | GetGValue(window_colour) << 8 | GetBValue(window_colour);
  int written = 0;
  for (LONG y = row.top; y < row.bottom; ++y) {
    for (LONG x = row.left; x < row.right; ++x) {
      written += pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) !=
                 background;
    }
  }
  EXPECT_GT(written, 50);

  // A list the checks found nothing in: the plan takes the whole width; a note leads the status line.
  PointList quiet;
  quiet.add("a", 100, 200, 1, 2);
  quiet.add("b", 110, 220, 2, 3);
  const std::string note = "Список неполон: «Упорядочить» остановилось на строке 4.";
  plan.show_points(quiet, check_point_list(quiet), note);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(model.frame().width, client.right);
  EXPECT_EQ(plan.status_text().rfind(note + " ", 0), 0u) << plan.status_text();
}

TEST_F(PlanFindingsTest, ChoosingARowRingsItsPointsInViewAndCtrlCCopiesTheSelectedRowsInOrder) {
  ASSERT_TRUE(model.chosen_points().empty());
  // B1, 20 km from where the view is centred at first.
  ASSERT_GT(std::abs(off_centre(testing::two_sites_b1).y), 100);
  click_row(1);
  EXPECT_EQ(model.chosen_points(), std::vector<std::uint32_t>{testing::two_sites_b1});
  EXPECT_NEAR(off_centre(testing::two_sites_b1).x, 0, 1);
  EXPECT_NEAR(off_centre(testing::two_sites_b1).y, 0, 1);
  EXPECT_EQ(model.frame().chosen.size(), 1u) << "ringed";

  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(model.chosen_points(), std::vector<std::uint32_t>{testing::two_sites_b2});
  with_ctrl([&] { click_row(0, MK_CONTROL); });
  EXPECT_EQ(model.chosen_points(), (std::vector<std::uint32_t>{0, 2})) << "both A1";

  with_ctrl([&] { SendMessageW(list, WM_KEYDOWN, 'C', 1); });
  EXPECT_EQ(clipboard_text(), repeat_row + "\r\n" + far_b2_row + "\r\n");
}

TEST_F(PlanFindingsTest, TheListWidensWithTheWindow) {
  for (const int width : {700, 1000, 900}) {
    SCOPED_TRACE(width);
    SetWindowPos(plan.handle(), nullptr, 0, 0, width, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window{};
    GetClientRect(plan.handle(), &window);
    const RECT place = place_in_parent(list);
    EXPECT_EQ(place.right - place.left, ui::finding_list_width_in(window.right, 1.0));
    EXPECT_EQ(place.right, window.right);
    if (window.right > 3 * ui::finding_list_width) {
      EXPECT_GT(place.right - place.left, ui::finding_list_width) << "a third of the window";
    }
  }
}

TEST_F(PlanFindingsTest, TheRowUnderTheMouseShowsItsWholeTextAsATooltip) {
  const HWND tooltip = plan.finding_list().tooltip();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
  // The far point's rows are wider than the list: the list ends them in "…".
  {
    const std::wstring whole = win32::widen(plan.finding_list().row_text(1));
    HDC dc = GetDC(list);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, whole.c_str(), static_cast<int>(whole.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_GT(size.cx, client.right);
  }
  for (const int row : {1, 2, 0}) {
    SCOPED_TRACE(row);
    RECT r{};
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), LB_ERR);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &centre);
    ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tooltip;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(list);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(plan.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(win32::narrow(info.lpszText), plan.finding_list().row_text(static_cast<std::size_t>(row)));
  }
}

}  // namespace
}  // namespace korvani
