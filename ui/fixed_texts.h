#pragma once
// The guide's fixed texts, compiled into the program: each is its lines, every line followed
// by CR LF.

#include <string_view>

namespace korvani::ui::fixed_text {

std::string_view manual();
std::string_view sample_point_list();
std::string_view sample_coordinate_list();
std::string_view sample_normalised_list();  // for the ten points of the sample coordinate list
std::string_view sample_idx();               // what the sample point list becomes

}  // namespace korvani::ui::fixed_text
