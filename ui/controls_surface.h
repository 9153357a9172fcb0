#pragma once
// A window surface that hands every call to a front end's controls object, which has the same
// operations by name. Both front ends build theirs this way.

#include <string>
#include <string_view>
#include <utility>

#include "pipeline/pane_text.h"
#include "ui/geometry.h"

namespace korvani::ui {

template <typename Surface, typename Controls>
class ControlsSurface : public Surface {
 public:
  template <typename... Arguments>
  explicit ControlsSurface(Arguments&&... arguments) : controls_(std::forward<Arguments>(arguments)...) {}

  std::string text(std::string_view name) const override { return controls_.text(name); }
  void set_text(std::string_view name, const std::string& text) override { controls_.set_text(name, text); }
  void set_enabled(std::string_view name, bool enabled) override { controls_.set_enabled(name, enabled); }
  void set_focus(std::string_view name) override { controls_.set_focus(name); }
  void show_pane(std::string_view name, const PaneText& text) override { controls_.show_pane(name, text); }
  void select_line(std::string_view name, std::size_t line) override { controls_.select_line(name, line); }
  void place(std::string_view name, const Rect& place, bool visible) override { controls_.place(name, place, visible); }
  void raise(std::string_view name) override { controls_.raise(name); }

  Controls& controls() { return controls_; }
  const Controls& controls() const { return controls_; }

 private:
  Controls controls_;
};

}  // namespace korvani::ui
