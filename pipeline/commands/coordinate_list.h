#pragma once
// The coordinate-list half of Упорядочить: X Y lines become a numbered point list.

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

// Converts the coordinate list in the source view into a point list with the point numbers as
// names and Z 0, shows it, and sets the source kind to "txt". Returns false when "00.akt"
// was not there after the save (the message has been shown). Throws FileError after clean-up.
bool convert_coordinate_list(MainState& state, Host& host);

}  // namespace korvani
