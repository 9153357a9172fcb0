#include "design.h"

#include <QStyle>

#include <functional>

namespace korvani {

namespace {

// Many systems have a wider interface font than the design was drawn for: a caption that
// does not fit its control is set condensed, then smaller.
void shrink_until_it_fits(QWidget* control, const std::function<bool()>& fits) {
  if (fits()) return;
  QFont condensed = control->font();
  condensed.setStretch(QFont::Condensed);
  control->setFont(condensed);
  for (int pixels = 10; !fits() && pixels >= 9; --pixels) {
    QFont smaller = control->font();
    smaller.setPixelSize(pixels);
    control->setFont(smaller);
  }
}

int caption_width(const QWidget* control, const QString& caption) {
  return QFontMetrics(control->font()).horizontalAdvance(caption);
}

}  // namespace

QString credits_line() { return QStringLiteral("Korvani, версия 5.2, 2026. Korvani"); }

void use_design_font(QWidget* window) {
  QFont font = window->font();
  font.setPixelSize(11);
  window->setFont(font);
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  const QStyle* style = button->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  shrink_until_it_fits(button, [&] { return caption_width(button, caption) + margins <= button->width(); });
  return button;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  shrink_until_it_fits(label, [&] { return caption_width(label, caption) <= label->width(); });
  // As a last resort a label grows to the right rather than hide part of its caption.
  if (caption_width(label, caption) > label->width()) label->resize(caption_width(label, caption) + 2, label->height());
  return label;
}

}  // namespace korvani
