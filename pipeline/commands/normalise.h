#pragma once
// Упорядочить: the loaded source becomes the normalised point list "00.txt".

#include <string>
#include <string_view>

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

// The whole command: a coordinate list is converted first, then the point list is normalised.
// Throws FileError for the failure that stopped it, after its clean-up.
void normalise_source(MainState& state, Host& host);

// Only the point-list half; does nothing unless the source kind is "txt".
void normalise_point_list(MainState& state, Host& host);

// The checks of the entries of the last «Упорядочить» (which runs them itself unless
// state.checked_by_caller); they read the state and change nothing.
Findings check_normalised_list(const MainState& state);

// The words of a line after its first space, last to first, each followed by one space.
std::string ReverseWords(const std::string& line);
// The same into result (emptied first), whose room is kept for the next line.
void ReverseWords(std::string_view line, std::string& result);

}  // namespace korvani
