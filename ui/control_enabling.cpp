/*
 * Decides whether a control takes input: a fixed answer comes straight from its design, and one
 * marked by_commands is looked up by name among the flags of Enabling.
 */
#include "ui/control_enabling.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace korvani::ui {

namespace {

// Which controls each enabling flag stands for.
constexpr std::array<std::pair<std::string_view, bool Enabling::*>, 8> enabling_of_control = {{
    {"Button1", &Enabling::load_point_list},
    {"Button2", &Enabling::load_coordinate_list},
    {"Button3", &Enabling::normalise},
    {"Button4", &Enabling::prepare},
    {"PlanButton", &Enabling::plan},
    {"Button5", &Enabling::save},
    {"FileNameEdit1", &Enabling::point_list_field},
    {"FileNameEdit2", &Enabling::coordinate_list_field},
}};

}  // namespace

// The switch has no default, so that a compiler can warn when Enabled gains a value.
bool control_enabled(const Enabling& enabling, const ControlDesign& control) {
  switch (control.enabled) {
    case Enabled::yes:
      return true;
    case Enabled::no:
      return false;
    case Enabled::by_commands:
      break;
  }
  for (const auto& [name, flag] : enabling_of_control) {
    if (name == control.name) return enabling.*flag;
  }
  // Reached when a by_commands control was added to the design without a row in the table above.
  throw std::logic_error("no enabling flag stands for " + std::string(control.name));
}

}  // namespace korvani::ui
