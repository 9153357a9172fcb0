#pragma once
// The points of a list ordered by the five bytes of their names that the instrument gets, so that
// equal names are found side by side: a radix sort keeps the cost linear in the list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pipeline/point_list.h"

namespace korvani {

// The five bytes the instrument gets, as one number.
inline std::uint64_t field_key(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : ' ');
  }
  return key;
}

// A point's five-byte name and its index, sorted together so that the sort and the grouping
// after it read the list in order instead of jumping through the names. For lists of up to 2^24
// points both go in one word (the name in the high 40 bits), which keeps the sort's memory as
// small as the list's; longer lists take two words a point.
struct PackedNameKey {
  static constexpr int point_bits = 24;
  static constexpr std::size_t most_points = std::size_t{1} << point_bits;
  std::uint64_t word = 0;
  PackedNameKey() = default;
  PackedNameKey(std::uint64_t key, std::uint32_t point) : word(key << point_bits | point) {}
  std::uint64_t key() const { return word >> point_bits; }
  std::uint32_t point() const { return static_cast<std::uint32_t>(word & (most_points - 1)); }
};

struct WideNameKey {
  std::uint64_t key_ = 0;
  std::uint32_t point_ = 0;
  WideNameKey() = default;
  WideNameKey(std::uint64_t key, std::uint32_t point) : key_(key), point_(point) {}
  std::uint64_t key() const { return key_; }
  std::uint32_t point() const { return point_; }
};

// The points ordered by their five-byte name, each name's points in source order. NameKey is
// PackedNameKey for lists of up to PackedNameKey::most_points points, else WideNameKey.
template <typename NameKey>
std::vector<NameKey> by_name_field(const PointList& points) {
  const std::size_t n = points.size();
  std::vector<NameKey> order(n), sorted(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = NameKey(field_key(points.name(i)), static_cast<std::uint32_t>(i));
  for (int byte = 0; byte < 5; ++byte) {  // least significant first; each pass is stable
    std::array<std::size_t, 257> start{};
    const int shift = 8 * byte;
    for (const NameKey& k : order) ++start[((k.key() >> shift) & 0xFF) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const NameKey& k : order) sorted[start[(k.key() >> shift) & 0xFF]++] = k;
    order.swap(sorted);
  }
  return order;
}

}  // namespace korvani
