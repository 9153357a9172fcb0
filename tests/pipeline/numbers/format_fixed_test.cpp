/*
 * Holds the fixed-point text of a double to exact bytes and checks that the faster ways of making
 * it agree with the full one. Literal rows go through format_fixed and format_fixed_worked_out
 * alike, and a sweep over widths then compares the two with each other. Another test chains
 * scan_short_decimal into format_fixed_from_decimal, so that the text is made from the digits as
 * written, and compares it with the text of the value parse_number reads. The last test repeats a
 * few rows while the locale has a decimal comma, and checks that the point is back afterwards.
 */
#include "pipeline/numbers/format_fixed.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "pipeline/numbers/parse_number.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

// The width is a least width, not a limit: -12345678.9 with three decimals takes 13 characters and
// is written whole in a field of 12. The padding is part of expected, so a field of the wrong
// length fails too.
struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* expected;
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.why; }

class FormatFixedTable : public ::testing::TestWithParam<FixedCase> {};

// Everyday values take a shortcut; working them out in full must give the same bytes.
TEST_P(FormatFixedTable, WritesExactBytes) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected) << c.why;
  // Both ways are held to the same literal; comparing them only with each other would miss a fault
  // they share.
  EXPECT_EQ(format_fixed_worked_out(c.value, c.width, c.decimals), c.expected) << c.why << ", worked out in full";
}

// Halves round away from zero, and a value stored a hair below half-way still counts as half:
// 0.045 is held about 1.7e-18 too low and gives 0.05, while 2.675 is held about 1.8e-16 too low
// and gives 2.67. At most 15 significant digits are kept and the rest are zeros:
// 1234567890123.4567 has 13 whole digits, which leaves two decimals, .46, and a zero for the
// third. From 10^36 on, after rounding, the exponent form is used, with a blank or a minus in
// front.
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
  // Several values change their count of digits by rounding: with three decimals 9999999.9996
  // becomes 10000000.000, from seven whole digits to eight, while 9999999.9994 stays at seven;
  // -99999999.9996 goes from eight to nine behind a sign.
  const double values[] = {0,          -0.0,        0.0005,        -0.0004,      1,           -1,
                           9.9995,     12345.678,   -12345.678,    9999999.9994, 9999999.9996, 99999999.999,
                           -99999999.9996, 100000000, -123456789.5, 217.3125,    -5225.78,     999999999999.4};
  for (const double value : values) {
    for (int d = 0; d <= 3; ++d) {
      for (int w = 0; w <= everyday_fixed_room; ++w) {
        EXPECT_EQ(format_fixed(value, w, d), format_fixed_worked_out(value, w, d))
            << value << " in " << w << " with " << d << " decimals";
      }
    }
  }
}

// The fixed form made from the text a value was read from is the fixed form of the value, for
// every decimal the text path takes; any other decimal is left to the value.
TEST(FormatFixedFromDecimal, GivesTheTextOfTheValueOrDeclines) {
  // Only a short decimal, read whole, is given to the text path.
  const auto from_decimal = [](std::string_view decimal, int w, int d) -> std::optional<std::string> {
    // The scan moves this pointer to just after the number it took, so a stop before the end means
    // something was left over: "1.2.3" stops at the second point and "1e3" at the e, and both are
    // declined.
    const char* read = decimal.data();
    double value = 0;
    ShortDecimalParts parts;
    if (!scan_short_decimal(read, decimal.data() + decimal.size(), value, &parts) ||
        read != decimal.data() + decimal.size()) {
      return std::nullopt;
    }
    char out[everyday_fixed_room];
    const char* const end = format_fixed_from_decimal(out, decimal, parts, w, d);
    if (end == nullptr) return std::nullopt;
    // The cast gives both ends the same pointer type, which the range constructor of std::string
    // needs.
    return std::string(static_cast<const char*>(out), end);
  };
  const struct {
    const char* decimal;
    int decimals;  // the most decimals asked for that the text path still takes; -1: never
    const char* why;
  } rows[] = {
      {"0", 0, "zero"},
      {"-0", 0, "negative zero keeps its sign"},
      {"-0.000", 3, "negative zero with decimals"},
      {"7.", 0, "a point without decimals"},
      {"6123456.78", 2, "two decimals, padded with zeros"},
      {"-5225.780", 3, "negative, three decimals"},
      {"999999999999.999", 3, "the largest whole part of twelve digits"},
      {"0.001", 3, "the smallest step"},
      {"1000000000000", -1, "thirteen whole digits"},
      {"0.0005", -1, "four decimals must be rounded"},
      {"007.5", -1, "leading zeros"},
      {"00", -1, "a zero written twice"},
      {"+5", -1, "a plus sign"},
      {".5", -1, "no whole part"},
      {"-", -1, "a sign alone"},
      {"", -1, "nothing"},
      {"1e3", -1, "an exponent"},
      {"1.2.3", -1, "two points"},
      {"12 ", -1, "a blank after the digits"},
  };
  for (const auto& row : rows) {
    double value = 0;
    const bool reads = parse_number(row.decimal, value) == NumberParse::ok;
    for (int d = 0; d <= 3; ++d) {
      for (int w = 0; w <= everyday_fixed_room; ++w) {
        const std::optional<std::string> text = from_decimal(row.decimal, w, d);
        // The text path adds zeros but does not drop a decimal, not even a zero: "6123456.78" is
        // declined for 0 and 1 decimals and taken for 2 and 3, where it ends in .78 and .780, and
        // "-0.000" is taken for 3 only.
        EXPECT_EQ(text.has_value(), d >= row.decimals && row.decimals >= 0)
            << row.why << ": " << row.decimal << " in " << w << " with " << d << " decimals";
        if (text && reads) {
          EXPECT_EQ(*text, format_fixed(value, w, d)) << row.why << ": " << row.decimal;
        }
      }
    }
    // Three decimals suit each row that can be taken, so here the width alone is the reason to
    // decline; a field this wide would not fit in out.
    EXPECT_EQ(from_decimal(row.decimal, everyday_fixed_room + 1, 3), std::nullopt) << "a width beyond the room";
    EXPECT_EQ(from_decimal(row.decimal, 12, 4), std::nullopt) << "more decimals than the text path makes";
  }
  // Every length of whole part and of decimals, with digits that vary from place to place.
  std::uint64_t seed = 20261216;
  for (int round = 0; round < 2000; ++round) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The top four bits give 0 to 15, the remainder 0 to 11, and so 1 to 12 digits, the longest
    // whole part the text path takes: bits of 15 give 1 + 3 = 4.
    const int whole_digits = 1 + static_cast<int>(seed >> 60) % 12;
    const int decimals = static_cast<int>(seed >> 56) % 4;
    std::string decimal = (seed >> 55) % 2 ? "-" : "";
    for (int k = 0; k < whole_digits + decimals; ++k) {
      // The point goes in only when a decimal follows; with no decimals the loop ends before k
      // reaches whole_digits.
      if (k == whole_digits) decimal += '.';
      const int digit = static_cast<int>((seed >> (k * 3 % 48)) % 10);
      // A first digit of 0 becomes 9 when more whole digits follow, because a leading zero would
      // be declined, as in "007.5"; a lone 0 stays, as in "0.25".
      decimal += static_cast<char>('0' + (k == 0 && whole_digits > 1 && digit == 0 ? 9 : digit));
    }
    double value = 0;
    ASSERT_EQ(parse_number(decimal, value), NumberParse::ok) << decimal;
    for (int d = decimals; d <= 3; ++d) {
      // A field of 12 gives both padded and overfull texts: twelve whole digits with a sign and
      // three decimals need 17 characters.
      const std::optional<std::string> text = from_decimal(decimal, 12, d);
      ASSERT_TRUE(text.has_value()) << decimal;
      EXPECT_EQ(*text, format_fixed_worked_out(value, 12, d)) << decimal << " with " << d << " decimals";
    }
  }
}

TEST(FormatFixed, UsesPointWhateverTheLocale) {
  {
    // The inner block ends the life of this object before the last check, which is what shows that
    // the point has come back.
    const testing::DecimalCommaLocale comma;
    // Without a comma in place the rows would pass and prove nothing. The skip returns from the
    // test, so the check after the block is not reached either.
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
  EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "the locale is given back to the tests that follow";
}

}  // namespace
}  // namespace korvani
