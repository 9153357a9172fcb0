#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "pipeline/commands/coordinate_list.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::read_file;

using Files = std::set<std::string>;

// The guide's sample coordinate list, numbered.
const std::vector<std::string> sample_converted = {
    "   10",
    "    1      126894.560           336.230    0.000",
    "    2      126835.440           491.620    0.000",
    "    3      126835.630           488.330    0.000",
    "    4      126843.120           353.190    0.000",
    "    5      126881.360           331.940    0.000",
    "    6      126876.880           412.820    0.000",
    "    7      126894.850           413.820    0.000",
    "    8      126899.330           332.940    0.000",
    "    9      126872.370           493.690    0.000",
    "   10      126890.350           494.700    0.000",
};

// And then normalised.
const std::vector<std::string> sample_normalised = {
    "     10",
    "1          126894.560           336.230    0.000",
    "2          126835.440           491.620    0.000",
    "3          126835.630           488.330    0.000",
    "4          126843.120           353.190    0.000",
    "5          126881.360           331.940    0.000",
    "6          126876.880           412.820    0.000",
    "7          126894.850           413.820    0.000",
    "8          126899.330           332.940    0.000",
    "9          126872.370           493.690    0.000",
    "10         126890.350           494.700    0.000",
};

class CoordinateList : public testing::NormaliseTest {};

TEST_F(CoordinateList, SampleIsNumberedThenNormalised) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));

  ASSERT_TRUE(convert_coordinate_list(state, host));

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_converted));
  EXPECT_EQ(read_file("00v.txt"),
            crlf_lines(std::vector<std::string>(sample_converted.begin() + 1, sample_converted.end())));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_converted));
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_EQ(testing::working_files_present(), (Files{"00v.txt", "00.txt"}));

  normalise_point_list(state, host);

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
}

TEST_F(CoordinateList, OnePressTakesTheSampleToTheNormalisedList) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));

  ASSERT_TRUE(press(state)) << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}));
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_TRUE(state.enabled.prepare);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CoordinateList, EmptyListGivesNoPoints) {
  MainState state = testing::loaded_coordinate_list("\r\n\r\n");
  ASSERT_TRUE(convert_coordinate_list(state, host));
  EXPECT_EQ(read_file("00.txt"), "    0\r\n");
  normalise_point_list(state, host);
  EXPECT_EQ(read_file("00.txt"), "     0\r\n");
  EXPECT_TRUE(state.enabled.prepare);
}

TEST_F(CoordinateList, SixDigitPointNumbersAreCutToFive) {
  std::string source = "\r\n\r\n";
  for (int i = 1; i <= 100000; ++i) source += "1 2\r\n";
  MainState state = testing::loaded_coordinate_list(source);

  ASSERT_TRUE(press(state)) << host.errors.front();

  const std::string list = read_file("00.txt");
  const std::string line = std::string(11, ' ') + "1.000" + std::string(13, ' ') + "2.000    0.000\r\n";
  EXPECT_TRUE(list.starts_with("     100000\r\n"));
  EXPECT_NE(list.find("\r\n99999" + line), std::string::npos);
  EXPECT_TRUE(list.ends_with("\r\n10000" + line)) << "point 100000 is named 10000";
  EXPECT_NE(list.find("\r\n10000" + line), list.rfind("\r\n10000" + line)) << "and so is point 10000";
}

TEST_F(CoordinateList, MissingCopyIsReportedAndALaterPressTriesAgain) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));
  const std::string loaded = state.source_view.whole_text();
  {
    testing::RefusingFileSystem refusing;
    refusing.hidden = {"00.akt"};
    FileSystemOverride use(refusing);

    EXPECT_TRUE(press(state)) << "the command ends, the program goes on";

    EXPECT_EQ(host.messages, std::vector<std::string>{"В каталоге нет файла 00.akt"});
    EXPECT_EQ(state.source_kind.value(), "akt");
    EXPECT_EQ(state.source_view.whole_text(), loaded);
    EXPECT_FALSE(state.enabled.prepare);
    EXPECT_FALSE(std::filesystem::exists("00.txt"));
  }
  ASSERT_TRUE(press(state));
  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_TRUE(state.enabled.prepare);
}

TEST_F(CoordinateList, RefusedEraseOfTheCopyKeepsTheConvertedList) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));
  testing::RefusingFileSystem refusing;
  refusing.undeletable = {"00.akt"};
  FileSystemOverride use(refusing);

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Access denied"});
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_converted));
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_FALSE(state.enabled.prepare);
  EXPECT_EQ(testing::working_files_present(), (Files{"00.akt", "00v.txt", "00.txt"}))
      << "the normalisation did not run";
}

// A numbered line of the converted list: number in 5, X in 12, Y in 12, Z 0.
std::string numbered(const char* number5, const char* x12, const char* y12) {
  return std::string(number5) + "    " + x12 + "      " + y12 + "    0.000";
}

struct ConversionCase {
  std::string source;
  std::vector<std::string> expected;  // "00.txt" after the conversion
  const char* why;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.why; }

class ConversionTable : public CoordinateList, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTable, GivesExactNumberedList) {
  const ConversionCase& c = GetParam();
  MainState state = testing::loaded_coordinate_list(c.source);

  ASSERT_TRUE(run_command(host, [&] { convert_coordinate_list(state, host); }))
      << c.why << ": " << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.expected)) << c.why;
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(c.expected)) << c.why;
  EXPECT_FALSE(std::filesystem::exists("00.akt")) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionTable,
    ::testing::Values(
        ConversionCase{"1 2\r\n3 4\r\n5 6\r\n",
                       {"    1", numbered("    1", "       5.000", "       6.000")},
                       "the first two lines are skipped whatever they hold"},
        ConversionCase{"\r\n\r\n1 2 99\r\n", {"    1", numbered("    1", "       1.000", "       2.000")},
                       "a third number is ignored, Z is 0"},
        ConversionCase{"\r\n\r\n1 2\r\n\r\n3 4\r\n",
                       {"    2", numbered("    1", "       1.000", "       2.000"),
                        numbered("    2", "       3.000", "       4.000")},
                       "an empty line between coordinate lines gets no number"},
        ConversionCase{"\r\n\r\n1\r\n2 3\r\n4 5\r\n",
                       {"    2", numbered("    1", "       1.000", "       2.000"),
                        numbered("    2", "       4.000", "       5.000")},
                       "a single number takes its Y from the next line, whose rest is skipped"},
        ConversionCase{"\r\n\r\n126894.56 -4379.11\r\n",
                       {"    1", numbered("    1", "  126894.560", "   -4379.110")},
                       "two decimals come out with three; the sign stays inside the field"},
        ConversionCase{"x\ny\n\t 1\t2", {"    1", numbered("    1", "       1.000", "       2.000")},
                       "blanks before X, tabs between, no line end after the last line"},
        ConversionCase{"\r\n\r\n123456789 1\r\n", {"    1", numbered("    1", "123456789.000", "       1.000")},
                       "a wide X moves the rest of the line right"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

struct FailingConversionCase {
  std::string source;
  const char* why;
};

void PrintTo(const FailingConversionCase& c, std::ostream* out) { *out << c.why; }

class ConversionFailure : public CoordinateList,
                          public ::testing::WithParamInterface<FailingConversionCase> {};

TEST_P(ConversionFailure, LeavesTheViewEmptyAndTheKindAkt) {
  const FailingConversionCase& c = GetParam();
  MainState state = testing::loaded_coordinate_list(c.source);

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid input"}) << c.why;
  EXPECT_EQ(state.source_view.whole_text(), "") << c.why;
  EXPECT_EQ(state.source_kind.value(), "akt") << c.why;
  EXPECT_FALSE(state.enabled.prepare) << c.why;
  EXPECT_EQ(testing::working_files_present(), (Files{"00.akt", "00v.txt"})) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionFailure,
    ::testing::Values(FailingConversionCase{"\r\n\r\n1 2\r\n3 4\r\n\r\n", "an empty line after the last line end"},
                      FailingConversionCase{"\r\n\r\n1 2\r\n3 4\r\n  ", "spaces after the last line end"},
                      FailingConversionCase{"\r\n\r\n1 2\r\n5225,78 4\r\n", "a decimal comma"},
                      FailingConversionCase{"\r\n\r\nA 1 2\r\n", "a word where X must stand"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
}  // namespace korvani
