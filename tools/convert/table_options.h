#pragma once
// The command line's say over tables: --table, and the settings that override what the
// recognition proposes.

#include <optional>
#include <string>

#include "pipeline/table/table_import.h"

namespace korvani {

// The settings given, which the recognition keeps while it finds the rest.
struct TableOptions : TableChoices {
  bool table = false;  // read the file as a table, whatever it looks like; any setting implies it
  std::optional<std::string> sheet;  // of a workbook: its name, or its number from 1
};

// Takes one option that has a value ("--separator", ";"). Returns false, with the reason in
// error, for a value it does not know, and for --columns that choose one column for more than
// one of the name, X, Y and H; the option's name must be one of the six. --sheet implies no
// --table: a workbook is read as a table anyway.
bool take_table_option(const std::string& option, const std::string& value, TableOptions& options,
                       std::string& error);

// True for the options that take a value.
bool is_table_option(const std::string& option);

}  // namespace korvani
