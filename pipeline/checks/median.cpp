#include "pipeline/checks/median.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace korvani {

namespace {

// The top 16 bits of a double's bits turned so that they rise with the value (-0 below +0).
std::size_t bucket_of(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  return static_cast<std::size_t>((bits >> 63 != 0 ? ~bits : bits | std::uint64_t{1} << 63) >> 48);
}

}  // namespace

// The values are first counted by bucket_of, so that only those sharing the middle one's bucket
// (for coordinates, a small part of them) are put in order.
double median_of(std::vector<double>& values) {
  const std::size_t middle = values.size() / 2;
  std::vector<std::uint32_t> counts(std::size_t{1} << 16);
  for (const double v : values) ++counts[bucket_of(v)];
  std::size_t bucket = 0;
  std::size_t below = 0;  // values in the buckets before it
  while (below + counts[bucket] <= middle) below += counts[bucket++];
  // The bucket's values go to the front; the largest value before it is kept for an even count.
  double largest_below = -std::numeric_limits<double>::infinity();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    const std::size_t b = bucket_of(v);
    if (b == bucket) {
      values[kept++] = v;
    } else if (b < bucket && v > largest_below) {
      largest_below = v;
    }
  }
  const auto nth = values.begin() + static_cast<std::ptrdiff_t>(middle - below);
  std::nth_element(values.begin(), nth, values.begin() + static_cast<std::ptrdiff_t>(kept));
  const double upper = *nth;
  if (values.size() % 2 == 1) return upper;
  const double lower = middle > below ? *std::max_element(values.begin(), nth) : largest_below;
  return lower + (upper - lower) / 2;
}

}  // namespace korvani
