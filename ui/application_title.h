#pragma once

#include <string>

namespace korvani::ui {

// The title of the program's boxes: the executable's file name without its folder and without
// its last extension ("Korvani.exe" and "Korvani" give "Korvani", "Korvani 5.2.exe" gives
// "Korvani 5.2"). Both "/" and "\" end a folder.
std::string application_title(const std::string& executable_path);

}  // namespace korvani::ui
