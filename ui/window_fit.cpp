#include "ui/window_fit.h"

#include <algorithm>
#include <cmath>

namespace korvani::ui {

namespace {

int scaled(int design_pixels, double scale) { return static_cast<int>(std::lround(design_pixels * scale)); }

bool has_caption(const ControlDesign& control) {
  return is_button(control.kind) || control.kind == ControlKind::label;
}

bool has_glyph(const ControlDesign& control) {
  return control.kind == ControlKind::close_button || control.kind == ControlKind::ok_button;
}

// A caption's room in design pixels, for a first estimate of the scale it needs.
int design_room(const ControlDesign& control) {
  if (control.kind == ControlKind::label) return std::max(control.place.width, 1);
  const int glyph = has_glyph(control) ? glyph_design_pixels + glyph_gap : 0;
  return std::max(control.place.width - 2 * button_caption_margin - glyph, 1);
}

// The standard OK button carries the platform's caption, which is short; the design's width
// is measured for "OK".
std::string_view caption_of(const ControlDesign& control) {
  return control.kind == ControlKind::ok_button ? std::string_view("OK") : std::string_view(control.caption);
}

// The smallest scale at which every caption fits its control in a font of these pixels,
// across and in height.
double scale_for_captions(const WindowDesign& design, int font_pixels, const CaptionMetrics& metrics) {
  double needed = 0.0;
  const int line = metrics.line_height(font_pixels);
  for (const ControlDesign& control : design.controls) {
    if (!has_caption(control)) continue;
    const int width = metrics.text_width(caption_of(control), font_pixels);
    needed = std::max(needed, static_cast<double>(width) / design_room(control));
    // A label grows to a line's height about its middle; a button must hold the line.
    if (is_button(control.kind) && control.place.height > 0) {
      needed = std::max(needed, static_cast<double>(line) / control.place.height);
    }
  }
  return needed;
}

Size scaled_size(int width, int height, double scale) { return {scaled(width, scale), scaled(height, scale)}; }

Size client_at(const WindowDesign& design, double scale) {
  return scaled_size(design.client_width, design.client_height, scale);
}

bool fits(Size client, const Screen& screen) {
  return client.width + screen.frame.width <= screen.work_area.width &&
         client.height + screen.frame.height <= screen.work_area.height;
}

// What the work area leaves for the client area.
Size room_on(const Screen& screen) {
  return {std::max(0, screen.work_area.width - screen.frame.width),
          std::max(0, screen.work_area.height - screen.frame.height)};
}

}  // namespace

namespace {

// Whether every caption fits the room the rounded places leave it.
bool captions_fit(const WindowDesign& design, const WindowFit& fit, const CaptionMetrics& metrics) {
  for (const ControlDesign& control : design.controls) {
    if (!has_caption(control)) continue;
    if (metrics.text_width(caption_of(control), fit.font_pixels) > fit.caption_room(control)) return false;
    if (is_button(control.kind) && fit.line_height > fit.place(control).height) return false;
  }
  return true;
}

}  // namespace

int WindowFit::caption_room(const ControlDesign& control) const {
  if (!has_caption(control)) return 0;
  const int width = place(control).width;
  if (control.kind == ControlKind::label) return width;
  const int glyph = has_glyph(control) ? length(glyph_design_pixels) + length(glyph_gap) : 0;
  return width - 2 * length(button_caption_margin) - glyph;
}

int WindowFit::length(int design_pixels) const { return scaled(design_pixels, scale); }

Rect WindowFit::place(const Rect& design_place) const {
  const int left = scaled(design_place.left, scale);
  const int top = scaled(design_place.top, scale);
  return {left, top, scaled(design_place.right(), scale) - left, scaled(design_place.bottom(), scale) - top};
}

Rect WindowFit::place(const ControlDesign& control) const {
  Rect r = place(control.place);
  if (control.kind == ControlKind::label && r.height < line_height) {
    r.top -= (line_height - r.height) / 2;
    r.height = line_height;
  }
  return r;
}

WindowFit fit_window(const WindowDesign& design, const Screen& screen, const CaptionMetrics& metrics) {
  const int system_pixels = std::max(1, screen.font_pixels);
  WindowFit fit;
  // Smaller fonts, and the controls with them, until the window fits; the system's own size
  // when it does at once.
  for (int pixels = system_pixels; pixels >= 1; --pixels) {
    const double scale = std::max(screen.dpi_scale * pixels / system_pixels,
                                  scale_for_captions(design, pixels, metrics));
    fit.scale = scale;
    fit.font_pixels = pixels;
    fit.line_height = metrics.line_height(pixels);
    // The places are rounded to whole pixels: a little more where that took a pixel of room.
    for (int step = 0; step < 64 && !captions_fit(design, fit, metrics); ++step) fit.scale *= 1.002;
    fit.client = client_at(design, fit.scale);
    if (design.controls.empty() || fits(fit.client, screen)) break;
  }
  const Size room = room_on(screen);
  if (design.controls.empty()) {
    // Content laid out at any size: as large as the design, at most the work area; its
    // minimum is the design's, where the screen has that much.
    fit.client = {std::min(fit.client.width, room.width), std::min(fit.client.height, room.height)};
    const Size minimum = scaled_size(design.minimum_client.width, design.minimum_client.height, fit.scale);
    fit.minimum_client = {std::min(minimum.width, fit.client.width), std::min(minimum.height, fit.client.height)};
  } else {
    // Controls at fixed places: any smaller and the ones at the right or the bottom are cut.
    fit.minimum_client = fit.client;
  }
  return fit;
}

Rect place_on_screen(Size outer, const Rect& centred_over, const Rect& work_area) {
  return keep_inside({centred_over.left + (centred_over.width - outer.width) / 2,
                      centred_over.top + (centred_over.height - outer.height) / 2, outer.width, outer.height},
                     work_area);
}

Rect keep_inside(const Rect& window, const Rect& work_area) {
  const int left = std::max(work_area.left, std::min(window.left, work_area.right() - window.width));
  const int top = std::max(work_area.top, std::min(window.top, work_area.bottom() - window.height));
  return {left, top, window.width, window.height};
}

}  // namespace korvani::ui
