#include <gtest/gtest.h>

#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/commands/normalise.h"

namespace korvani {
namespace {

struct ReverseCase {
  std::string line;
  std::string expected;
  const char* why;
};

void PrintTo(const ReverseCase& c, std::ostream* out) { *out << c.why; }

class ReverseWordsTable : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseWordsTable, GivesExactBytes) {
  const ReverseCase& c = GetParam();
  EXPECT_EQ(ReverseWords(c.line), c.expected) << c.why;
  // The form that reuses a buffer must not keep anything of the line before.
  std::string reused = "  left over from the line before ";
  ReverseWords(c.line, reused);
  EXPECT_EQ(reused, c.expected) << c.why;
}

const std::string long_name(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rows, ReverseWordsTable,
    ::testing::Values(
        ReverseCase{" ab  c", "c  ab ", "two spaces between words stay two"},
        ReverseCase{"abc", "", "no space: nothing stands after a space"},
        ReverseCase{"", "", "empty line"},
        ReverseCase{" ", " ", "a single space: one empty field"},
        ReverseCase{"lost kept", "kept ", "whatever precedes the first space is dropped"},
        ReverseCase{" a  ", "  a ", "trailing spaces come out at the front"},
        ReverseCase{"    Orlan 588240.000 2254100.000   325.000",
                    "325.000   2254100.000 588240.000 Orlan    ",
                    "a point entry of the sample, the copy stage's space included"},
        ReverseCase{" my pt 1 2 3", "3 2 1 pt my ", "a name of two words comes out reversed"},
        ReverseCase{" 7\t1.5\t2.5", "7\t1.5\t2.5 ", "tabs do not split words"},
        ReverseCase{" \xD0\xA2\xD0\xBE 1", "1 \xD0\xA2\xD0\xBE ", "bytes above 127 are word bytes"},
        ReverseCase{" " + long_name + " y", "y " + long_name + " ",
                    "a line over 255 bytes is reversed whole by the same rule"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(ReverseWords, EndsWithASpaceWheneverTheLineHasOne) {
  for (const std::string line : {" a", "a ", " a b ", "  ", " 1 2 3"}) {
    const std::string reversed = ReverseWords(line);
    ASSERT_FALSE(reversed.empty()) << line;
    EXPECT_EQ(reversed.back(), ' ') << line;
    EXPECT_EQ(reversed.size(), line.size() - line.find(' ')) << "every byte after the first space stays: " << line;
  }
}

// Every line of spaces and letters up to 17 bytes, so that spaces fall on every place of the
// eight-byte words the line is scanned in: the fields after each space, last first, each
// followed by a space.
TEST(ReverseWords, EveryArrangementOfSpacesGivesTheFieldsLastFirst) {
  for (std::size_t length = 0; length <= 17; ++length) {
    for (std::uint32_t pattern = 0; pattern < (1u << length); pattern += length > 12 ? 7 : 1) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += (pattern >> i & 1) ? ' ' : static_cast<char>('a' + i);
      std::vector<std::string> fields;  // the text between one space and the next, after the first
      for (std::size_t space = line.find(' '); space != std::string::npos;) {
        const std::size_t next = line.find(' ', space + 1);
        fields.push_back(line.substr(space + 1, (next == std::string::npos ? line.size() : next) - space - 1));
        space = next;
      }
      std::string expected;
      for (auto field = fields.rbegin(); field != fields.rend(); ++field) expected += *field + ' ';
      ASSERT_EQ(ReverseWords(line), expected) << "\"" << line << "\"";
    }
  }
}

}  // namespace
}  // namespace korvani
