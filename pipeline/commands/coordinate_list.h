#pragma once
// The coordinate-list half of Упорядочить: X Y lines become a numbered point list.

#include <cstdint>
#include <string>
#include <string_view>

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

// Converts the coordinate list in the source view into a point list with the point numbers as
// names and Z 0, shows it, and sets the source kind to "txt". Returns false when "00.akt"
// was not there after the save (the message has been shown). Throws FileError after clean-up;
// a conversion that stopped shows the list again, and when it stopped on a line it could not
// read, state.failure_hint says what is wrong there.
bool convert_coordinate_list(MainState& state, Host& host);

// What is wrong at that line (from 1) of a coordinate list's text (lines apart by CR LF) where
// the reading stopped, and how to mend it: blanks after the last coordinates, a decimal comma, a
// word that is no number; empty when nothing is seen.
std::string coordinate_failure_hint(std::string_view list, std::uint32_t line);

}  // namespace korvani
