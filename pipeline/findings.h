#pragma once
// The checks of a normalised list that catch field mistakes before the upload: names the cut
// to five bytes makes equal, names used twice, names the instrument cannot show, and points
// far from all the others. They never change a byte of what the commands write.

#include <cstdint>
#include <string>
#include <vector>

#include "point_list.h"

namespace korvani {

enum class FindingKind {
  names_equal_after_cut,  // different source names, one five-byte name
  repeated_name,          // one source name on two or more entries
  unshowable_name,        // a byte outside 33..126 in what the instrument gets
  far_point,              // beyond ten times the median distance from the median point
};

struct Finding {
  FindingKind kind;
  // Indexes into the PointList, in source order: a group for the first two kinds, one point
  // for the others.
  std::vector<std::uint32_t> points;
};

struct Findings {
  std::vector<Finding> items;  // kinds in the order above; each kind in source order

  // The findings that warn (every kind but far_point).
  bool any_warning() const;
  std::size_t count(FindingKind kind) const;
  // For the plan: true for every point that takes part in any finding.
  std::vector<bool> marked_points(std::size_t point_count) const;
};

Findings check_point_list(const PointList& points);

}  // namespace korvani
