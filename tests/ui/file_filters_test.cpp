// The kinds of file the open dialog offers, as each platform's dialog writes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/file_filters.h"

namespace korvani::ui {
namespace {

std::vector<std::string> labels(std::string_view separator) {
  std::vector<std::string> all;
  for (const FileFilter& filter : source_file_filters()) all.push_back(filter_label(filter, separator));
  return all;
}

TEST(FileFilters, TheOpenDialogOffersTheListsTheTablesAndEverything) {
  // Windows separates a filter's patterns with ";", in its label as in its patterns.
  EXPECT_EQ(labels(";"), (std::vector<std::string>{"Списки точек (*.txt)", "Списки координат (*.akt)",
                                                   "Таблицы (*.csv;*.txt;*.xlsx;*.ods)", "Все файлы (*.*)"}));
  // Qt reads the patterns from the brackets, split at spaces.
  EXPECT_EQ(labels(" "), (std::vector<std::string>{"Списки точек (*.txt)", "Списки координат (*.akt)",
                                                   "Таблицы (*.csv *.txt *.xlsx *.ods)", "Все файлы (*.*)"}));
  EXPECT_EQ(filter_patterns(source_file_filters()[2], ";"), "*.csv;*.txt;*.xlsx;*.ods");
}

}  // namespace
}  // namespace korvani::ui
