#pragma once
// The median of a list's coordinates or distances, found without putting them all in order.

#include <vector>

namespace korvani {

// The median of the values (at least one), which it overwrites: the middle one, or halfway
// between the two middle ones.
double median_of(std::vector<double>& values);

}  // namespace korvani
