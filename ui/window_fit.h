#pragma once
// Where a window and its controls go on a monitor. The design's pixels are at 96 DPI: at the
// monitor's DPI they are scaled, and when that window would not fit the monitor's work area,
// text and controls are scaled down together until it does. The interface font is the
// system's; a control is never made so small that its caption, measured in that font, no
// longer fits it, so a wider system font makes the controls wider, never the text smaller.

#include <string_view>

#include "ui/design.h"
#include "ui/geometry.h"

namespace korvani::ui {

// The front end's measure of a text in the interface font of a character height in pixels.
class CaptionMetrics {
 public:
  virtual ~CaptionMetrics() = default;
  virtual int text_width(std::string_view text, int font_pixels) const = 0;
  virtual int line_height(int font_pixels) const = 0;  // a line of the font, leading included
};

// The monitor a window opens on, in the front end's pixels.
struct Screen {
  double dpi_scale = 1.0;  // the monitor's DPI over the design's 96
  int font_pixels = 11;    // the system's interface font at that DPI: its character height
  Rect work_area;          // the monitor less the task bar
  Size frame;              // what the window's frame adds to the client area at that DPI
};

// Room kept on either side of a button's caption, in design pixels: the button's border and
// its focus rectangle, which must not run through the letters.
inline constexpr int button_caption_margin = 6;
// A button's glyph and the gap between it and the caption, in design pixels.
inline constexpr int glyph_design_pixels = 16;
inline constexpr int glyph_gap = 4;

struct WindowFit {
  double scale = 1.0;   // the front end's pixels per design pixel
  int font_pixels = 11; // the interface font's character height the controls are lettered in
  int line_height = 0;  // of that font
  Size client;          // the client area the window opens with
  Size minimum_client;  // a resizable window is not made smaller: its content would be clipped

  // A length of the design (a margin, a glyph) at this scale.
  int length(int design_pixels) const;
  // A place of the design at this scale; neighbours that touch in the design still touch.
  Rect place(const Rect& design_place) const;
  // The room a control's caption has across at this scale, in the front end's pixels; 0 for
  // a control with no caption.
  int caption_room(const ControlDesign& control) const;
  // A control's place: a label is as high as a line of the font at least, grown about its
  // middle, so that no letter is cut at its top or bottom.
  Rect place(const ControlDesign& control) const;
};

// Where the window and its controls go on that screen. Fixed windows and windows whose
// controls stand at fixed places scale to what fits; a window that lays out its content at
// any size (no controls in its design) opens at most as large as the work area.
WindowFit fit_window(const WindowDesign& design, const Screen& screen, const CaptionMetrics& metrics);

// A window of this outer size centred over a place (the owner, or the work area itself), then
// moved as little as it takes to lie inside the work area: its caption and its controls stay
// reachable. A window larger than the work area keeps its top left corner there.
Rect place_on_screen(Size outer, const Rect& centred_over, const Rect& work_area);
// A window's place moved as little as it takes to lie inside the work area, as above.
Rect keep_inside(const Rect& window, const Rect& work_area);

}  // namespace korvani::ui
