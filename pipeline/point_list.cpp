#include "pipeline/point_list.h"

#include <algorithm>
#include <vector>

#include "pipeline/files/large_pages.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/blanks.h"
#include "pipeline/text/byte_scan.h"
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

std::string_view number_words(std::string_view line) {
  // The words as the normalisation splits them: at spaces only, the last three being the numbers.
  const std::string_view entry = trim_blanks(line);
  std::size_t start = entry.size();
  for (int words = 0; words < 3 && start > 0; ++words) {
    while (start > 0 && entry[start - 1] == ' ') --start;
    while (start > 0 && entry[start - 1] != ' ') --start;
  }
  return entry.substr(start);
}

bool reads_as_point_entry(std::string_view line) {
  // A tab or another control byte among the numbers is no separator here, as in the reading:
  // a word holding one is no number.
  std::string_view numbers = number_words(line);
  for (int words = 0; words < 3; ++words) {
    const std::size_t space = numbers.find(' ');
    const std::string_view word = numbers.substr(0, space);
    if (word.empty() || !is_number_token(word)) return false;
    if (space == std::string_view::npos) return words == 2;
    numbers.remove_prefix(space);
    while (!numbers.empty() && numbers.front() == ' ') numbers.remove_prefix(1);
  }
  return false;
}

bool has_control_byte(std::string_view text) {
  // Eight bytes at a time: every entry's line is looked at, and almost none holds one.
  const char* p = text.data();
  const char* const end = p + text.size();
  for (; end - p >= 8; p += 8) {
    if (byte_scan::bytes_below(byte_scan::load_word(p), 32) != 0) return true;
  }
  for (; p < end; ++p) {
    if (static_cast<unsigned char>(*p) < 32) return true;
  }
  return false;
}

}  // namespace korvani
