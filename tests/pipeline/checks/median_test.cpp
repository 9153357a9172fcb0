#include "pipeline/checks/median.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace korvani {
namespace {

// The median as the definition gives it: all the values in order, the middle one or halfway
// between the two middle ones.
double median_by_sorting(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return values[middle - 1] + (values[middle] - values[middle - 1]) / 2;
}

TEST(Median, IsTheMiddleValueOrHalfwayBetweenTheTwo) {
  struct Row {
    std::vector<double> values;
    double median;
    const char* why;
  };
  const Row rows[] = {
      {{5}, 5, "one value"},
      {{3, 1, 2}, 2, "an odd count"},
      {{4, 1, 3, 2}, 2.5, "an even count"},
      {{7, 7, 7, 7}, 7, "all the same"},
      {{-3, -1, -2, -4}, -2.5, "negative values order the other way in their bits"},
      {{-1, 1}, 0, "one each side of zero"},
      {{1e300, -1e300, 0}, 0, "values far apart"},
      // The two middle values in different buckets: the lower one is the largest of the buckets
      // before the upper one's.
      {{1, 1000, 1e6, 1e9}, 500500, "the two middle values far apart"},
      {{0.5, 6000000.25, 6000000.5, 6000000.75, 0.25, 0.75}, 3000000.5, "even, the middle split by a gap"},
  };
  for (const Row& row : rows) {
    std::vector<double> values = row.values;
    EXPECT_EQ(median_of(values), row.median) << row.why;
  }
}

TEST(Median, AgreesWithSortingOnListsOfCoordinates) {
  std::mt19937_64 random(20261216);
  for (const std::size_t n : {3u, 4u, 17u, 1000u, 100001u, 100002u}) {
    // Coordinates of one site, many repeated; and values over many orders of magnitude.
    std::uniform_real_distribution<double> site(6000000.0, 6000500.0);
    std::uniform_int_distribution<int> repeat(0, 9);
    std::vector<double> coordinates, spread;
    for (std::size_t i = 0; i < n; ++i) {
      coordinates.push_back(repeat(random) == 0 && i > 0 ? coordinates[i - 1] : site(random));
      const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 200) - 100);
      spread.push_back(random() % 2 == 0 ? magnitude : -magnitude);
    }
    for (std::vector<double>* values : {&coordinates, &spread}) {
      const double expected = median_by_sorting(*values);
      EXPECT_EQ(median_of(*values), expected) << n << " values";
    }
  }
}

}  // namespace
}  // namespace korvani
