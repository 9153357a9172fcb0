/*
 * Checks the text made from a double for a given width and number of decimals: rounding, sign,
 * padding, the limit of 15 significant digits and the exponent form. Table rows send each value
 * through both the quick route and the full calculation and compare each with a literal text. A
 * sweep then compares the two routes with each other over many widths, with no literals of its
 * own, so it relies on the table for what is right. The last test repeats a few rows under a
 * locale with a decimal comma.
 */
#include "pipeline/format_fixed.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/support/test_support.h"

namespace korvani {
namespace {

struct FixedCase {
  // The double nearest to the literal, which may lie slightly above or below it. Rows near a
  // half-way point depend on that difference.
  double value;
  // The least length of the result. Zero and negative widths add no spaces, and a longer text is
  // kept whole.
  int width;
  // Values above 15 count as 15, so 0.125 with 20 decimals ends after fifteen.
  int decimals;
  const char* expected;
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.why; }

class FormatFixedTable : public ::testing::TestWithParam<FixedCase> {};

// Everyday values take a shortcut; working them out in full must give the same bytes.
TEST_P(FormatFixedTable, WritesExactBytes) {
  // Both functions get the same arguments and must match the same literal, so a failure message
  // shows which of the two went wrong.
  const FixedCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected) << c.why;
  EXPECT_EQ(format_fixed_worked_out(c.value, c.width, c.decimals), c.expected) << c.why << ", worked out in full";
}

// Fifteen significant digits are kept and zeros fill the rest. 1234567890123.4567 has 13 digits
// before the point, so two decimals are left, .46, and the third is a zero: 1234567890123.460. The
// size is judged after rounding: 9.99999999999999e35 is written out in 36 digits, but
// 9.999999999999996e35 rounds up to 10^36 and takes the exponent form. There a space stands where
// a negative number has its minus, so even width 0 gives a leading space.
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
        FixedCase{999999.9999, 0, 3, "1000000.000", "carry adds a digit"},
        FixedCase{-999.9995, 12, 3, "   -1000.000", "stored above half-way: up, carry, sign kept"},
        FixedCase{2.675, 0, 2, "2.67", "stored below half-way by more than the allowance"},
        FixedCase{1.005, 0, 2, "1.00", "stored below half-way by more than the allowance"},
        FixedCase{0.045, 0, 2, "0.05", "stored below half-way within the allowance"},
        FixedCase{0.49999999999999994, 0, 0, "1", "the allowance lifts the largest double below one half"},
        FixedCase{0.9999999999999999, 0, 15, "1.000000000000000", "the allowance carries into the integer"},
        FixedCase{0.1, 0, 15, "0.100000000000000", "fifteen decimals below one"},
        FixedCase{5e-324, 0, 15, "0.000000000000000", "the smallest subnormal"},
        FixedCase{-5e-324, 0, 3, "-0.000", "the smallest negative subnormal keeps its sign"},
        FixedCase{99999999999999.984375, 0, 3, "100000000000000.000",
                  "fourteen digits keep one decimal, which carries into a fifteenth"},
        FixedCase{999999999999999.5, 0, 3, "1000000000000000.000", "fifteen digits rounded up into sixteen"},
        FixedCase{1000000000000000.25, 0, 3, "1000000000000000.000", "sixteen digits: the fraction is dropped"},
        FixedCase{4503599627370495.5, 0, 1, "4503599627370500.0",
                  "sixteenth digit 5 rounds up; the fraction plays no part"},
        FixedCase{12345678901234250.0, 0, 0, "12345678901234300", "sixteenth digit 5 rounds up an even fifteenth"},
        FixedCase{12345678901234567890.0, 0, 3, "12345678901234600000.000", "the rest of the integer is zeros"},
        FixedCase{9.99999999999999e35, 0, 3, "999999999999999000000000000000000000.000",
                  "36 digits are still written in full"},
        FixedCase{9.999999999999996e35, 0, 3, " 1.00000000000000E+036",
                  "rounding up to 37 digits gives the exponent form"},
        FixedCase{1.7976931348623157e308, 0, 3, " 1.79769313486232E+308", "the largest double, rounded mantissa"},
        FixedCase{-1.5e40, 0, 0, "-1.50000000000000E+040", "exponent form, negative, no decimals"},
        FixedCase{123.456, -5, 1, "123.5", "a negative width adds nothing"},
        FixedCase{999999999999.9995, 0, 3, "1000000000000.000", "twelve digits carry into thirteen"},
        FixedCase{1e12, 0, 3, "1000000000000.000", "thirteen digits"},
        FixedCase{0.0005, 0, 3, "0.001", "stored above half-way, below one"},
        FixedCase{0x1p-22, 0, 3, "0.000", "a small fraction"},
        FixedCase{-0x1p-23, 0, 3, "-0.000", "a smaller fraction, negative"},
        FixedCase{-1.0, 24, 3, "                  -1.000", "a wide field"},
        FixedCase{1.0, 25, 3, "                    1.000", "a wider field"},
        FixedCase{1.23456, 0, 4, "1.2346", "four decimals"}));

// The shortcut lays the field out by its length: every width and every count of digits around
// the places where it changes its way (eight digits, a sign, a narrow field).
TEST(FormatFixed, TheShortcutGivesTheWorkedOutTextAtEveryWidth) {
  // Chosen in pairs around a change of length. With three decimals 9999999.9994 stays at seven
  // digits before the point, while 9999999.9996 carries to 10000000.000 with eight. Both zeros are
  // listed because they compare equal but differ in their text.
  const double values[] = {0,          -0.0,        0.0005,        -0.0004,      1,           -1,
                           9.9995,     12345.678,   -12345.678,    9999999.9994, 9999999.9996, 99999999.999,
                           -99999999.9996, 100000000, -123456789.5, 217.3125,    -5225.78,     999999999999.4};
  for (const double value : values) {
    for (int d = 0; d <= 3; ++d) {
      // The upper bound is included, so the widest field of everyday_fixed_room is tried as well.
      // Narrow widths cover texts that outgrow their field, wide ones the padding.
      for (int w = 0; w <= everyday_fixed_room; ++w) {
        EXPECT_EQ(format_fixed(value, w, d), format_fixed_worked_out(value, w, d))
            << value << " in " << w << " with " << d << " decimals";
      }
    }
  }
}

// The printf family takes its decimal point from the C locale, so text made that way would carry a
// comma here. The rows go through the different ways a number is built, since each of them places
// the point.
TEST(FormatFixed, UsesPointWhateverTheLocale) {
  {
    // Lives only in this block, so the locale is restored at the closing brace, before the last
    // check. Where no such locale is installed, the skip leaves the whole test and that check is
    // not reached.
    const testing::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << testing::DecimalCommaLocale::missing;
    const FixedCase rows[] = {
        {1.5, 0, 1, "1.5", "a whole part worked out in the buffer"},
        {-5225.78, 12, 3, "   -5225.780", "negative, right-justified"},
        {1234567890123456789.0, 0, 2, "1234567890123460000.00", "a whole part of the general path"},
        {1.5e40, 0, 3, " 1.50000000000000E+040", "exponent form"},
    };
    for (const FixedCase& row : rows) {
      EXPECT_EQ(format_fixed(row.value, row.width, row.decimals), row.expected) << row.why;
    }
  }
  // localeconv describes the locale in force now, so a comma here would mean that the change had
  // outlived the block.
  EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "the locale is given back to the tests that follow";
}

}  // namespace
}  // namespace korvani
