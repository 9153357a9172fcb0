// Both windows' native controls against the design tables: where they stand at 96 and 144
// DPI on Wine's 1024 × 768 screen (where the window layer's fit puts them), what they say, their enabling and visibility, the tab sequence, the browse buttons and
// the panes' font.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ui/control_enabling.h"
#include "ui/design.h"
#include "app/win32/guide_window.h"
#include "app/win32/main_window.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

using testing::ScriptedHost;
using namespace testing::win32;
using ui::ControlKind;

using ui::is_button;
using ui::is_field;

RECT rect_of(const ui::Rect& r) { return RECT{r.left, r.top, r.right(), r.bottom()}; }

// Where the window layer's fit to the monitor puts a control.
RECT expected_place(const win32::Win32Controls& controls, const ui::ControlDesign& c) {
  return rect_of(controls.fit().place(c));
}

bool inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT work_area_of(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// RECT has no equality operator, so the tests compare this text, which also makes a failure
// readable. 64 bytes hold the longest result: four numbers of at most 11 characters and 9 of
// punctuation, 53 before the terminator.
std::string describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// A control without a font of its own answers 0 to WM_GETFONT. The result then stays all zero, so
// a comparison with an expected face or height fails plainly.
LOGFONTW font_of(HWND control) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (handle) GetObjectW(handle, sizeof font, &font);
  return font;
}

// The image a button shows beside its caption.
HICON glyph_of(HWND button) { return reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0)); }

// The size of a button's glyph; 0 × 0 for none.
SIZE glyph_size_of(HWND button) {
  ICONINFO info{};
  const HICON glyph = glyph_of(button);
  if (!glyph || !GetIconInfo(glyph, &info)) return SIZE{0, 0};
  BITMAP colour{};
  // The size must be read while the colour bitmap still exists, that is before the DeleteObject
  // calls below.
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  // GetIconInfo makes new copies of both bitmaps and the caller owns them. Without these two calls
  // each measurement would leak two GDI objects. The icon itself stays with the button.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return SIZE{colour.bmWidth, colour.bmHeight};
}

// The opacity of each pixel of a glyph, row by row.
std::vector<std::vector<int>> alpha_of(HICON glyph) {
  ICONINFO info{};
  // A missing or unreadable glyph gives no rows at all; the caller has to check the row count
  // before it draws conclusions from the pixels.
  if (!GetIconInfo(glyph, &info)) return {};
  BITMAP colour{};
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = colour.bmWidth;
  // A negative height asks for the rows from top to bottom. With a positive one the bottom row
  // would come first, and y below would count upwards.
  format.bmiHeader.biHeight = -colour.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  // At 32 bits a pixel the rows need no padding, so width times height DWORDs are exactly what
  // GetDIBits fills, and pixel (x, y) lies at y * width + x.
  std::vector<DWORD> pixels(static_cast<std::size_t>(colour.bmWidth) * colour.bmHeight);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, info.hbmColor, 0, colour.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  std::vector<std::vector<int>> alpha(colour.bmHeight, std::vector<int>(colour.bmWidth));
  for (int y = 0; y < colour.bmHeight; ++y) {
    // The opacity is the top byte of each DWORD: 0x80000000 gives 128, 0xFF000000 gives 255.
    for (int x = 0; x < colour.bmWidth; ++x) alpha[y][x] = static_cast<int>(pixels[y * colour.bmWidth + x] >> 24);
  }
  return alpha;
}

// Taken by value, so the caller's rows stay as they are and can be compared with the result. A row
// 0, 255, 10 comes back as 10, 255, 0.
std::vector<std::vector<int>> mirrored(std::vector<std::vector<int>> rows) {
  for (auto& row : rows) std::reverse(row.begin(), row.end());
  return rows;
}

class ControlsTest : public ::testing::Test {
 protected:
  // Refers to the controls of a fixture window without owning them, so whatever a test changes
  // through it, such as the DPI, stays changed until that test ends.
  struct Window {
    const char* why;
    HWND handle;
    win32::Win32Controls& controls;
  };

  ScriptedHost host;
  win32::MainWindow main{&host};
  win32::GuideWindow guide{main.handle(), &host};
  std::vector<Window> windows() { return {{"main window", main.handle(), main.controls()},
                                          {"guide", guide.handle(), guide.controls()}}; }

  void show_both() {
    main.show(SW_SHOWNORMAL);
    guide.show_in_front();
  }

  // The design names of a window's controls by handle; a field's browse button by
  // ui::browse_button_name.
  static std::map<HWND, std::string> names_by_handle(const win32::Win32Controls& controls) {
    std::map<HWND, std::string> names;
    for (const ui::ControlDesign& c : controls.design().controls) {
      names[controls.handle(c.name)] = std::string(c.name);
      if (HWND browse = controls.browse_button(c.name)) names[browse] = ui::browse_button_name(c.name);
    }
    return names;
  }

  // The names the Tab key visits from the control with tab position 0 until it comes back.
  static std::vector<std::string> tab_walk(HWND window, const win32::Win32Controls& controls) {
    const std::map<HWND, std::string> names = names_by_handle(controls);
    // The design must have a control with tab position 0: the result is used below without a check
    // for the end.
    const auto first = std::find_if(controls.design().controls.begin(), controls.design().controls.end(),
                                    [](const ui::ControlDesign& c) { return c.tab == 0; });
    std::vector<std::string> visited;
    HWND at = controls.handle(first->name);
    // The bound ends a walk that runs in a circle without passing the start again. With 3 named
    // handles it makes at most 4 visits, one more than a proper round could need, so such a walk
    // differs from the expected list.
    for (std::size_t step = 0; step <= names.size(); ++step) {
      const auto name = names.find(at);
      // A stop at a foreign window is recorded instead of skipped, so it shows up in the
      // comparison.
      visited.push_back(name == names.end() ? "<not a control of the window>" : name->second);
      at = GetNextDlgTabItem(window, at, FALSE);
      // GetNextDlgTabItem wraps around after the last stop. Checking for the start here, after the
      // step, keeps the first control from being listed twice.
      if (at == controls.handle(first->name) || !at) break;
    }
    return visited;
  }

  // The design's tab column, keeping the controls for which keep says so, each field's browse
  // button right after it.
  template <typename Keep>
  static std::vector<std::string> tab_column(const ui::WindowDesign& design, Keep keep) {
    std::vector<const ui::ControlDesign*> stops;
    for (const ui::ControlDesign& c : design.controls) {
      if (c.tab >= 0 && keep(c)) stops.push_back(&c);
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
    std::vector<std::string> names;
    for (const auto* c : stops) {
      names.emplace_back(c->name);
      if (ui::is_field(c->kind)) names.push_back(ui::browse_button_name(c->name));
    }
    return names;
  }
};

TEST_F(ControlsTest, EveryControlStandsAtItsDesignPlaceAtEachDpi) {
  show_both();
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    ASSERT_EQ(w.controls.dpi(), 96u) << "the tests expect Wine's default DPI";
    // Back to 96 after 144: the places are scaled from the design, not from the last scaling.
    for (const int dpi : {96, 144, 96}) {
      SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
      w.controls.apply_dpi(static_cast<UINT>(dpi));
      EXPECT_EQ(w.controls.dpi(), static_cast<UINT>(dpi));
      const ui::WindowFit& fit = w.controls.fit();
      // Wine's message font is 8 pt: at 96 DPI nothing needs to be smaller; at 144 DPI on its
      // 1024 × 768 screen both windows are scaled down, text with them.
      if (dpi == 96) {
        EXPECT_GE(fit.scale, 1.0);
        EXPECT_EQ(fit.font_pixels, 11);
      } else {
        EXPECT_LT(fit.scale, 1.5);
        EXPECT_LT(fit.font_pixels, 17);
      }
      RECT client{0, 0, fit.client.width, fit.client.height};
      for (const ui::ControlDesign& c : w.controls.design().controls) {
        SCOPED_TRACE(std::string(c.name));
        const HWND control = w.controls.handle(c.name);
        ASSERT_TRUE(IsWindow(control));
        EXPECT_EQ(GetParent(control), w.handle);
        const RECT expected = expected_place(w.controls, c);
        EXPECT_EQ(describe(place_in_parent(control)), describe(expected));
        EXPECT_TRUE(inside(client, expected)) << describe(expected);
        const HWND browse = w.controls.browse_button(c.name);
        EXPECT_EQ(browse != nullptr, is_field(c.kind)) << "fields and only fields have a browse button";
        if (browse) {
          // Directly at the edit box's right edge, as high as the edit box.
          const RECT button{expected.right, expected.top, expected.right + fit.length(ui::browse_button_width),
                            expected.bottom};
          EXPECT_EQ(describe(place_in_parent(browse)), describe(button)) << "browse button";
          EXPECT_TRUE(inside(client, button)) << describe(button);
        }
      }
    }
  }
}

TEST_F(ControlsTest, EveryChildLiesInsideTheWorkAreaAtEachDpi) {
  // On Wine's 1024 × 768 screen the main window at 144 DPI would be 1472 pixels wide.
  show_both();
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
      // What the system suggests keeps the window's size at 96 DPI in the new DPI's pixels.
      const UINT at = static_cast<UINT>(dpi);
      const RECT suggested{0, 0, MulDiv(w.controls.design().client_width + 16, dpi, 96),
                           MulDiv(w.controls.design().client_height + 39, dpi, 96)};
      SendMessageW(w.handle, 0x02E0, MAKEWPARAM(at, at), reinterpret_cast<LPARAM>(&suggested));  // WM_DPICHANGED
      const RECT work = work_area_of(w.handle);
      RECT outer{};
      GetWindowRect(w.handle, &outer);
      EXPECT_TRUE(inside(work, outer)) << describe(outer) << " in " << describe(work);
      const auto expect_inside = [&](HWND child, const std::string& name) {
        RECT r{};
        GetWindowRect(child, &r);
        if (class_name(child) == L"ComboBox") r.bottom = r.top + (r.bottom - r.top) / 13;  // its list is closed
        EXPECT_TRUE(inside(work, r)) << name << " at " << describe(r);
      };
      for (const ui::ControlDesign& c : w.controls.design().controls) {
        expect_inside(w.controls.handle(c.name), std::string(c.name));
        if (HWND browse = w.controls.browse_button(c.name)) expect_inside(browse, std::string(c.name) + ".browse");
      }
    }
  }
}

TEST_F(ControlsTest, MovingToAMonitorOfAnotherDpiResizesTheWindowAndRescalesItsControls) {
  constexpr UINT dpi_changed = 0x02E0;  // WM_DPICHANGED
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    // The system suggests a place and size for the new DPI; the window takes the place, and
    // the size at which its controls fit the screen (the main window's are at fixed places, so
    // a smaller suggestion would cut them).
    const RECT suggested{10, 20, 10 + 700, 20 + 500};
    SendMessageW(w.handle, dpi_changed, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT after{};
    GetWindowRect(w.handle, &after);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    EXPECT_EQ(w.controls.dpi(), 144u);
    const ui::WindowFit& fit = w.controls.fit();
    RECT client{};
    GetClientRect(w.handle, &client);
    EXPECT_EQ(client.right, fit.client.width);
    EXPECT_EQ(client.bottom, fit.client.height);
    EXPECT_GT(fit.scale, 1.0);
    for (const ui::ControlDesign& c : w.controls.design().controls) {
      EXPECT_EQ(describe(place_in_parent(w.controls.handle(c.name))), describe(expected_place(w.controls, c)))
          << c.name;
      if (c.kind == ControlKind::close_button || c.kind == ControlKind::ok_button) {
        EXPECT_EQ(glyph_size_of(w.controls.handle(c.name)).cx, std::lround(16 * fit.scale))
            << c.name << "'s glyph is drawn anew";
      }
    }
    EXPECT_EQ(w.controls.pane_font().lfHeight, -std::lround(11 * fit.scale));
  }
}

TEST_F(ControlsTest, WindowsHaveTheDesignCaptionFrameAndClientSize) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    const ui::WindowDesign& design = w.controls.design();
    EXPECT_EQ(window_text_utf8(w.handle), design.caption);
    RECT client{};
    GetClientRect(w.handle, &client);
    // The design's size, as the fit to Wine's screen at 96 DPI widened it for its font.
    EXPECT_EQ(client.right - client.left, w.controls.fit().client.width);
    EXPECT_EQ(client.bottom - client.top, w.controls.fit().client.height);
    EXPECT_GE(client.right - client.left, design.client_width);
    EXPECT_GE(client.bottom - client.top, design.client_height);
    EXPECT_EQ(has_style(w.handle, WS_THICKFRAME), design.resizable);
    EXPECT_EQ(has_style(w.handle, WS_MAXIMIZEBOX), design.resizable);
    EXPECT_EQ(has_style(w.handle, WS_MINIMIZEBOX), design.resizable);
    EXPECT_TRUE(has_style(w.handle, WS_CAPTION | WS_SYSMENU));
  }
  EXPECT_EQ(GetWindow(guide.handle(), GW_OWNER), main.handle()) << "the guide stays in front of the main window";
}

TEST_F(ControlsTest, TheMainWindowIsNotMadeSmallerThanItsControls) {
  // Its controls stand at fixed places: any smaller and the right and bottom ones are cut.
  MINMAXINFO limits{};
  SendMessageW(main.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT outer{}, client{};
  GetWindowRect(main.handle(), &outer);
  GetClientRect(main.handle(), &client);
  const ui::WindowFit& fit = main.controls().fit();
  EXPECT_EQ(limits.ptMinTrackSize.x, fit.client.width + (outer.right - outer.left) - client.right);
  EXPECT_EQ(limits.ptMinTrackSize.y, fit.client.height + (outer.bottom - outer.top) - client.bottom);
  // Dragging a border to a small size stops at the minimum.
  SetWindowPos(main.handle(), nullptr, 0, 0, 265, 85, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(main.handle(), &client);
  EXPECT_EQ(client.right, fit.client.width);
  EXPECT_EQ(client.bottom, fit.client.height);
}

TEST_F(ControlsTest, ControlsAreOfTheirKindWithTheDesignCaptionsEnablingAndVisibility) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    for (const ui::ControlDesign& c : w.controls.design().controls) {
      SCOPED_TRACE(std::string(c.name));
      const HWND control = w.controls.handle(c.name);
      const std::wstring kind = class_name(control);
      if (is_button(c.kind)) {
        // Window class names ignore case, so the system's own classes are compared without it.
        EXPECT_EQ(_wcsicmp(kind.c_str(), L"Button"), 0) << win32::narrow(kind);
        // The standard OK button carries the platform's caption and is the default button.
        EXPECT_EQ(window_text_utf8(control), c.kind == ControlKind::ok_button ? "OK" : c.caption);
        // The mask cuts out the button type, which shares the style's low bits with flags such as
        // BS_ICON that are not part of the comparison.
        EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK,
                  c.kind == ControlKind::ok_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      } else if (c.kind == ControlKind::label) {
        EXPECT_EQ(_wcsicmp(kind.c_str(), L"Static"), 0) << win32::narrow(kind);
        EXPECT_EQ(window_text_utf8(control), c.caption);
      } else if (is_field(c.kind)) {
        EXPECT_EQ(_wcsicmp(kind.c_str(), L"Edit"), 0) << win32::narrow(kind);
        EXPECT_EQ(window_text_utf8(control), "");
      } else {
        // Whatever is neither button, label nor field must be a pane, so a new control kind would
        // end up here and fail until it gets a branch.
        EXPECT_EQ(kind, L"KorvaniPane");
      }
      // IsWindowEnabled promises only a nonzero value, so it is turned into a bool before the
      // comparison.
      EXPECT_EQ(IsWindowEnabled(control) != FALSE, ui::enabled_at_start(c));
      // The style bit is read because the windows are not shown in this test: IsWindowVisible
      // would be false for each control of a hidden parent.
      EXPECT_EQ(has_style(control, WS_VISIBLE), c.initially_visible);
      if (const HWND browse = w.controls.browse_button(c.name)) {
        EXPECT_EQ(window_text_utf8(browse), "...");
        EXPECT_EQ(IsWindowEnabled(browse) != FALSE, ui::enabled_at_start(c)) << "a browse button goes with its field";
        EXPECT_TRUE(has_style(browse, WS_VISIBLE));
      }
    }
  }
}

TEST_F(ControlsTest, ButtonCaptionsFitTheirButtons) {
  // No caption is cut off, nor runs into the button's glyph or its focus rectangle: the fit
  // widens the controls for the system's font.
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    for (const int dpi : {96, 144}) {
      w.controls.apply_dpi(static_cast<UINT>(dpi));
      for (const ui::ControlDesign& c : w.controls.design().controls) {
        if (!is_button(c.kind)) continue;
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
        const HWND control = w.controls.handle(c.name);
        const SIZE glyph = glyph_size_of(control);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        const std::wstring caption = window_text(control);
        HDC dc = GetDC(control);
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        RECT client{};
        GetClientRect(control, &client);
        const ui::WindowFit& fit = w.controls.fit();
        EXPECT_LE(size.cx + (glyph.cx ? glyph.cx + fit.length(ui::glyph_gap) : 0) +
                      2 * fit.length(ui::button_caption_margin),
                  client.right)
            << win32::narrow(caption);
        EXPECT_EQ(font_of(control).lfHeight, -fit.font_pixels) << "never shrunk below the window's font";
      }
    }
  }
}

TEST_F(ControlsTest, CloseAndOkButtonsShowTheirGlyphAtTheSizeOfTheDpi) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    for (const int dpi : {96, 144, 96}) {
      w.controls.apply_dpi(static_cast<UINT>(dpi));
      for (const ui::ControlDesign& c : w.controls.design().controls) {
        if (!is_button(c.kind)) continue;
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
        const HWND button = w.controls.handle(c.name);
        const SIZE size = glyph_size_of(button);
        if (c.kind == ControlKind::button) {
          EXPECT_EQ(size.cx, 0) << "a plain button has no glyph";
          continue;
        }
        EXPECT_EQ(size.cx, std::lround(16 * w.controls.fit().scale));
        EXPECT_EQ(size.cy, size.cx);
        // A cross is the same mirrored; a check mark is not. Both are drawn, with soft edges.
        const std::vector<std::vector<int>> alpha = alpha_of(glyph_of(button));
        ASSERT_EQ(alpha.size(), static_cast<std::size_t>(size.cy));
        EXPECT_EQ(alpha == mirrored(alpha), c.kind == ControlKind::close_button);
        int opaque = 0, partly = 0;
        for (const auto& row : alpha) {
          opaque += static_cast<int>(std::count(row.begin(), row.end(), 255));
          partly += static_cast<int>(std::count_if(row.begin(), row.end(), [](int a) { return a > 0 && a < 255; }));
        }
        EXPECT_GT(opaque, size.cx) << "the strokes are more than a pixel thick";
        EXPECT_GT(partly, 0) << "the edges are smoothed";
      }
    }
  }
}

TEST_F(ControlsTest, TabSequenceFollowsTheDesignsTabColumn) {
  // GetNextDlgTabItem passes over what cannot be seen, so both windows are shown before the walks.
  show_both();
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.why);
    const ui::WindowDesign& design = w.controls.design();
    // At start the Tab key skips what is disabled or hidden.
    EXPECT_EQ(tab_walk(w.handle, w.controls),
              tab_column(design, [](const ui::ControlDesign& c) { return ui::enabled_at_start(c) && c.initially_visible; }));
    // With everything usable, the whole column in order; labels take no stop.
    for (const ui::ControlDesign& c : design.controls) {
      w.controls.set_enabled(c.name, true);
      // SW_SHOWNA makes the control visible without activating anything.
      ShowWindow(w.controls.handle(c.name), SW_SHOWNA);
    }
    // The filter lets everything through here, but tab_column still leaves out controls with a
    // negative position.
    EXPECT_EQ(tab_walk(w.handle, w.controls), tab_column(design, [](const ui::ControlDesign&) { return true; }));
  }
}

TEST_F(ControlsTest, PanesAskForLucidaConsoleInCyrillicScaledWithTheDpi) {
  struct Row {
    const char* why;
    UINT dpi;
  };
  const Row rows[] = {
      {"11 pixels at the design's DPI", 96},
      {"at 144 DPI, scaled as the window is to fit the screen (16.5 pixels at full size)", 144},
  };
  for (const Window& w : windows()) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(w.why) + ", " + row.why);
      w.controls.apply_dpi(row.dpi);
      const LONG height = -std::lround(11 * w.controls.fit().scale);  // halves away from zero
      if (row.dpi == 96) {
        EXPECT_EQ(height, -11);
      }
      const LOGFONTW asked = w.controls.pane_font();
      EXPECT_STREQ(asked.lfFaceName, L"Lucida Console");
      EXPECT_EQ(asked.lfCharSet, RUSSIAN_CHARSET);
      EXPECT_EQ(asked.lfPitchAndFamily & 0x03, FIXED_PITCH);
      EXPECT_EQ(asked.lfHeight, height) << "a negative height asks for the character height";
      // Every pane has a font made from exactly that request.
      for (const ui::ControlDesign& c : w.controls.design().controls) {
        if (c.kind != ControlKind::pane) continue;
        SCOPED_TRACE(std::string(c.name));
        const LOGFONTW got = font_of(w.controls.handle(c.name));
        EXPECT_STREQ(got.lfFaceName, L"Lucida Console");
        EXPECT_EQ(got.lfHeight, height);
        EXPECT_EQ(got.lfCharSet, RUSSIAN_CHARSET);
        EXPECT_EQ(got.lfPitchAndFamily & 0x03, FIXED_PITCH);
      }
    }
  }
}

}  // namespace
}  // namespace korvani
