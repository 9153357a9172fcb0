#pragma once
// The command line's say over tables: --table, and the settings that override what the
// recognition proposes.

#include <optional>
#include <string>

#include "pipeline/table/table_import.h"

namespace korvani {

struct TableOptions {
  bool table = false;  // convert what reads as a table; any setting below implies it
  std::optional<TextEncoding> encoding;
  std::optional<Separator> separator;
  std::optional<DecimalMark> decimal;
  std::optional<TableColumns> columns;
  std::optional<int> skip;

  // The proposed settings with these put over them.
  TableSettings over(TableSettings proposed) const;
};

// Takes one option that has a value ("--separator", ";"). Returns false, with the reason in
// error, for a value it does not know, and for --columns that choose one column for more than
// one of the name, X, Y and H; the option's name must be one of the five.
bool take_table_option(const std::string& option, const std::string& value, TableOptions& options,
                       std::string& error);

// True for the options that take a value.
bool is_table_option(const std::string& option);

}  // namespace korvani
