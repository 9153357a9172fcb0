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

// What «Упорядочить» says of a list that gives no point, after which nothing is enabled.
inline constexpr const char* no_points_refusal =
    "в списке нет ни одной точки: после первой строки (числа точек) должны идти строки "
    "«имя X Y H», по одной на точку; добавьте их и загрузите список снова";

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
