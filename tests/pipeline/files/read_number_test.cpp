// read_number: which tokens are numbers, the value each gives, and where reading stops.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::expect_file_error;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// Comparing with == would take -0.0 for 0.0. The bit patterns differ in the sign bit, so they tell
// the two zeros apart.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// A fresh folder with "in.txt" holding the given bytes, open for reading.
class NumberFile {
 public:
  // The members are built before this body runs, so the folder exists when the bytes are written,
  // and the file is opened only once it holds them.
  explicit NumberFile(const std::string& bytes) {
    write_file("in.txt", bytes);
    file.open_read();
  }
  // Declared before the file, so it is built first and destroyed last: the TextFile goes before
  // its folder does.
  TempDir dir;
  TextFile file{"in.txt"};
};

// One token with what must follow it. Reading the rest of the line after the number shows exactly
// where read_number stopped, which the value alone cannot.
struct NumberCase {
  std::string bytes;
  double value;
  std::string rest;  // what read_line returns after the number
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.why; }

class ReadNumberValue : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberValue, GivesTheValueAndStopsAfterTheToken) {
  const NumberCase& c = GetParam();
  NumberFile in(c.bytes);
  const double value = in.file.read_number();
  EXPECT_EQ(bits(value), bits(c.value)) << c.why << ": got " << value << ", want " << c.value;
  EXPECT_EQ(in.file.read_line(), c.rest) << c.why;
}

// The two ends of the range of a double, about 1.8e308 and 4.9e-324. Half the smaller one lies
// between 2.4703282292062327e-324 and 2.4703282292062328e-324, so the first of these rounds to
// zero and the second up to the smallest subnormal.
const double max_double = std::numeric_limits<double>::max();
const double min_subnormal = std::numeric_limits<double>::denorm_min();

// Ties go to the even neighbour: 9007199254740993 lies midway between ...992 and ...994 and goes
// down, ...995 midway between ...994 and ...996 and goes up. Rows holding byte 0 pass a length,
// since a plain literal would end at the first zero. The literal "3\x1a" "9" is in two parts
// because a hex escape would otherwise take the 9 as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ReadNumberValue,
    ::testing::Values(
        NumberCase{"1. x", 1.0, " x", "a point with no digits after it"},
        NumberCase{".5 x", 0.5, " x", "a point with no digits before it"},
        NumberCase{"+5 x", 5.0, " x", "a plus sign"},
        NumberCase{"-0 x", -0.0, " x", "minus zero keeps its sign"},
        NumberCase{"-0.000e5 x", -0.0, " x", "any zero with a minus is negative zero"},
        NumberCase{"1e3 x", 1000.0, " x", "exponent"},
        NumberCase{"1E+03 x", 1000.0, " x", "capital E, signed exponent with a leading zero"},
        NumberCase{"00012 x", 12.0, " x", "leading zeros"},
        NumberCase{"-12.5e-1\tx", -1.25, "\tx", "negative exponent; a tab ends the token"},
        NumberCase{"121557.40\r\n", 121557.40, "", "the line end stays unread"},
        NumberCase{"3\x1a" "9", 3.0, "", "the end mark ends the token and nothing after it is read"},
        NumberCase{"7\x01x", 7.0, "\x01x", "a control byte is a blank and ends the token"},
        NumberCase{"\r\n\r\n\t  \n\r7 x", 7.0, " x", "empty lines, tabs and spaces are passed over"},
        NumberCase{std::string("\0\0" "7\0x", 5), 7.0, std::string("\0x", 2), "byte 0 is a blank"},
        NumberCase{"\x01\x1f\x0b", 0.0, "", "control bytes are blanks, then the data ends: zero"},
        NumberCase{"0e99999 x", 0.0, " x", "zero with a huge exponent is zero"},
        NumberCase{"1e-400 x", 0.0, " x", "too small for a double: zero"},
        NumberCase{"-1e-400 x", -0.0, " x", "too small and negative: negative zero"},
        NumberCase{"1e-0000000000000000000000003 x", 1e-3, " x", "a long exponent with leading zeros"},
        NumberCase{"0.1 x", 0.1, " x", "nearest double to one tenth"},
        NumberCase{"999999999999999 x", 999999999999999.0, " x", "fifteen digits, the most read the short way"},
        NumberCase{"-1234567.89012345 x", -1234567.89012345, " x", "fifteen digits with a point and a sign"},
        NumberCase{"0.000000000000001 x", 1e-15, " x", "sixteen digits, fifteen of them decimals"},
        NumberCase{"2254100.125 x", 2254100.125, " x", "a coordinate as surveyors write it"},
        NumberCase{"9007199254740993 x", 9007199254740992.0, " x", "half-way between doubles: even"},
        NumberCase{"9007199254740995 x", 9007199254740996.0, " x", "half-way between doubles: even, upwards"},
        NumberCase{"123456789012345678 x", 123456789012345680.0, " x", "more digits than a double holds"},
        NumberCase{"1.7976931348623157e308 x", max_double, " x", "the largest double"},
        NumberCase{"2.2250738585072011e-308 x", 0x0.fffffffffffffp-1022, " x", "largest subnormal"},
        NumberCase{"4.9e-324 x", min_subnormal, " x", "smallest subnormal"},
        NumberCase{"2.4703282292062328e-324 x", min_subnormal, " x", "just above half the smallest subnormal"},
        NumberCase{"2.4703282292062327e-324 x", 0.0, " x", "just below half the smallest subnormal"},
        NumberCase{"1e-310 x", 1e-310, " x", "a subnormal is kept, not made zero"}));

// A token that must be refused, with what the failed read must leave for the next one.
struct BadToken {
  std::string bytes;
  std::string rest;  // what read_line returns after the failed read
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const BadToken& c, std::ostream* os) { *os << c.why; }

class ReadNumberInvalid : public ::testing::TestWithParam<BadToken> {};

// The whole token is consumed before the error is raised: "1.2.3 x" leaves " x", not ".3 x". A
// caller that catches the error therefore goes on behind the bad token and does not meet it again.
TEST_P(ReadNumberInvalid, FailsWithInvalidInputAfterTheToken) {
  const BadToken& c = GetParam();
  NumberFile in(c.bytes);
  expect_file_error([&] { in.file.read_number(); }, code::invalid_input, "Invalid input", c.why);
  EXPECT_EQ(in.file.read_line(), c.rest) << c.why;
}

// A token ends at a blank, not at the first byte that cannot belong to a number, so "5225,78" is
// refused whole and not read as 5225. The last three rows differ from blanks followed by the plain
// end of the data, which give zero: no bytes at all, or an end mark with or without blanks before
// it, is an error.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ReadNumberInvalid,
    ::testing::Values(
        BadToken{". x", " x", "a lone point"}, BadToken{"- x", " x", "a lone minus"},
        BadToken{"+ x", " x", "a lone plus"}, BadToken{"1e x", " x", "exponent without digits"},
        BadToken{"1e+ x", " x", "exponent sign without digits"},
        BadToken{"e5 x", " x", "exponent without a number"},
        BadToken{".e1 x", " x", "no digit before the exponent"},
        BadToken{"1.2.3 x", " x", "two points"}, BadToken{"12abc x", " x", "letters after digits"},
        BadToken{"0x10 x", " x", "hexadecimal"}, BadToken{"5225,78 x", " x", "decimal comma"},
        BadToken{"1,000 x", " x", "thousands separator"},
        BadToken{"Inf x", " x", "infinity by name"}, BadToken{"NaN x", " x", "not-a-number by name"},
        BadToken{"+-1 x", " x", "two signs"}, BadToken{"--1 x", " x", "two minus signs"},
        BadToken{"1\xa0" "000", "", "byte 160 belongs to the token, it is no blank"},
        BadToken{"5\xd0\x9c x", " x", "a Cyrillic letter glued to a number"},
        BadToken{"", "", "nothing at all"}, BadToken{"  \x1a 5", "", "blanks lead to the end mark"},
        BadToken{"\x1a 5", "", "the end mark at once"}));

// Only values too large are errors; those too small quietly become zero. The check is on the
// finished value: 1000e306 has a harmless exponent but means 1e309. 1.7976931348623159e308 lies
// more than half a step above the largest double, so rounding takes it out of range.
TEST(ReadNumberOverflow, FailsWithItsOwnMessage) {
  const struct {
    const char* bytes;
    const char* why;
  } rows[] = {
      {"1e400 x", "far beyond the range"},
      {"-1e400 x", "negative, far beyond"},
      {"1.7976931348623159e308 x", "rounds past the largest double"},
      {"1000e306 x", "the exponent alone is in range"},
      {"1e99999999999999999999 x", "an exponent too long for any integer"},
  };
  for (const auto& row : rows) {
    NumberFile in(row.bytes);
    // The code and message differ from those for a malformed token, yet the position afterwards is
    // the same, just behind the token.
    expect_file_error([&] { in.file.read_number(); }, code::float_overflow, "Floating point overflow", row.why);
    EXPECT_EQ(in.file.read_line(), " x") << row.why;
  }
}

TEST(ReadNumberTokens, LongRunsAreSplitInto255ByteTokens) {
  // 254 zeros and a one make the first token; the five after it is a token of its own.
  NumberFile in(std::string(254, '0') + "15 x");
  // The 255th byte is the one, so a cut a byte earlier would give 0 here and a cut a byte later
  // 15.
  EXPECT_EQ(in.file.read_number(), 1.0);
  EXPECT_EQ(in.file.read_number(), 5.0);
  EXPECT_EQ(in.file.read_line(), " x");
}

TEST(ReadNumberTokens, TheRestOfALongRunIsReadAsItIs) {
  NumberFile in(std::string(255, '1') + "x2");
  // 255 ones are about 1.1e254, while 254 of them would be only about 1.1e253, so the bound shows
  // that every digit was taken.
  EXPECT_GT(in.file.read_number(), 1e254);
  EXPECT_THROW(in.file.read_number(), FileError) << "\"x2\" is no number";
}

TEST(ReadNumberEnd, AtTheVeryEndWithoutABlankItFails) {
  // With no blank after the 12 the data ends with the token: at_end holds at once, and a further
  // read fails instead of giving zero.
  NumberFile in("12");
  EXPECT_EQ(in.file.read_number(), 12.0);
  EXPECT_TRUE(in.file.at_end());
  expect_file_error([&] { in.file.read_number(); }, code::invalid_input, "Invalid input",
                    "a read at the end of the data");
}

// A loop that reads until at_end therefore gets one extra 0.0 from data that ends in a line end:
// "12\r\n" gives 12, then 0, and only then is at its end.
TEST(ReadNumberEnd, AfterTrailingBlanksItGivesZeroThenFails) {
  for (const std::string tail : {"\r\n", "   ", "\n\n\t", "\r"}) {
    NumberFile in("12" + tail);
    EXPECT_EQ(in.file.read_number(), 12.0);
    EXPECT_FALSE(in.file.at_end()) << "blanks still unread";
    const double zero = in.file.read_number();
    EXPECT_EQ(bits(zero), bits(0.0));
    EXPECT_TRUE(in.file.at_end());
    EXPECT_THROW(in.file.read_number(), FileError);
  }
}

// Line ends count as blanks like any other, whether CR LF, a lone LF or a lone CR, so empty lines
// between numbers add no zeros. The third layout ends right after its last digit, the fourth
// starts with blanks.
TEST(ReadNumberLayout, NumbersOnSeparateLinesReadAsOnOneLine) {
  const std::string layouts[] = {
      "1 2.5 -3\r\n",
      "1\r\n2.5\r\n-3\r\n",
      "1\n\n\n2.5\t\t-3",
      "\r\n  1\r\r 2.5 \n\r\t-3   \r\n\r\n",
  };
  for (const auto& layout : layouts) {
    NumberFile in(layout);
    EXPECT_EQ(in.file.read_number(), 1.0) << layout;
    EXPECT_EQ(in.file.read_number(), 2.5) << layout;
    EXPECT_EQ(in.file.read_number(), -3.0) << layout;
  }
}

// The blank after 12 leads to the end mark, so the second read fails, where trailing blanks alone
// would have given zero. at_end is true although bytes follow the mark.
TEST(ReadNumberLayout, TheEndMarkStopsIt) {
  NumberFile in("12 \x1a 34\r\n");
  EXPECT_EQ(in.file.read_number(), 12.0);
  EXPECT_THROW(in.file.read_number(), FileError) << "34 lies behind the end mark";
  EXPECT_TRUE(in.file.at_end());
}

TEST(ReadNumberBuffer, ANumberAcrossABufferRefillIsReadWhole) {
  // Blanks up to two bytes before the end of the first buffer, so the digits straddle it.
  const std::size_t start = TextFile::buffer_size - 2;
  std::string bytes(start, ' ');
  // Replaces two spaces by two other blanks, so the length and the place of the digits stay as
  // computed.
  bytes.replace(100, 2, "\r\n");
  // Only "-1" fits before the buffer's end. A token broken off at the refill would read as -1 and
  // then 2345.678.
  bytes += "-12345.678 9\r\n";
  NumberFile in(bytes);
  EXPECT_EQ(in.file.read_number(), -12345.678);
  EXPECT_EQ(in.file.read_number(), 9.0);
}

TEST(ReadNumberBuffer, ATokenEndingAnywhereNearTheBufferEndIsReadWholeAndStopsAfterIt) {
  // The end of the token falls before, at and after the end of the first buffer.
  const std::string token = "-123.5";
  // At shift 0 the token's last byte is the buffer's last and the blank comes with the next one.
  // At shift 3 the token itself is divided, "-12" before the end and "3.5" after it.
  for (int shift = -3; shift <= 3; ++shift) {
    const std::size_t end = static_cast<std::size_t>(static_cast<long>(TextFile::buffer_size) + shift);
    NumberFile in(std::string(end - token.size(), ' ') + token + " x");
    EXPECT_EQ(in.file.read_number(), -123.5) << "token ends at " << end;
    EXPECT_EQ(in.file.read_line(), " x") << "token ends at " << end;
  }
}

TEST(ReadNumberBuffer, TheEndOfTheDataRightAfterATokenInTheBufferStillEndsIt) {
  NumberFile in("  7.25");
  EXPECT_EQ(in.file.read_number(), 7.25);
  EXPECT_TRUE(in.file.at_end());
}

TEST(ReadNumberBuffer, A255ByteCutAcrossTheBufferEndSplitsTheRunAsAnywhereElse) {
  // A run of 300 digits starting 100 bytes before the buffer end: 255 of them, then 45.
  const std::size_t start = TextFile::buffer_size - 100;
  // The first 255 bytes are 254 zeros and a one, the other 45 are 44 zeros and a two. The count
  // has to carry on over the refill: a cut at the buffer's end, after 100 zeros, would give 0
  // first.
  NumberFile in(std::string(start, ' ') + std::string(254, '0') + "1" + std::string(44, '0') + "2 x");
  EXPECT_EQ(in.file.read_number(), 1.0);
  EXPECT_EQ(in.file.read_number(), 2.0);
  EXPECT_EQ(in.file.read_line(), " x");
}

// Reading can go on after a caught error, as the bad token is already behind the position.
TEST(ReadNumberBuffer, AFailedTokenInTheBufferLeavesThePositionAfterIt) {
  NumberFile in("12abc 5");
  EXPECT_THROW(in.file.read_number(), FileError);
  EXPECT_EQ(in.file.read_number(), 5.0);
}

TEST(ReadNumberBuffer, BlanksLongerThanTheBufferArePassedOver) {
  // The blanks fill two buffers and 17 bytes of a third, so skipping them has to go through more
  // than one refill before it meets the number.
  NumberFile in(std::string(TextFile::buffer_size * 2 + 17, '\n') + "42");
  EXPECT_EQ(in.file.read_number(), 42.0);
}

}  // namespace
}  // namespace korvani
