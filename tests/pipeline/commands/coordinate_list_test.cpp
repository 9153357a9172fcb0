/*
 * Drives the press of «Упорядочить» and its conversion stage on coordinate lists, which hold bare
 * X and Y pairs, and compares the working files, the source view, the source kind and the host's
 * boxes with exact expected values. The path checked is a list loaded with kind "akt", numbered
 * into "00v.txt" and "00.txt", shown in the view with kind "txt", then normalised like a point
 * list. Some tests run the two stages one by one, others with a single press. The three
 * parameterised suites cover what the conversion accepts, which lines it warns about and where it
 * stops with an error. The helper that loads the list uses a host of its own, so the fixture's
 * host holds only what the tested command reported.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "pipeline/checks/finding_texts.h"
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

// Inside korvani, "testing::" finds korvani::testing, so this base is the project's fixture;
// GoogleTest's own names need the leading "::" as in ::testing::Values. The base gives every test
// a fresh temporary folder and host, so working files and recorded boxes do not carry over between
// tests.
class CoordinateList : public testing::NormaliseTest {};

TEST_F(CoordinateList, SampleIsNumberedThenNormalised) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));

  // The conversion is called directly here so that its files can be seen before the normalisation
  // replaces "00.txt" and uses up "00v.txt".
  ASSERT_TRUE(convert_coordinate_list(state, host));

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_converted));
  // "00v.txt" holds the numbered lines without the count line, hence begin() + 1; "00.txt" holds
  // the same lines with the count in front.
  EXPECT_EQ(read_file("00v.txt"),
            crlf_lines(std::vector<std::string>(sample_converted.begin() + 1, sample_converted.end())));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_converted));
  // The kind has gone from "akt" to "txt": from here on the list is treated as a point list, and
  // another press would not number it again.
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_EQ(testing::working_files_present(), (Files{"00v.txt", "00.txt"}));

  // Runs on the state the conversion left. The name moves to the first column and the count gets
  // five spaces in front, so "   10" becomes "     10", while the coordinates stay in their
  // columns.
  normalise_point_list(state, host);

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
}

TEST_F(CoordinateList, OnePressTakesTheSampleToTheNormalisedList) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));

  // The text after << is evaluated only when the assertion fails, and a press that returns false
  // has put its error in host.errors, so front() has an element to give.
  ASSERT_TRUE(press(state)) << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
  // The set is compared whole: "00.akt" and "00v.txt" must be gone, and "00.bak", which the
  // conversion alone does not make, shows that the normalisation ran too.
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}));
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_TRUE(state.enabled.prepare);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CoordinateList, EmptyListGivesNoPoints) {
  // Just the two lines that are skipped, with nothing after them. This is a valid list of zero
  // points, unlike a blank line after coordinates, which is an error.
  MainState state = testing::loaded_coordinate_list("\r\n\r\n");
  ASSERT_TRUE(convert_coordinate_list(state, host));
  // The count is set in five columns by the conversion ("    0"); the normalisation writes five
  // spaces and then the count, so the next check expects one space more.
  EXPECT_EQ(read_file("00.txt"), "    0\r\n");
  normalise_point_list(state, host);
  EXPECT_EQ(read_file("00.txt"), "     0\r\n");
  // Refused: nothing to upload.
  EXPECT_FALSE(state.enabled.prepare);
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind with position 0 can match only at the very start, so this is a prefix test and leaves
  // the rest of the message free to change.
  EXPECT_EQ(host.messages[0].rfind("В списке нет ни одной точки", 0), 0u) << host.messages[0];
}

TEST_F(CoordinateList, SixDigitPointNumbersAreCutToFive) {
  std::string source = "\r\n\r\n";
  // 100000 is the first number with six digits, one more than the five columns of the number
  // field.
  for (int i = 1; i <= 100000; ++i) source += "1 2\r\n";
  MainState state = testing::loaded_coordinate_list(source);

  ASSERT_TRUE(press(state)) << host.errors.front();

  const std::string list = read_file("00.txt");
  // What follows the five characters of the name: 4 spaces and "1.000" padded to 12 give 11
  // spaces, then 6 spaces and "2.000" padded to 12 give 13.
  const std::string line = std::string(11, ' ') + "1.000" + std::string(13, ' ') + "2.000    0.000\r\n";
  EXPECT_TRUE(list.starts_with("     100000\r\n"));
  EXPECT_NE(list.find("\r\n99999" + line), std::string::npos);
  EXPECT_TRUE(list.ends_with("\r\n10000" + line)) << "point 100000 is named 10000";
  // The first and the last match differ only if the text occurs at least twice. The leading line
  // end ties the match to the start of a line, so a longer number cannot supply it.
  EXPECT_NE(list.find("\r\n10000" + line), list.rfind("\r\n10000" + line)) << "and so is point 10000";
}

TEST_F(CoordinateList, MissingCopyIsReportedAndALaterPressTriesAgain) {
  MainState state = testing::loaded_coordinate_list(testing::guide_text("sample_coordinates.txt"));
  const std::string loaded = state.source_view.whole_text();
  {
    // The press does save the view as "00.akt"; only the existence test made through this file
    // system denies it. The inner block ends the override, so the later press sees the real
    // folder.
    testing::RefusingFileSystem refusing;
    refusing.hidden = {"00.akt"};
    FileSystemOverride use(refusing);

    // The absent copy is told in a message box and not thrown as an error, so run_command counts
    // the command as completed.
    EXPECT_TRUE(press(state)) << "the command ends, the program goes on";

    EXPECT_EQ(host.messages, std::vector<std::string>{"В каталоге нет файла 00.akt"});
    EXPECT_EQ(state.source_kind.value(), "akt");
    EXPECT_EQ(state.source_view.whole_text(), loaded);
    EXPECT_FALSE(state.enabled.prepare);
    // std::filesystem looks at the disk itself, past the override, so this really shows that no
    // converted list was written.
    EXPECT_FALSE(std::filesystem::exists("00.txt"));
  }
  // Works without loading again because the kind is still "akt" and the view still holds the
  // source list.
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

  // By the time the erase is refused, the converted list is in the view and the kind is "txt", as
  // the checks below show. The error then ends the press before the normalisation, so there is no
  // "00.bak" and preparing stays disabled.
  EXPECT_EQ(host.errors, std::vector<std::string>{"Access denied"});
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_converted));
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_FALSE(state.enabled.prepare);
  EXPECT_EQ(testing::working_files_present(), (Files{"00.akt", "00v.txt", "00.txt"}))
      << "the normalisation did not run";
}

// A numbered line of the converted list: number in 5, X in 12, Y in 12, Z 0.
std::string numbered(const char* number5, const char* x12, const char* y12) {
  // Nothing is padded here: callers pass fields already filled to 5, 12 and 12 characters, so X
  // ends at column 21 and Y at column 39. The std::string comes first because two plain literals
  // cannot be added.
  return std::string(number5) + "    " + x12 + "      " + y12 + "    0.000";
}

struct ConversionCase {
  std::string source;
  std::vector<std::string> expected;  // "00.txt" after the conversion
  const char* why;
};

// GoogleTest finds this by argument lookup and prints the reason in place of the raw bytes of the
// struct.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.why; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one CoordinateList already has.
class ConversionTable : public CoordinateList, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTable, GivesExactNumberedList) {
  const ConversionCase& c = GetParam();
  MainState state = testing::loaded_coordinate_list(c.source);

  // Called through run_command so that a thrown file error becomes a readable failure text instead
  // of escaping the test.
  ASSERT_TRUE(run_command(host, [&] { convert_coordinate_list(state, host); }))
      << c.why << ": " << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.expected)) << c.why;
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(c.expected)) << c.why;
  EXPECT_FALSE(std::filesystem::exists("00.akt")) << c.why;
}

// Numbers are taken in pairs and not strictly by line: in "1", "2 3", "4 5" the first point is 1
// and 2, the 3 is dropped, and the next point is 4 and 5. The 12-character fields are minimum
// widths: "123456789.000" has 13 characters, so Y and Z move one column right. Suites are named by
// row index because test names cannot hold the spaces in "why".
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

// A coordinate list that is not quite the ideal shape keeps the reading it always had (the same
// "00.txt"), and every line that reading changed or left out is a warning with its line.
struct CoordinateFindingCase {
  std::string source;
  std::vector<std::string> warnings;  // "LINE: text", as the command line and the plan show them
  const char* why;
};

void PrintTo(const CoordinateFindingCase& c, std::ostream* out) { *out << c.why; }

class CoordinateFindings : public CoordinateList, public ::testing::WithParamInterface<CoordinateFindingCase> {};

TEST_P(CoordinateFindings, EveryLineTheReadingChangedIsAWarningWithItsLine) {
  const CoordinateFindingCase& c = GetParam();
  MainState state = testing::loaded_coordinate_list(c.source);

  // The warnings never stop the press: each of these lists must still be converted and normalised
  // to the end.
  ASSERT_TRUE(press(state)) << c.why << ": " << host.errors.front();

  std::vector<std::string> warnings;
  for (const WarningLine& warning : warning_lines(state.points, state.findings)) {
    warnings.push_back(std::to_string(warning.line) + ": " + warning.text);
  }
  // Whole vectors are compared, so an extra warning, a lost one or a different order fails as well
  // as a wrong text.
  EXPECT_EQ(warnings, c.warnings) << c.why;
}

const char* const skipped_advice =
    "похожа на координаты: первые две строки списка координат не читаются, точки нумеруются "
    "с третьей строки; если это точка, добавьте в начало списка две пустые строки";
// Shared by a numbered line and an X Y Z line, since both are read the same way: the first two
// numbers become X and Y. "1 126894.56 336.23" gives X = 1.000 and Y = 126894.560, and the real Y
// is left over.
const char* const heights_advice =
    "если первое число — номер точки, удалите номера; высоты список координат не переносит: для высот "
    "загрузите список точек (имя X Y H)";

INSTANTIATE_TEST_SUITE_P(
    Rows, CoordinateFindings,
    ::testing::Values(
        CoordinateFindingCase{"\r\n\r\n126894.56 336.23\r\n126835.44 491.62\r\n", {}, "the ideal shape: nothing to say"},
        CoordinateFindingCase{"Объект 5\r\nX Y\r\n\t126894.56\t336.23 \r\n\r\n126835.44 491.62", {},
                              "words in the skipped lines, tabs, a blank line between and no final line end"},
        CoordinateFindingCase{"126894.56 336.23\r\n126835.44 491.62\r\n126835.63 488.33\r\n",
                              {std::string("1: пропущенная строка «126894.56 336.23» ") + skipped_advice,
                               std::string("2: пропущенная строка «126835.44 491.62» ") + skipped_advice},
                              "no skipped lines: the first two points are lost and the rest renumbered"},
        CoordinateFindingCase{"\r\n126894.56 336.23\r\n126835.44 491.62\r\n",
                              {std::string("2: пропущенная строка «126894.56 336.23» ") + skipped_advice},
                              "one skipped line: the first point is lost"},
        CoordinateFindingCase{"\r\n\r\n1 126894.56 336.23\r\n2 126835.44 491.62\r\n",
                              {std::string("3: в строке больше двух чисел: взяты X = 1.000 и Y = 126894.560, «336.23» "
                                           "не учтено; ") + heights_advice,
                               std::string("4: в строке больше двух чисел: взяты X = 2.000 и Y = 126835.440, «491.62» "
                                           "не учтено; ") + heights_advice},
                              "a numbered list: North becomes the number"},
        CoordinateFindingCase{"\r\n\r\n126894.56 336.23 12.5\r\n",
                              {std::string("3: в строке больше двух чисел: взяты X = 126894.560 и Y = 336.230, «12.5» "
                                           "не учтено; ") + heights_advice},
                              "X Y Z: the height is not carried"},
        CoordinateFindingCase{"\r\n\r\n126894.56 336.23 угол дома\r\n",
                              {"3: после X и Y в строке стоит «угол дома», это не учтено; в строке списка координат "
                               "только X и Y"},
                              "words after Y are left out"},
        CoordinateFindingCase{"\r\n\r\n126 894.56 336.23\r\n126894.56 336 230.00\r\n",
                              {"3: похоже, в строке «126 894.56 336.23» тысячи отделены пробелом: прочитано X = 126.000, "
                               "Y = 894.560, остальное не учтено; уберите пробелы внутри чисел",
                               "4: похоже, в строке «126894.56 336 230.00» тысячи отделены пробелом: прочитано "
                               "X = 126894.560, Y = 336.000, остальное не учтено; уберите пробелы внутри чисел"},
                              "thousands apart in X, then in Y"},
        CoordinateFindingCase{"\r\n\r\n126894.56 336.23\r\n126835.44\r\n",
                              {"4: в последней строке одно число: Y прочитан как 0; допишите Y"},
                              "a last line without its Y"},
        CoordinateFindingCase{"\r\n\r\n126894.56\r\n336.23 7\r\n126835.44 491.62\r\n",
                              {"3: в строке одно число: Y = 336.230 взят из строки 4, остальное в той строке не учтено; "
                               "допишите Y"},
                              "a line without its Y takes the next line's first number"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// The findings leave the numbered list as it always was: the IDX of such a list does not change.
TEST_F(CoordinateList, FindingsChangeNoByteOfTheNumberedList) {
  MainState state = testing::loaded_coordinate_list("126 894.56 336.23 4\r\n\r\n1 2 3\r\n5\r\n");

  ASSERT_TRUE(convert_coordinate_list(state, host));

  EXPECT_EQ(read_file("00.txt"), crlf_lines({"    2", numbered("    1", "       1.000", "       2.000"),
                                             numbered("    2", "       5.000", "       0.000")}));
}

struct FailingConversionCase {
  std::string source;
  // Counted like the lines of the warnings, from 1 with the skipped lines included.
  std::uint32_t line;  // where the reading stopped
  std::string hint;    // what is wrong there
  const char* why;
};

void PrintTo(const FailingConversionCase& c, std::ostream* out) { *out << c.why; }

class ConversionFailure : public CoordinateList,
                          public ::testing::WithParamInterface<FailingConversionCase> {};

// The view shows the list again, not nothing: the line can be seen, and a second press reads
// the same list again instead of converting an empty view into a list of no points.
TEST_P(ConversionFailure, ShowsTheListAgainKeepsTheKindAktAndSaysWhatIsWrong) {
  const FailingConversionCase& c = GetParam();
  MainState state = testing::loaded_coordinate_list(c.source);
  const std::string loaded = state.source_view.whole_text();

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid input"}) << c.why;
  // The text must equal what the load showed, byte for byte; the second press below depends on it.
  EXPECT_EQ(state.source_view.whole_text(), loaded) << c.why;
  EXPECT_EQ(state.failed_line, c.line) << c.why;
  EXPECT_EQ(state.failure_hint, c.hint) << c.why;
  EXPECT_EQ(state.source_kind.value(), "akt") << c.why;
  EXPECT_FALSE(state.enabled.prepare) << c.why;
  EXPECT_TRUE(state.enabled.plan) << c.why << ": the plan says where the list stopped";
  // "00v.txt" is there and "00.txt" is not: the reading stopped while lines were still being
  // numbered, before the list with its count was written.
  EXPECT_EQ(testing::working_files_present(), (Files{"00.akt", "00v.txt"})) << c.why;

  EXPECT_FALSE(press(state)) << c.why << ": the same list the second time";
  // The host keeps the errors of both presses, so two entries mean that the second press failed
  // with one error of its own.
  EXPECT_EQ(host.errors.size(), 2u) << c.why;
  EXPECT_EQ(state.failed_line, c.line) << c.why;
}

const char* const blanks_at_the_end =
    "после последней строки с координатами стоит пустая строка или пробелы; удалите их: список кончается "
    "строкой с координатами";

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionFailure,
    ::testing::Values(FailingConversionCase{"\r\n\r\n1 2\r\n3 4\r\n\r\n", 5, blanks_at_the_end,
                                            "an empty line after the last line end"},
                      FailingConversionCase{"\r\n\r\n1 2\r\n3 4\r\n  ", 5, blanks_at_the_end,
                                            "spaces after the last line end"},
                      FailingConversionCase{"\r\n\r\n1 2\r\n3 4\r\n\r\n\r\n \r\n", 7, blanks_at_the_end,
                                            "several blank lines at the end"},
                      FailingConversionCase{"\r\n\r\n1 2\r\n5225,78 4\r\n", 4,
                                            "в «5225,78» десятичная запятая; в списке координат дробную часть "
                                            "отделяют точкой: замените запятые точками",
                                            "a decimal comma"},
                      FailingConversionCase{"\r\n\r\nA 1 2\r\n", 3,
                                            "«A» — не число; в строке списка координат стоят только числа X и Y",
                                            "a word where X must stand"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
}  // namespace korvani
