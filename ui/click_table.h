#pragma once
// Which handler a click on a named control runs: a table per window, looked up one way.

#include <span>
#include <string_view>
#include <utility>

namespace korvani::ui {

template <typename Window>
using ClickTable = std::span<const std::pair<std::string_view, void (Window::*)()>>;

// Runs the handler of the control; a control without one (a label, a pane) does nothing.
template <typename Window>
void run_click(ClickTable<Window> table, Window& window, std::string_view control) {
  for (const auto& [name, handler] : table) {
    if (name == control) return (window.*handler)();
  }
}

}  // namespace korvani::ui
