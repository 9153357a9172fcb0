// Where each window and its controls go on a monitor, for the DPIs and screens surveyors have:
// every control inside the work area, every caption inside its control in the system's font,
// the design's size wherever it fits, and a minimum for the windows that can be resized.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/design.h"
#include "ui/window_fit.h"

namespace korvani::ui {
namespace {

// A proportional font: each letter so many font pixels across (the narrow ones, i, l, t, the
// stops and brackets and the space, less), a line so many high. Close to what Windows'
// Tahoma and Segoe UI measure for the captions.
class ProportionalFont : public CaptionMetrics {
 public:
  ProportionalFont(double advance, double narrow, double leading)
      : advance_(advance), narrow_(narrow), leading_(leading) {}
  int text_width(std::string_view text, int font_pixels) const override {
    double width = 0;
    for (const char c : text) {
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a UTF-8 letter
      width += std::string_view(" .,:;()iltfjrI1*").find(c) != std::string_view::npos ? narrow_ : advance_;
    }
    return static_cast<int>(std::ceil(width * font_pixels));
  }
  int line_height(int font_pixels) const override { return static_cast<int>(std::ceil(leading_ * font_pixels)); }

 private:
  double advance_;
  double narrow_;
  double leading_;
};

const ProportionalFont tahoma{0.52, 0.27, 1.21};
const ProportionalFont segoe{0.53, 0.26, 1.34};

struct Window {
  const char* why;
  const WindowDesign& design;
};

std::vector<Window> windows() {
  return {{"the main window", main_window_design()},
          {"the guide", guide_window_design()},
          {"«Импорт таблицы»", table_import_design()},
          {"«План точек»", plan_window_design()}};
}

// Every place a control of the window can take: its design place, a field's browse button,
// and the places the guide's buttons move its panes to.
std::vector<std::pair<std::string, Rect>> children(const WindowDesign& design, const WindowFit& fit) {
  std::vector<std::pair<std::string, Rect>> placed;
  for (const ControlDesign& control : design.controls) {
    const Rect r = fit.place(control);
    placed.emplace_back(control.name, r);
    if (is_field(control.kind)) {
      placed.emplace_back(std::string(control.name) + "'s browse button",
                          Rect{r.right(), r.top, fit.length(browse_button_width), r.height});
    }
  }
  if (&design == &guide_window_design()) {
    for (const PaneButtonDesign& button : guide_pane_buttons()) {
      placed.emplace_back(std::string(button.button) + "'s pane", fit.place(button.place));
    }
  }
  return placed;
}

struct ScreenCase {
  const char* why;
  Screen screen;
  const CaptionMetrics& font;
  // The windows that keep the design's size at the DPI; the others are scaled down to fit.
  std::vector<std::string_view> at_full_size;
};

std::vector<ScreenCase> screens() {
  // The frames are Windows 7's at that DPI: a caption bar and the sizing border.
  return {
      {"96 DPI on 1024 × 768, Tahoma 8 pt (Wine)", {1.0, 11, {0, 0, 1024, 740}, {16, 39}}, tahoma,
       {"fMain", "Guide", "TableImport", "Plan"}},
      {"96 DPI on 1024 × 768, Segoe UI 9 pt: the wider font widens the controls, and the main window then "
       "outgrows the screen and is scaled back",
       {1.0, 12, {0, 0, 1024, 728}, {16, 39}}, segoe, {"Guide", "TableImport", "Plan"}},
      {"120 DPI on 1280 × 800: everything fits as it is", {1.25, 14, {0, 0, 1280, 760}, {20, 48}}, tahoma,
       {"fMain", "Guide", "TableImport", "Plan"}},
      {"120 DPI on 1024 × 768, Segoe UI: the main window and the import are too large, and the guide's "
       "captions widen it beyond the screen",
       {1.25, 15, {0, 0, 1024, 728}, {20, 48}}, segoe, {}},
      {"144 DPI on 1280 × 800, Tahoma: the main window (1472 px) and the import (806 px high) are scaled down",
       {1.5, 17, {0, 0, 1280, 800}, {24, 58}}, tahoma, {"Guide"}},
      {"144 DPI on 1280 × 800 with a task bar, Segoe UI: the guide's captions widen it beyond the screen",
       {1.5, 18, {0, 0, 1280, 760}, {24, 58}}, segoe, {}},
      {"192 DPI on 1920 × 1080, a second monitor left of the first with its task bar on top",
       {2.0, 24, {-1920, 40, 1920, 1040}, {32, 77}}, segoe, {"Guide"}},
  };
}

TEST(WindowFit, EveryChildOfEveryWindowLiesInsideTheWorkAreaWithItsCaptionWhole) {
  for (const ScreenCase& row : screens()) {
    for (const Window& window : windows()) {
      SCOPED_TRACE(std::string(row.why) + ": " + window.why);
      const WindowDesign& design = window.design;
      const WindowFit fit = fit_window(design, row.screen, row.font);
      const Rect outer = place_on_screen({fit.client.width + row.screen.frame.width,
                                          fit.client.height + row.screen.frame.height},
                                         row.screen.work_area, row.screen.work_area);
      EXPECT_TRUE(row.screen.work_area.holds(outer)) << "the window at " << outer.left << ", " << outer.top << " "
                                                     << outer.width << " × " << outer.height;
      const Rect client{0, 0, fit.client.width, fit.client.height};
      for (const auto& [name, place] : children(design, fit)) {
        EXPECT_TRUE(client.holds(place)) << name << " at " << place.left << ", " << place.top << " " << place.width
                                         << " × " << place.height << " in " << client.width << " × " << client.height;
      }
      EXPECT_LE(fit.font_pixels, row.screen.font_pixels) << "never larger than the system's font";
      EXPECT_EQ(fit.line_height, row.font.line_height(fit.font_pixels));
      for (const ControlDesign& control : design.controls) {
        if (!is_button(control.kind) && control.kind != ControlKind::label) continue;
        SCOPED_TRACE(std::string(control.name));
        const std::string caption = control.kind == ControlKind::ok_button ? "OK" : control.caption;
        // The room inside a button's border and focus rectangle, and beside its glyph.
        const int margins = is_button(control.kind) ? 2 * fit.length(button_caption_margin) : 0;
        const int glyph = control.kind == ControlKind::close_button || control.kind == ControlKind::ok_button
                              ? fit.length(glyph_design_pixels) + fit.length(glyph_gap)
                              : 0;
        const int room = fit.place(control).width - margins - glyph;
        EXPECT_EQ(fit.caption_room(control), room);
        EXPECT_LE(row.font.text_width(caption, fit.font_pixels), room)
            << "the caption is cut at " << fit.font_pixels << " px, scale " << fit.scale;
        EXPECT_LE(fit.line_height, fit.place(control).height) << "the letters are cut at the top or the bottom";
      }
      if (design.controls.empty()) {
        // Drawn whole at any size: the system's font at the DPI, the window at most the work area.
        EXPECT_EQ(fit.font_pixels, row.screen.font_pixels);
        EXPECT_EQ(fit.scale, row.screen.dpi_scale);
        continue;
      }
      const bool full = std::find(row.at_full_size.begin(), row.at_full_size.end(), design.name) !=
                        row.at_full_size.end();
      if (full) {
        EXPECT_EQ(fit.font_pixels, row.screen.font_pixels) << "the system's font where the window fits";
        EXPECT_GE(fit.scale, row.screen.dpi_scale) << "at least the DPI's size where it fits";
      } else {
        EXPECT_LT(fit.font_pixels, row.screen.font_pixels) << "the text goes down with the controls";
      }
    }
  }
}

TEST(WindowFit, ControlsApartInTheDesignStayApart) {
  // A label grows to a line's height about its middle; it must not reach the field beside it.
  for (const ScreenCase& row : screens()) {
    for (const Window& window : windows()) {
      SCOPED_TRACE(std::string(row.why) + ": " + window.why);
      const WindowFit fit = fit_window(window.design, row.screen, row.font);
      const auto& controls = window.design.controls;
      for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
          if (controls[a].place.overlaps(controls[b].place)) continue;  // the guide's panes at home
          EXPECT_FALSE(fit.place(controls[a]).overlaps(fit.place(controls[b])))
              << controls[a].name << " and " << controls[b].name;
        }
      }
    }
  }
}

TEST(WindowFit, ResizableWindowsHaveAMinimumBelowWhichTheirContentIsCut) {
  struct Row {
    const char* why;
    const WindowDesign& design;
    Screen screen;
    Size client;
    Size minimum;
  };
  const Row rows[] = {
      {"the main window's controls stand at fixed places: all of its client area", main_window_design(),
       {1.0, 11, {0, 0, 1920, 1040}, {16, 39}}, {981, 480}, {981, 480}},
      {"the main window scaled down (a font of 14 pixels, not 17) keeps the scaled size as its minimum",
       main_window_design(), {1.5, 17, {0, 0, 1280, 800}, {24, 58}}, {1212, 593}, {1212, 593}},
      {"the plan opens at the design's size where there is room", plan_window_design(),
       {1.0, 11, {0, 0, 1920, 1040}, {16, 39}}, {900, 600}, {480, 320}},
      {"the plan at 144 DPI: at most the work area, its minimum at the DPI", plan_window_design(),
       {1.5, 17, {0, 0, 1280, 800}, {24, 58}}, {1256, 742}, {720, 480}},
      {"the plan on a screen smaller than its minimum: the minimum is the work area", plan_window_design(),
       {2.0, 24, {0, 0, 800, 600}, {32, 77}}, {768, 523}, {768, 523}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const WindowFit fit = fit_window(row.design, row.screen, tahoma);
    EXPECT_EQ(fit.client, row.client);
    EXPECT_EQ(fit.minimum_client, row.minimum);
  }
}

TEST(WindowFit, AWiderSystemFontWidensTheControlsNotSmallerText) {
  // On a large screen nothing needs to shrink: Segoe UI 9 pt is kept, and the controls grow
  // where a caption would not fit the design's width.
  const Screen large{1.0, 12, {0, 0, 1920, 1040}, {16, 39}};
  const ProportionalFont wide{0.62, 0.4, 1.34};
  const WindowFit fit = fit_window(guide_window_design(), large, wide);
  EXPECT_EQ(fit.font_pixels, 12);
  EXPECT_GT(fit.scale, 1.0);
  const ControlDesign& manual = guide_window_design().control("Button1");
  EXPECT_LE(wide.text_width(manual.caption, 12), fit.caption_room(manual));
}

TEST(WindowFit, PlacesOfNeighboursStillTouchAtAnyScale) {
  // Each edge is scaled, not each length: a field's browse button and the next control meet
  // as in the design, whatever the rounding.
  for (const double scale : {1.0, 1.25, 1.2857, 1.5, 0.7}) {
    SCOPED_TRACE(scale);
    WindowFit fit;
    fit.scale = scale;
    const Rect a{144, 2, 720, 21};
    const Rect b{864, 2, 23, 21};
    EXPECT_EQ(fit.place(a).right(), fit.place(b).left);
    EXPECT_EQ(fit.place(a).bottom(), fit.place(Rect{144, 23, 10, 10}).top);
  }
}

TEST(WindowFit, AWindowIsPlacedInsideTheWorkArea) {
  struct Row {
    const char* why;
    Size outer;
    Rect over;
    Rect work_area;
    Rect expected;
  };
  const Row rows[] = {
      {"centred on the work area", {400, 300}, {0, 0, 1280, 760}, {0, 0, 1280, 760}, {440, 230, 400, 300}},
      {"centred over its owner", {200, 100}, {100, 100, 400, 300}, {0, 0, 1280, 760}, {200, 200, 200, 100}},
      {"an owner near the right edge: moved left to stay whole", {600, 400}, {1000, 300, 400, 300},
       {0, 0, 1280, 760}, {680, 250, 600, 400}},
      {"an owner above the top: moved down so the caption can be dragged", {600, 400}, {100, -300, 400, 300},
       {0, 0, 1280, 760}, {0, 0, 600, 400}},
      {"a work area that does not start at the origin", {300, 200}, {-1920, 40, 1920, 1040},
       {-1920, 40, 1920, 1040}, {-1110, 460, 300, 200}},
      {"a window larger than the work area keeps its top left corner there", {1400, 900}, {0, 0, 1280, 760},
       {0, 0, 1280, 760}, {0, 0, 1400, 900}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(place_on_screen(row.outer, row.over, row.work_area), row.expected);
  }
  // Where the system suggests a place (a move to a monitor of another DPI), the same rule.
  const Rect work{0, 0, 1280, 760};
  EXPECT_EQ(keep_inside({100, 50, 600, 400}, work), (Rect{100, 50, 600, 400})) << "already inside";
  EXPECT_EQ(keep_inside({-40, 700, 600, 400}, work), (Rect{0, 360, 600, 400})) << "off the left and the bottom";
}

}  // namespace
}  // namespace korvani::ui
