#pragma once
// The Qt widgets of a window, built from the window layer's design table and found by name,
// and the surface through which the layer changes them.

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/design.h"
#include "ui/window_fit.h"
#include "ui/controls_surface.h"
#include "ui/window_surface.h"

namespace korvani::qt {

class BrowseField;
class PaneView;

class QtControls {
 public:
  // Sets the window's name, caption, size and font, fitted to the screen it opens on, and
  // creates its controls in the order of the tab sequence, at their places, with their
  // captions and initial states.
  QtControls(QWidget* window, const ui::WindowDesign& design);

  QWidget* widget(std::string_view name) const;
  template <typename Widget>
  Widget* get(std::string_view name) const {
    return static_cast<Widget*>(widget(name));
  }
  const ui::WindowDesign& design() const { return design_; }
  // Where the controls stand and the font they are lettered in, fitted to the screen.
  const ui::WindowFit& fit() const { return fit_; }

  std::string text(std::string_view name) const;
  void set_text(std::string_view name, const std::string& text);
  void set_enabled(std::string_view name, bool enabled);
  void set_focus(std::string_view name);
  void show_pane(std::string_view name, const PaneText& text);
  void select_line(std::string_view name, std::size_t line);
  void place(std::string_view name, const ui::Rect& place, bool visible);
  void raise(std::string_view name);

 private:
  // The widget of a name that Tab stops at: a field's edit box, or a browse button.
  QWidget* tab_stop(const std::string& name) const;

  const ui::WindowDesign& design_;
  ui::WindowFit fit_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
};

// A window layer surface drawn with these controls.
template <typename Surface>
using QtSurface = ui::ControlsSurface<Surface, QtControls>;

// Connects every button of the window to on_click with its design name, and Enter in a field to
// its default button's (ui::default_button_of).
void forward_clicks(const QtControls& controls, QObject* context, std::function<void(std::string_view)> on_click);

}  // namespace korvani::qt
