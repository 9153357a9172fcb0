#include "app/win32/glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>


namespace korvani::win32 {

namespace {

struct Point {
  double x, y;
};

// A stroke of the glyph, in fractions of its side.
struct Stroke {
  Point from, to;
};

struct Drawing {
  std::vector<Stroke> strokes;
  double width;  // of every stroke, in fractions of the side
  std::uint32_t colour;  // 0xRRGGBB
};

Drawing drawing_of(Glyph glyph) {
  if (glyph == Glyph::close) {
    return {{{{0.24, 0.24}, {0.76, 0.76}}, {{0.76, 0.24}, {0.24, 0.76}}}, 0.14, 0xC62828};
  }
  return {{{{0.18, 0.50}, {0.41, 0.73}}, {{0.41, 0.73}, {0.84, 0.24}}}, 0.15, 0x2E7D32};
}

double distance_to(const Point& p, const Stroke& s) {
  const double dx = s.to.x - s.from.x;
  const double dy = s.to.y - s.from.y;
  const double along = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (s.from.x + along * dx), p.y - (s.from.y + along * dy));
}

// The share of each pixel the strokes cover, from the distance of its centre to the nearest
// stroke: whole within the stroke, fading over one pixel at its edge.
std::vector<double> coverage(const Drawing& drawing, int size) {
  const double half_width = std::max(0.75, drawing.width * size / 2);
  std::vector<double> covered(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double nearest = size;
      for (const Stroke& s : drawing.strokes) {
        const Stroke scaled_stroke{{s.from.x * size, s.from.y * size}, {s.to.x * size, s.to.y * size}};
        nearest = std::min(nearest, distance_to({x + 0.5, y + 0.5}, scaled_stroke));
      }
      covered[static_cast<std::size_t>(y) * size + x] = std::clamp(half_width + 0.5 - nearest, 0.0, 1.0);
    }
  }
  return covered;
}

}  // namespace


HICON make_glyph(Glyph glyph, int size) {
  const Drawing drawing = drawing_of(glyph);
  const std::vector<double> covered = coverage(drawing, size);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;

  // An icon's colours are not premultiplied; where the alpha is 0 the mask makes the pixel
  // transparent too, for a system that draws without the alpha channel.
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const int mask_stride = (size + 15) / 16 * 2;  // monochrome rows are whole 16-bit words
  std::vector<BYTE> mask(static_cast<std::size_t>(mask_stride) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      const auto alpha = static_cast<std::uint32_t>(std::lround(covered[at] * 255));
      pixels[at] = alpha ? (alpha << 24) | drawing.colour : 0;
      if (!alpha) mask[static_cast<std::size_t>(y) * mask_stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  HBITMAP mask_bitmap = CreateBitmap(size, size, 1, 1, mask.data());
  ICONINFO icon{TRUE, 0, 0, mask_bitmap, colour};
  HICON made = CreateIconIndirect(&icon);
  DeleteObject(mask_bitmap);
  DeleteObject(colour);
  return made;
}

}  // namespace korvani::win32
