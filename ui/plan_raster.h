#pragma once
// Paints a plan frame into a 32-bit pixel buffer (0xAARRGGBB words, as a Qt RGB32 image and a
// Windows DIB section both lay them out): background, grid, the names' boxes, dots, a veil
// under the coordinates, and the scale bar. The front end writes the texts on top. A million dots paint in a few milliseconds,
// where as many calls to a toolkit's painter would not.

#include <cstddef>
#include <cstdint>

#include "ui/plan_model.h"

namespace korvani::ui {

// pixels holds frame.height rows of stride words each, stride at least frame.width.
void paint_plan(const PlanFrame& frame, std::uint32_t* pixels, std::size_t stride);

}  // namespace korvani::ui
