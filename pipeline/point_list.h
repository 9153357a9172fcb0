#pragma once
// The normalised list as the commands found it: every point entry with its numbers, its name
// and the line of the loaded file it came from. Kept after «Упорядочить» for the checks and
// the plan of the points; a million points take about 40 MB.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvani {

struct ListedPoint {
  double x = 0;  // North (the first number of an entry)
  double y = 0;  // East
  double z = 0;  // height
  std::uint32_t line = 0;  // in the loaded file, its first line being 1
  std::uint32_t name_at = 0;  // the name's bytes in PointList's name store
  std::uint32_t name_length = 0;
};

// The part of a line that the normalisation reads as the three numbers: its last three words,
// split at spaces only, blanks at both ends removed (the whole line when it has fewer words).
std::string_view number_words(std::string_view line);

// True for a line that reads as a point entry (a name and three numbers, or three numbers)
// rather than as a count of points: its number_words are three numbers (so a tab between the
// numbers makes no entry of it).
bool reads_as_point_entry(std::string_view line);

// True when the text holds a byte below 32 (a tab, a control byte).
bool has_control_byte(std::string_view text);

class PointList {
 public:
  // name: what stands before the coordinates, blanks at both ends removed, in the order the
  // reversed entry gives (one word for a name as the manual asks for it).
  void add(std::string_view name, double x, double y, double z, std::uint32_t line);
  void clear();
  // Room for that many points and name bytes, so a big list is not moved as it grows.
  void reserve(std::size_t points, std::size_t name_bytes);

  std::size_t size() const { return points_.size(); }
  bool empty() const { return points_.empty(); }
  const ListedPoint& operator[](std::size_t i) const { return points_[i]; }
  const std::vector<ListedPoint>& points() const { return points_; }

  // The name's bytes as the normalised list has them before the cut.
  std::string_view name(std::size_t i) const;
  // The name as the source line has it: the words back in their source order, one space apart.
  std::string source_name(std::size_t i) const;
  // The five bytes the instrument gets: the name cut, or filled with spaces.
  std::string name_field(std::size_t i) const;

 private:
  std::vector<ListedPoint> points_;
  std::string names_;
};

}  // namespace korvani
