/*
 * Turns a window's design table into live Qt widgets and routes their clicks back by design name.
 * The constructor first fits the design to the screen, then sizes the window and sets its font,
 * then creates the controls and links their tab stops. The name-to-widget map filled there serves
 * every later lookup, and the same fit converts places given afterwards, so moved controls keep
 * the scale of the first layout. forward_clicks needs a finished QtControls, as it looks up its
 * buttons and fields in that map.
 */
#include "app/qt/controls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <stdexcept>
#include <vector>

#include "app/qt/browse_field.h"
#include "app/qt/panes.h"
#include "app/qt/window_fit.h"

namespace korvani::qt {

namespace {

using ui::ControlKind;

QRect to_qrect(const ui::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The temporary button box lives to the end of the full expression, long enough for its button's
// text to be copied out, so the caption is the one Qt itself gives an OK button.
QString standard_ok_caption() { return QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text(); }

QPushButton* make_button(QWidget* window, const ui::ControlDesign& design, const ui::WindowFit& fit) {
  const QString caption =
      design.kind == ControlKind::ok_button ? standard_ok_caption() : QString::fromUtf8(design.caption);
  auto* button = new QPushButton(caption, window);
  button->setGeometry(to_qrect(fit.place(design)));
  // In a dialog Qt makes push buttons auto-default, so one with the focus would take over Enter
  // from the default button.
  button->setAutoDefault(false);
  if (design.kind == ControlKind::close_button) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
  } else if (design.kind == ControlKind::ok_button) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton));
    button->setDefault(true);
  }
  // A plain button has no icon, and a style may supply none; only a real icon gets a size, scaled
  // by the same fit as the layout.
  if (!button->icon().isNull()) {
    const int glyph = fit.length(ui::glyph_design_pixels);
    button->setIconSize(QSize(glyph, glyph));
  }
  return button;
}

// The fit has made the label wide and high enough for its caption in the window's font.
QLabel* make_label(QWidget* window, const ui::ControlDesign& design, const ui::WindowFit& fit) {
  auto* label = new QLabel(QString::fromUtf8(design.caption), window);
  label->setGeometry(to_qrect(fit.place(design)));
  return label;
}

QWidget* make_control(QWidget* window, const ui::ControlDesign& design, const ui::WindowFit& fit) {
  const QRect place = to_qrect(fit.place(design));
  const int browse_width = fit.length(ui::browse_button_width);
  const QString name = QString::fromUtf8(design.name);
  switch (design.kind) {
    case ControlKind::button:
    case ControlKind::close_button:
    case ControlKind::ok_button:
      return make_button(window, design, fit);
    case ControlKind::label:
      return make_label(window, design, fit);
    case ControlKind::file_name_field:
      return new FileNameField(name, place, browse_width, window);
    case ControlKind::folder_field:
      return new DirectoryField(name, place, browse_width, window);
    case ControlKind::pane: {
      auto* pane = new PaneView(name, design.wraps, window);
      pane->setGeometry(place);
      return pane;
    }
    case ControlKind::choice: {
      auto* box = new QComboBox(window);
      box->setGeometry(place);
      return box;
    }
  }
  // Reached only when kind holds a value that none of the cases names; each case returns.
  throw std::logic_error("a control of an unknown kind");
}

// The widget that takes the keyboard focus: a field's edit box.
QWidget* focus_widget(QWidget* control) {
  if (auto* field = qobject_cast<BrowseField*>(control)) return field->edit();
  return control;
}

}  // namespace

// The design is kept by reference, so it must outlive this object. The fit is computed in the
// initialiser list because the body takes all its sizes from it.
QtControls::QtControls(QWidget* window, const ui::WindowDesign& design)
    : design_(design), fit_(fit_to_screen(window, design)) {
  window->setObjectName(QString::fromUtf8(design.name));
  window->setWindowTitle(QString::fromStdString(design.caption));
  if (design.resizable) {
    window->resize(fit_.client.width, fit_.client.height);
    window->setMinimumSize(fit_.minimum_client.width, fit_.minimum_client.height);
  } else {
    window->setFixedSize(fit_.client.width, fit_.client.height);
  }
  // The controls created below inherit this font from the window, so it has the pixel size the fit
  // worked out.
  QFont font = window->font();
  font.setPixelSize(fit_.font_pixels);
  window->setFont(font);

  const std::vector<const ui::ControlDesign*> in_tab_order = ui::controls_in_tab_order(design);
  for (const ui::ControlDesign* control : in_tab_order) {
    QWidget* widget = make_control(window, *control, fit_);
    // A field names its edit box after the control; everything else carries the name itself.
    if (!qobject_cast<BrowseField*>(widget)) widget->setObjectName(QString::fromUtf8(control->name));
    if (!control->initially_visible) widget->hide();
    // The map's key is the design name, also for a field, whose own object name has "Field" added.
    // Names must be unique, since emplace keeps the first entry.
    widgets_.emplace(std::string(control->name), widget);
  }
  // Neighbouring stops are linked front to back: A, B, C gives A to B, then B to C. With fewer
  // than two stops the loop does nothing.
  const std::vector<std::string> stops = ui::tab_stops(design);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(tab_stop(stops[i - 1]), tab_stop(stops[i]));
}

// Browse buttons have no entry of their own in the map, so the name is first compared with the
// button name derived from each field. If none matches, it is taken as a control's name, and an
// unknown one throws from widget().
QWidget* QtControls::tab_stop(const std::string& name) const {
  for (const auto& [field_name, control] : widgets_) {
    auto* field = qobject_cast<BrowseField*>(control);
    if (field && ui::browse_button_name(field_name) == name) return field->browse_button();
  }
  return focus_widget(widget(name));
}

QWidget* QtControls::widget(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  const auto found = widgets_.find(name);
  if (found == widgets_.end()) throw std::out_of_range("no control " + std::string(name));
  return found->second;
}

std::string QtControls::text(std::string_view name) const {
  // get() casts without checking the type, so the name must be that of a field.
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

// For a field the focus goes to its edit box, the same widget that tab_stop() gives for the
// field's name.
void QtControls::set_focus(std::string_view name) { focus_widget(widget(name))->setFocus(); }

void QtControls::show_pane(std::string_view name, const PaneText& text) { get<PaneView>(name)->show_text(text); }

void QtControls::select_line(std::string_view name, std::size_t line) { get<PaneView>(name)->select_line(line); }

void QtControls::place(std::string_view name, const ui::Rect& design_place, bool visible) {
  QWidget* pane = widget(name);
  // The caller's rectangle is in design units. Each call below changes one value and reads the
  // others back from the widget, so the steps add up to the fitted rectangle.
  const ui::Rect place = fit_.place(design_place);
  // In the design's order: height, left, top, width, then visibility.
  pane->resize(pane->width(), place.height);
  pane->move(place.left, pane->y());
  pane->move(pane->x(), place.top);
  pane->resize(place.width, pane->height());
  pane->setVisible(visible);
}

void QtControls::raise(std::string_view name) { widget(name)->raise(); }

// Each connection holds its own copy of on_click and is dropped when its context object is
// destroyed, so whatever on_click refers to must live as long as context does.
void forward_clicks(const QtControls& controls, QObject* context, std::function<void(std::string_view)> on_click) {
  for (const ui::ControlDesign& control : controls.design().controls) {
    if (ui::is_button(control.kind)) {
      // The handler runs long after this loop, so it captures an owned string by value.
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
    // The signal's flag becomes setDefault's argument: true on FocusIn, false on FocusOut.
    QObject::connect(field, &BrowseField::focus_moved, button, &QPushButton::setDefault);
  }
}

}  // namespace korvani::qt
