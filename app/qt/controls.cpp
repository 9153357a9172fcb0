#include "app/qt/controls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <stdexcept>
#include <vector>

#include "app/qt/browse_field.h"
#include "app/qt/panes.h"

namespace korvani::qt {

namespace {

using ui::ControlKind;

QRect to_qrect(const ui::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

int caption_width(const QWidget* control, const QString& caption) {
  return QFontMetrics(control->font()).horizontalAdvance(caption);
}

// Many systems have a wider interface font than the design was drawn for: a caption that
// does not fit its control is set condensed, then smaller.
template <typename Fits>
void shrink_until_it_fits(QWidget* control, Fits fits) {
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

QString standard_ok_caption() { return QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text(); }

QPushButton* make_button(QWidget* window, const ui::ControlDesign& design) {
  const QString caption =
      design.kind == ControlKind::ok_button ? standard_ok_caption() : QString::fromUtf8(design.caption);
  auto* button = new QPushButton(caption, window);
  button->setGeometry(to_qrect(design.place));
  button->setAutoDefault(false);
  if (design.kind == ControlKind::close_button) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
  } else if (design.kind == ControlKind::ok_button) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton));
    button->setDefault(true);
  }
  const QStyle* style = button->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  const int icon_room = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
  shrink_until_it_fits(button,
                       [&] { return caption_width(button, caption) + margins + icon_room <= button->width(); });
  return button;
}

QLabel* make_label(QWidget* window, const ui::ControlDesign& design) {
  const QString caption = QString::fromUtf8(design.caption);
  auto* label = new QLabel(caption, window);
  label->setGeometry(to_qrect(design.place));
  shrink_until_it_fits(label, [&] { return caption_width(label, caption) <= label->width(); });
  // As a last resort a label grows to the right rather than hide part of its caption.
  if (caption_width(label, caption) > label->width()) label->resize(caption_width(label, caption) + 2, label->height());
  return label;
}

QWidget* make_control(QWidget* window, const ui::ControlDesign& design) {
  const QString name = QString::fromUtf8(design.name);
  switch (design.kind) {
    case ControlKind::button:
    case ControlKind::close_button:
    case ControlKind::ok_button:
      return make_button(window, design);
    case ControlKind::label:
      return make_label(window, design);
    case ControlKind::file_name_field:
      return new FileNameField(name, to_qrect(design.place), window);
    case ControlKind::folder_field:
      return new DirectoryField(name, to_qrect(design.place), window);
    case ControlKind::pane: {
      auto* pane = new PaneView(name, design.wraps, window);
      pane->setGeometry(to_qrect(design.place));
      return pane;
    }
    case ControlKind::choice: {
      auto* box = new QComboBox(window);
      box->setGeometry(to_qrect(design.place));
      return box;
    }
  }
  throw std::logic_error("a control of an unknown kind");
}

// The widget that takes the keyboard focus: a field's edit box.
QWidget* focus_widget(QWidget* control) {
  if (auto* field = qobject_cast<BrowseField*>(control)) return field->edit();
  return control;
}

}  // namespace

QtControls::QtControls(QWidget* window, const ui::WindowDesign& design) : design_(design) {
  window->setObjectName(QString::fromUtf8(design.name));
  window->setWindowTitle(QString::fromStdString(design.caption));
  if (design.resizable) {
    window->resize(design.client_width, design.client_height);
  } else {
    window->setFixedSize(design.client_width, design.client_height);
  }
  // The design's places were laid out for an 11-pixel interface font.
  QFont font = window->font();
  font.setPixelSize(11);
  window->setFont(font);

  const std::vector<const ui::ControlDesign*> in_tab_order = ui::controls_in_tab_order(design);
  for (const ui::ControlDesign* control : in_tab_order) {
    QWidget* widget = make_control(window, *control);
    // A field names its edit box after the control; everything else carries the name itself.
    if (!qobject_cast<BrowseField*>(widget)) widget->setObjectName(QString::fromUtf8(control->name));
    if (!control->initially_visible) widget->hide();
    widgets_.emplace(std::string(control->name), widget);
  }
  const std::vector<std::string> stops = ui::tab_stops(design);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(tab_stop(stops[i - 1]), tab_stop(stops[i]));
}

QWidget* QtControls::tab_stop(const std::string& name) const {
  for (const auto& [field_name, control] : widgets_) {
    auto* field = qobject_cast<BrowseField*>(control);
    if (field && ui::browse_button_name(field_name) == name) return field->browse_button();
  }
  return focus_widget(widget(name));
}

QWidget* QtControls::widget(std::string_view name) const {
  const auto found = widgets_.find(name);
  if (found == widgets_.end()) throw std::out_of_range("no control " + std::string(name));
  return found->second;
}

std::string QtControls::text(std::string_view name) const {
  return get<BrowseField>(name)->text().toUtf8().toStdString();
}

void QtControls::set_text(std::string_view name, const std::string& text) {
  // A field's text, or a label's caption (the import marks the choices it is not sure of).
  if (auto* label = qobject_cast<QLabel*>(widget(name))) {
    label->setText(QString::fromUtf8(text));
    return;
  }
  get<BrowseField>(name)->setText(QString::fromUtf8(text));
}

void QtControls::set_enabled(std::string_view name, bool enabled) { widget(name)->setEnabled(enabled); }

void QtControls::set_focus(std::string_view name) { focus_widget(widget(name))->setFocus(); }

void QtControls::show_pane(std::string_view name, const PaneText& text) { get<PaneView>(name)->show_text(text); }

void QtControls::select_line(std::string_view name, std::size_t line) { get<PaneView>(name)->select_line(line); }

void QtControls::place(std::string_view name, const ui::Rect& place, bool visible) {
  QWidget* pane = widget(name);
  // In the design's order: height, left, top, width, then visibility.
  pane->resize(pane->width(), place.height);
  pane->move(place.left, pane->y());
  pane->move(pane->x(), place.top);
  pane->resize(place.width, pane->height());
  pane->setVisible(visible);
}

void QtControls::raise(std::string_view name) { widget(name)->raise(); }

void forward_clicks(const QtControls& controls, QObject* context, std::function<void(std::string_view)> on_click) {
  for (const ui::ControlDesign& control : controls.design().controls) {
    if (ui::is_button(control.kind)) {
      const std::string name(control.name);
      QObject::connect(controls.get<QAbstractButton>(name), &QAbstractButton::clicked, context,
                       [on_click, name] { on_click(name); });
    }
    const std::string_view default_button = ui::default_button_of(controls.design(), control.name);
    if (default_button.empty()) continue;
    // Enter in the field clicks its button, which looks the default while the field has the focus.
    const std::string name(default_button);
    auto* field = controls.get<BrowseField>(control.name);
    auto* button = controls.get<QPushButton>(name);
    QObject::connect(field->edit(), &QLineEdit::returnPressed, context, [on_click, name] { on_click(name); });
    QObject::connect(field, &BrowseField::focus_moved, button, &QPushButton::setDefault);
  }
}

}  // namespace korvani::qt
