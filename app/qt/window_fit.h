#pragma once
// The window layer's fit rule with Qt: the screen a window opens on (its available geometry in
// logical pixels, which Qt's scale factor has already divided), the interface font of the
// design's 11 pixels, and its measures with the style's button margins.

#include <QFont>
#include <QWidget>

#include "ui/design.h"
#include "ui/window_fit.h"

namespace korvani::qt {

// The design's places were laid out for an interface font 11 pixels high.
inline constexpr int interface_font_pixels = 11;

class QtCaptionMetrics : public ui::CaptionMetrics {
 public:
  // base: the family and style of the interface font; extra: what the style's buttons keep
  // beside a caption beyond the layer's own margins, added to every caption.
  QtCaptionMetrics(const QFont& base, int extra) : base_(base), extra_(extra) {}
  int text_width(std::string_view text, int font_pixels) const override;
  int line_height(int font_pixels) const override;
  QFont font(int pixels) const;

 private:
  QFont base_;
  int extra_;
};

// Where window's controls go on the screen it opens on, in the window's font.
ui::WindowFit fit_to_screen(const QWidget* window, const ui::WindowDesign& design);

// Moves window centred over a place (its screen's available area when null), inside that area.
void centre_on_screen(QWidget* window, const QRect* over = nullptr);

}  // namespace korvani::qt
