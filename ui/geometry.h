#pragma once
// A place on a window in the design's pixels (96 DPI): left and top within the client area.

namespace korvani::ui {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  bool operator==(const Rect&) const = default;
};

}  // namespace korvani::ui
