#include "format_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvani {
namespace {

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* expected;
  const char* why;
};

class FormatFixedTable : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTable, WritesExactBytes) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormatFixedTable,
    ::testing::Values(
        FixedCase{121557.40, 12, 3, "  121557.400", "two spaces in front"},
        FixedCase{-5225.78, 12, 3, "   -5225.780", "negative inside the field"},
        FixedCase{217.325, 8, 3, " 217.325", "elevation field"},
        FixedCase{0, 3, 3, "0.000", "the field grows to five"},
        FixedCase{-0.0, 3, 3, "-0.000", "negative zero keeps its sign"},
        FixedCase{-0.0004, 12, 3, "      -0.000", "rounds to zero, sign stays"},
        FixedCase{9.9996, 12, 3, "      10.000", "carry into the integer part"},
        FixedCase{217.3125, 8, 3, " 217.313", "exactly half-way goes up"},
        FixedCase{0.1235, 3, 3, "0.124", "just below half-way, within the allowance"},
        FixedCase{1.0005, 3, 3, "1.000", "below half-way by more than the allowance"},
        FixedCase{-12345678.9, 12, 3, "-12345678.900", "wider than the field"},
        FixedCase{1234567890123.4567, 12, 3, "1234567890123.460", "15 significant digits, then zeros"},
        FixedCase{-2.5, 0, 0, "-3", "no point with no decimals, half away from zero"},
        FixedCase{2.5, 0, 0, "3", "half away from zero, positive"},
        FixedCase{0.5, 0, 3, "0.500", "no spaces with width 0"},
        FixedCase{1.5e40, 0, 3, " 1.50000000000000E+040", "exponent form"},
        FixedCase{1.5e40, 25, 3, "    1.50000000000000E+040", "exponent form is right-justified"},
        FixedCase{-1e36, 0, 3, "-1.00000000000000E+036", "exponent form from 10^36, negative"},
        FixedCase{123456789012345.6, 0, 3, "123456789012346.000", "fifteen digits rounded by the fraction"},
        FixedCase{1234567890123456789.0, 0, 2, "1234567890123460000.00", "sixteenth digit rounds the fifteenth"},
        FixedCase{0.125, 0, 20, "0.125000000000000", "more than 15 decimals counts as 15"},
        FixedCase{1e-300, 0, 3, "0.000", "tiny value"},
        FixedCase{2254100.0, 12, 3, " 2254100.000", "an East value of the sample"},
        FixedCase{999999.9999, 0, 3, "1000000.000", "carry adds a digit"}));

TEST(FormatFixed, UsesPointWhateverTheLocale) {
  // The formatting makes no call that depends on the locale; the locale test of the text
  // files covers the whole road.
  EXPECT_EQ(format_fixed(1.5, 0, 1), "1.5");
}

}  // namespace
}  // namespace korvani
