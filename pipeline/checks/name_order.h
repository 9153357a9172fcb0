#pragma once
// The points of a list ordered by the five bytes of their names that the instrument gets, so that
// equal names are found side by side: a radix sort keeps the cost linear in the list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "pipeline/files/large_pages.h"
#include "pipeline/point_list.h"
#include "pipeline/text/name_field.h"

namespace korvani {

// The five bytes the instrument gets, as one number.
inline std::uint64_t field_key(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name_field_width; ++i) {
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : ' ');
  }
  return key;
}

// A point's five-byte name and its index, sorted together so that the sort and the grouping
// after it read the list in order instead of jumping through the names; and whether the five
// bytes hold the whole name (at most five bytes, no space at its end), so that points whose
// names are whole in equal keys have one name without a look at it. For lists of up to 2^23
// points all goes in one word (the name in the high 40 bits); longer lists take two words.
struct PackedNameKey {
  static constexpr int point_bits = 23;
  static constexpr std::size_t most_points = std::size_t{1} << point_bits;
  std::uint64_t word;  // left unset by the default constructor: the sort fills its room itself
  PackedNameKey() = default;
  PackedNameKey(std::uint64_t key, std::uint32_t point, bool whole)
      : word(key << (point_bits + 1) | std::uint64_t{whole} << point_bits | point) {}
  std::uint64_t key() const { return word >> (point_bits + 1); }
  std::uint32_t point() const { return static_cast<std::uint32_t>(word & (most_points - 1)); }
  bool whole_name() const { return (word >> point_bits & 1) != 0; }
};

struct WideNameKey {
  std::uint64_t key_;
  std::uint32_t point_;
  bool whole_;
  WideNameKey() = default;
  WideNameKey(std::uint64_t key, std::uint32_t point, bool whole) : key_(key), point_(point), whole_(whole) {}
  std::uint64_t key() const { return key_; }
  std::uint32_t point() const { return point_; }
  bool whole_name() const { return whole_; }
};

// True when the five bytes the instrument gets hold all of the name: no other name of at most
// five bytes without a space at its end has the same five bytes.
inline bool name_is_whole_in_key(std::string_view name) {
  return name.size() <= name_field_width && (name.empty() || name.back() != ' ');
}

// The points ordered by their five-byte name, each name's points in source order. NameKey is
// PackedNameKey for lists of up to PackedNameKey::most_points points, else WideNameKey.
// A stable radix sort of the 40 bits in four passes of ten, least significant first; the counts
// of all four are taken in the one pass that makes the keys, and a pass in which every key has
// the same digit moves nothing.
template <typename NameKey>
std::vector<NameKey> by_name_field(const PointList& points) {
  constexpr int digit_bits = 10;
  constexpr int passes = 4;
  constexpr std::size_t digits = std::size_t{1} << digit_bits;
  const auto digit = [](const NameKey& k, int pass) {
    return static_cast<std::size_t>(k.key() >> (digit_bits * pass)) & (digits - 1);
  };
  const std::size_t n = points.size();
  std::vector<NameKey> order;
  reserve_large(order, n);
  std::vector<std::array<std::uint32_t, digits>> counts(passes);  // zeroed
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view name = points.name(i);
    order.emplace_back(field_key(name), static_cast<std::uint32_t>(i), name_is_whole_in_key(name));
    for (int pass = 0; pass < passes; ++pass) ++counts[pass][digit(order.back(), pass)];
  }
  // Not zeroed: every place is written.
  const std::size_t room_size = large_count<NameKey>(n);
  const std::unique_ptr<NameKey[]> room(new NameKey[room_size]);
  prefer_large_pages(room.get(), room_size * sizeof(NameKey));
  NameKey* from = order.data();
  NameKey* to = room.get();
  for (int pass = 0; pass < passes; ++pass) {
    std::array<std::uint32_t, digits>& starts = counts[pass];
    if (n == 0 || starts[digit(from[0], pass)] == n) continue;  // one digit for all: in order already
    std::uint32_t start = 0;
    for (std::uint32_t& count : starts) start += std::exchange(count, start);
    for (std::size_t i = 0; i < n; ++i) to[starts[digit(from[i], pass)]++] = from[i];
    std::swap(from, to);
  }
  if (from != order.data()) std::copy(from, from + n, order.data());
  return order;
}

}  // namespace korvani
