/*
 * Gives the window layer what it needs from Qt and applies its answers. fit_to_screen gathers the
 * screen's available area, an estimated frame and text measures in the window's font, and hands
 * them with the design to ui::fit_window. centre_on_screen does the same for ui::place_on_screen
 * and moves the window to the result. Nothing is kept between calls.
 */
#include "app/qt/window_fit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace korvani::qt {

namespace {

QRect available_area(const QWidget* window) {
  const QScreen* screen = window->screen();
  // A window without a screen is measured against the primary one, and without that against a
  // fixed 1024 by 768 area, so callers get a usable rectangle.
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// What a button of the style keeps beside its caption (its margins and frame) beyond the
// layer's own margins.
int style_margin_beyond_layers(const QWidget* window) {
  const QStyle* style = window->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) + style->pixelMetric(QStyle::PM_DefaultFrameWidth));
  // With a style margin of 6, a frame of 2 and a layer margin of 5, 16 less 10 leaves 6. A style
  // that keeps less than the layer gives 0, so no caption is measured narrower than its text.
  return std::max(0, margins - 2 * ui::button_caption_margin);
}

// The frame the window manager draws is not known before the window is shown: the style's
// title bar and frame stand for it.
ui::Size frame_estimate(const QWidget* window) {
  const QStyle* style = window->style();
  const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return {2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

}  // namespace

QFont QtCaptionMetrics::font(int pixels) const {
  QFont font = base_;
  // Qt takes only pixel sizes above zero, so a fit that shrinks to 0 still measures with 1.
  font.setPixelSize(std::max(1, pixels));
  return font;
}

int QtCaptionMetrics::text_width(std::string_view text, int font_pixels) const {
  const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return QFontMetrics(font(font_pixels)).horizontalAdvance(caption) + extra_;
}

int QtCaptionMetrics::line_height(int font_pixels) const { return QFontMetrics(font(font_pixels)).height(); }

ui::WindowFit fit_to_screen(const QWidget* window, const ui::WindowDesign& design) {
  const QRect area = available_area(window);
  const ui::Screen screen{1.0, interface_font_pixels, {area.x(), area.y(), area.width(), area.height()},
                          frame_estimate(window)};
  const QtCaptionMetrics metrics(window->font(), style_margin_beyond_layers(window));
  return ui::fit_window(design, screen, metrics);
}

void centre_on_screen(QWidget* window, const QRect* over) {
  const QRect area = available_area(window);
  const QRect frame = window->frameGeometry();
  const QRect centre = over ? *over : area;
  const auto rect = [](const QRect& r) { return ui::Rect{r.x(), r.y(), r.width(), r.height()}; };
  const ui::Rect placed = ui::place_on_screen({frame.width(), frame.height()}, rect(centre), rect(area));
  // QWidget::move sets the corner of the frame, not of the client area, which is why the frame's
  // size was the one placed.
  window->move(placed.left, placed.top);
}

}  // namespace korvani::qt
