#include "pipeline/point_list.h"

#include <algorithm>
#include <vector>

#include "pipeline/files/large_pages.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/blanks.h"
#include "pipeline/text/name_field.h"

namespace korvani {

void PointList::add(std::string_view name, double x, double y, double z, std::uint32_t line) {
  ListedPoint point;
  point.x = x;
  point.y = y;
  point.z = z;
  point.line = line;
  point.name_at = static_cast<std::uint32_t>(names_.size());
  point.name_length = static_cast<std::uint32_t>(name.size());
  names_.append(name);
  points_.push_back(point);
}

void PointList::reserve(std::size_t points, std::size_t name_bytes) {
  reserve_large(points_, points);
  reserve_large(names_, name_bytes);
}

void PointList::clear() {
  points_.clear();
  names_.clear();
}

std::string_view PointList::name(std::size_t i) const {
  const ListedPoint& point = points_[i];
  return std::string_view(names_).substr(point.name_at, point.name_length);
}

std::string PointList::source_name(std::size_t i) const {
  // The entry was reversed word by word to bring its numbers to the front; reversing the
  // name's words again gives them in the order the surveyor wrote them.
  const std::string_view reversed = name(i);
  std::string words;
  std::size_t end = reversed.size();
  while (end > 0) {
    std::size_t start = end;
    while (start > 0 && reversed[start - 1] != ' ') --start;
    if (start < end) {
      if (!words.empty()) words += ' ';
      words.append(reversed.substr(start, end - start));
    }
    end = start;
    while (end > 0 && reversed[end - 1] == ' ') --end;
  }
  return words;
}

std::string PointList::name_field(std::size_t i) const {
  std::string field(name(i).substr(0, name_field_width));
  field.resize(name_field_width, ' ');
  return field;
}

bool reads_as_point_entry(std::string_view line) {
  const std::vector<std::string_view> words = blank_separated_words(line);
  if (words.size() < 3) return false;
  double value = 0;
  return std::all_of(words.end() - 3, words.end(),
                     [&](std::string_view word) { return parse_number(word, value) == NumberParse::ok; });
}

}  // namespace korvani
