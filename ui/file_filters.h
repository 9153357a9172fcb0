#pragma once
// The kinds of file the open dialog offers, in this order: both front ends list these.

#include <span>
#include <string>
#include <string_view>

namespace korvani::ui {

struct FileFilter {
  std::string_view name;                     // "Списки точек"
  std::span<const std::string_view> patterns;  // "*.txt"
};

std::span<const FileFilter> source_file_filters();

// "Списки точек (*.txt)": the name and its patterns, joined as the platform's dialog writes
// them (";" on Windows, a space for Qt, which reads the patterns from the brackets).
std::string filter_label(const FileFilter& filter, std::string_view separator);
// The patterns alone, joined by separator.
std::string filter_patterns(const FileFilter& filter, std::string_view separator);

}  // namespace korvani::ui
