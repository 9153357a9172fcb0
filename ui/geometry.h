#pragma once
// A place on a window in the design's pixels (96 DPI), or a box in the plan's pixels: left and
// top within the client area.

namespace korvani::ui {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool overlaps(const Rect& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
  }
  bool operator==(const Rect&) const = default;
  // Whether other lies wholly inside this one.
  bool holds(const Rect& other) const {
    return other.left >= left && other.top >= top && other.right() <= right() && other.bottom() <= bottom();
  }
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

}  // namespace korvani::ui
