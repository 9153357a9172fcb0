#pragma once
// TEST: the sample point list and coordinate list written into a folder for practice.

#include <string>

#include "pipeline/host.h"
#include "pipeline/pane_text.h"

namespace korvani {

// Saves point_list as folder + separator + "LeicaIdx.txt", then coordinate_list as
// "LeicaIdx.akt", asking before replacing a file that exists; a No keeps that file and goes
// on. Ends with the message naming the folder as given. The first save that fails throws
// FileError and nothing after it is done.
void write_practice_files(const std::string& folder, const PaneText& point_list, const PaneText& coordinate_list,
                          Host& host);

}  // namespace korvani
