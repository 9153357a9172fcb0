#pragma once

#include <string>

#include "tools/convert/console_host.h"
#include "tools/convert/table_options.h"

namespace korvani {

struct ConvertOptions {
  bool strict = false;  // a warning of the checks stops the conversion before Подготовить
  TableOptions tables;
};

// Loads one source as the main window would (".akt" in any case: a coordinate list), then runs
// Упорядочить, Подготовить and Сохранить on it. What the checks find after Упорядочить is
// written as warnings through the host. A point list that reads as a table is converted from
// the table with --table; without it, it is loaded as it is and a note says what it looks like.
// Returns the output name, or an empty text when the conversion stopped (what stopped it has
// been written through the host).
std::string convert_file(const std::string& file, ConsoleHost& host, const ConvertOptions& options = {});

// True for a name ending in ".akt", whatever the case.
bool is_coordinate_list_name(const std::string& file);

}  // namespace korvani
