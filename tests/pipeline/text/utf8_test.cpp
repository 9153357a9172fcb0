// The rules of UTF-8: where a sequence ends and whether it is well formed, and the counting of
// code points that columns and letters rest on.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pipeline/text/utf8.h"
#include "tests/support/utf8_check.h"

namespace korvani {
namespace {

// An ill-formed sequence still has a length: the lead byte plus the continuation bytes that could
// rightly follow it. E2 82 before a letter gives 2, while E0 80 80 gives 1, because 80 may not
// follow E0 and so is not taken in. The length in these rows is at least 1, so a caller stepping
// by it moves on past bad bytes.
TEST(Utf8Sequence, LengthValidityAndCutByTheEnd) {
  const struct {
    // Held as std::string because byte 0 is one of the cases: its row gives the length 1 outright,
    // where a bare literal would end at the zero and leave an empty string.
    std::string bytes;
    std::size_t length;
    bool valid;
    // Set when the bytes so far are right and the string ends before the rest, so more input could
    // still complete the letter. C2 at the end is cut; C0 at the end of its row's reach is plainly
    // wrong, since nothing can mend it.
    bool cut_by_end;
    const char* why;
  } rows[] = {
      {"A", 1, true, false, "a plain byte"},
      {std::string("\0", 1), 1, true, false, "byte 0"},
      {"\xc2\x80", 2, true, false, "the lowest two-byte letter"},
      {"\xdf\xbf", 2, true, false, "the highest two-byte letter"},
      {"\xd0\xa2\xd0\xbe", 2, true, false, "a Cyrillic letter, then another"},
      {"\xe0\xa0\x80", 3, true, false, "the lowest three-byte letter"},
      {"\xed\x9f\xbf", 3, true, false, "the last letter before the surrogates"},
      {"\xef\xbf\xbf", 3, true, false, "the highest three-byte letter"},
      {"\xf0\x90\x80\x80", 4, true, false, "U+10000"},
      {"\xf4\x8f\xbf\xbf", 4, true, false, "U+10FFFF"},
      {"\xc0\xaf", 1, false, false, "C0 starts nothing (overlong)"},
      {"\xc1\xbf", 1, false, false, "C1 starts nothing either"},
      {"\xe0\x80\x80", 1, false, false, "an overlong three-byte form: E0 needs A0 to BF next"},
      {"\xf0\x80\x80\x80", 1, false, false, "an overlong four-byte form: F0 needs 90 to BF next"},
      {"\xed\xa0\x80", 1, false, false, "a surrogate: ED needs 80 to 9F next"},
      {"\xf4\x90\x80\x80", 1, false, false, "beyond U+10FFFF: F4 needs 80 to 8F next"},
      {"\xf5\x80\x80\x80", 1, false, false, "F5 starts nothing"},
      {"\xff", 1, false, false, "a byte that is never UTF-8"},
      {"\x80", 1, false, false, "a lone continuation byte"},
      {"\xe2\x82" "A", 2, false, false, "a lead and one continuation, then a letter: both in the sequence"},
      {"\xf0\x9f\x92" "A", 3, false, false, "three bytes of four, then a letter"},
      {"\xe2\xe2\x82\xac", 1, false, false, "a lead cut by the lead of a whole letter"},
      {"\xc2", 1, false, true, "a two-byte lead, then the end"},
      {"\xf0\x9f", 2, false, true, "a four-byte sequence cut by the end"},
      {"\xf0\x9f\x92", 3, false, true, "three bytes of four, then the end"},
      {"\xe0", 1, false, true, "E0 may still go on to a whole letter"},
  };
  for (const auto& row : rows) {
    const utf8::Sequence sequence = utf8::sequence_at(row.bytes, 0);
    EXPECT_EQ(sequence.length, row.length) << row.why;
    EXPECT_EQ(sequence.valid, row.valid) << row.why;
    EXPECT_EQ(sequence.cut_by_end, row.cut_by_end) << row.why;
    // A second opinion from the test support's own checker. The bytes are trimmed to the row's
    // length first, so that it judges the one sequence and not what follows, as in the row of two
    // Cyrillic letters.
    if (row.valid) {
      EXPECT_TRUE(testing::is_valid_utf8(std::string_view(row.bytes).substr(0, row.length))) << row.why;
    }
  }
}

// The bytes are 61 62 D0 A2 D0. Offset 2 finds the whole letter D0 A2, and offset 4 finds a lone
// lead with nothing after it.
TEST(Utf8Sequence, ReadsAtTheGivenOffset) {
  const std::string text = "ab\xd0\xa2\xd0";
  EXPECT_EQ(utf8::sequence_at(text, 2).length, 2u);
  EXPECT_TRUE(utf8::sequence_at(text, 2).valid);
  EXPECT_TRUE(utf8::sequence_at(text, 4).cut_by_end) << "the end of the bytes, not of the first letter";
}

// The result is a count of bytes, not letters: D0 A2 D0 BE D1 gives 4, the two whole letters
// without the cut third. Several rows put the letter or the fault beside a run of eight or more
// plain bytes, so that a scan by words has to stop or resume at the right byte.
TEST(Utf8ValidPrefix, StopsAtTheFirstIllFormedSequence) {
  const struct {
    // Literals are split where a hex escape meets a digit or a letter from a to f, as in "\xa2"
    // "0123456789": the escape would otherwise swallow those characters too.
    std::string bytes;
    std::size_t valid;
    const char* why;
  } rows[] = {
      {"", 0, "nothing"},
      {"P1 1000.0 5000.0 1", 18, "plain bytes only"},
      {"0123456789abcdef\xff", 16, "after two words of plain bytes"},
      {"0123456\xd0\xa2" "0123456789", 19, "a letter across a word of plain bytes"},
      {"\xd0\xa2\xd0\xbe\xd1", 4, "a word cut inside its third letter"},
      {"abc\xed\xa0\x80zzzzzzzzz", 3, "a surrogate in the middle"},
      {"\xf4\x8f\xbf\xbf\xf4\x90\x80\x80", 4, "U+10FFFF, then beyond it"},
      {"\x80" "abcdefgh", 0, "a continuation byte first"},
  };
  for (const auto& row : rows) EXPECT_EQ(utf8::valid_prefix(row.bytes), row.valid) << row.why;
}

// Code points are counted by the bytes that are not continuation bytes, well formed or not. In D0
// D0 A2 the first D0 counts as one and D0 A2 as another, which makes 2; in 80 80 61 62 the two
// leading bytes add nothing, so the count is 2 and there is no third.
TEST(Utf8CodePoints, CountOffsetsAndSteps) {
  const struct {
    std::string text;
    std::size_t code_points;
    std::size_t offset_of_third;  // where code point 2 starts, the size when there is none
    const char* why;
  } rows[] = {
      {"", 0, 0, "nothing"},
      {"ABCD", 4, 2, "plain bytes"},
      {"Точка", 5, 4, "Cyrillic letters of two bytes"},
      {"a\xe2\x82\xac" "b", 3, 4, "a three-byte letter in the middle"},
      {"\xf0\x90\x80\x80\xf0\x90\x80\x80", 2, 8, "two four-byte letters: no third"},
      {"\x80\x80" "ab", 2, 4, "leading continuation bytes start nothing"},
      {"\xd0\xd0\xa2", 2, 3, "a lead byte alone counts as one"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(utf8::code_points(row.text), row.code_points) << row.why;
    // The index is zero-based: 2 asks for the third code point, which in a word of two-byte
    // letters starts at byte 4.
    EXPECT_EQ(utf8::code_point_offset(row.text, 2), row.offset_of_third) << row.why;
  }
}

TEST(Utf8CodePoints, NextStepsOverTheContinuationBytes) {
  const std::string text = "Т\xe2\x82\xac" "a\xf0\x90\x80\x80";
  std::size_t at = 0;
  std::string starts;
  // The letters take 2, 3, 1 and 4 bytes, so they start at 0, 2, 5 and 6 and the last step lands
  // on 10, the size. The loop ends only because each step moves forward and the last one reaches
  // the size.
  for (; at < text.size(); at = utf8::next_code_point(text, at)) starts += std::to_string(at) + " ";
  EXPECT_EQ(starts, "0 2 5 6 ");
  EXPECT_EQ(at, text.size()) << "the last step ends at the end";
  // Continuation bytes run from 80 to BF; both ends are tried, then a lead byte above them and the
  // plain byte just below.
  EXPECT_TRUE(utf8::is_continuation('\x80'));
  EXPECT_TRUE(utf8::is_continuation('\xbf'));
  EXPECT_FALSE(utf8::is_continuation('\xc2'));
  EXPECT_FALSE(utf8::is_continuation('\x7f'));
}

}  // namespace
}  // namespace korvani
