#pragma once
// Whether a control of either window takes input, from the design table and the state's
// Enabling: the one place where enabling flags meet control names.

#include "pipeline/commands/main_state.h"
#include "ui/design.h"

namespace korvani::ui {

// Throws std::logic_error for a control marked by_commands that no flag stands for.
bool control_enabled(const Enabling& enabling, const ControlDesign& control);

// Before any command has run.
inline bool enabled_at_start(const ControlDesign& control) { return control_enabled(Enabling{}, control); }

}  // namespace korvani::ui
