/*
 * Serves the open dialog's filter table and turns an entry into text, with filter_label putting
 * what filter_patterns joins in brackets after the name.
 */
#include "ui/file_filters.h"

namespace korvani::ui {

std::span<const FileFilter> source_file_filters() {
  // These arrays must stay static: the filters, and the span returned to the caller, only point at
  // them.
  static constexpr std::string_view point_lists[] = {"*.txt"};
  static constexpr std::string_view coordinate_lists[] = {"*.akt"};
  // A table saved as text from a spreadsheet ("Unicode text") keeps the ending .txt.
  static constexpr std::string_view tables[] = {"*.csv", "*.txt", "*.xlsx", "*.ods"};
  static constexpr std::string_view everything[] = {"*.*"};
  static constexpr FileFilter filters[] = {
      {"Списки точек", point_lists},
      {"Списки координат", coordinate_lists},
      {"Таблицы", tables},
      {"Все файлы", everything},
  };
  return filters;
}

std::string filter_patterns(const FileFilter& filter, std::string_view separator) {
  std::string joined;
  for (const std::string_view pattern : filter.patterns) {
    // No separator goes before the first pattern: with ";" the tables give
    // "*.csv;*.txt;*.xlsx;*.ods".
    if (!joined.empty()) joined.append(separator);
    joined.append(pattern);
  }
  return joined;
}

std::string filter_label(const FileFilter& filter, std::string_view separator) {
  return std::string(filter.name) + " (" + filter_patterns(filter, separator) + ")";
}

}  // namespace korvani::ui
