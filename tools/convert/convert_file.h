#pragma once

#include <string>

#include "tools/convert/console_host.h"

namespace korvani {

struct ConvertOptions {
  bool strict = false;  // a warning of the checks stops the conversion before Подготовить
};

// Loads one source as the main window would (".akt" in any case: a coordinate list), then runs
// Упорядочить, Подготовить and Сохранить on it. What the checks find after Упорядочить is
// written as warnings through the host. Returns the output name, or an empty text when the
// conversion stopped (what stopped it has been written through the host).
std::string convert_file(const std::string& file, ConsoleHost& host, const ConvertOptions& options = {});

// True for a name ending in ".akt", whatever the case.
bool is_coordinate_list_name(const std::string& file);

}  // namespace korvani
