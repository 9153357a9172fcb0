#pragma once
// The glyphs of the close and OK buttons, drawn by the program at the window's DPI, so they are
// sharp at any scale: a cross and a check mark, smoothed at their edges.

#include "app/win32/win32.h"

namespace korvani::win32 {

enum class Glyph { close, ok };

// A size × size icon (the window fit's ui::glyph_design_pixels, 16 at 96 DPI) with an alpha channel; the caller destroys it with DestroyIcon.
HICON make_glyph(Glyph glyph, int size);

}  // namespace korvani::win32
