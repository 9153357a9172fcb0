/*
 * Runs the normalise command on small point lists and compares the exact bytes it leaves behind. A
 * list passes through three working files: "00.bak" holds the list as loaded, "00v.txt" its
 * entries with the words reversed, and "00.txt" the normalised result, which the source view then
 * shows. The parameterised suites feed tables of sources through the same press, once with a
 * normal view and once with a view that keeps no appended lines. File system overrides stop the
 * command partway, which shows the order of its steps. Preparing may be enabled only after a run
 * that ends well and finds at least one point.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::read_file;

using Files = std::set<std::string>;

// The guide's sample point list, normalised.
const std::vector<std::string> sample_normalised = {
    "     7",
    "Orlan      588240.000       2254100.000    325.000",
    "BazaQ      593500.000       2325500.000    215.700",
    "pp111      593718.950       2324953.470    225.123",
    "pp222      593951.780       2325309.070    205.321",
    "pp333      593816.320       2325635.030    200.555",
    "pp444      593420.500       2325596.930    255.000",
    "pp555      593350.650       2325201.120    235.222",
};

// Gives these tests their own suite name and serves as the base of both parameterised fixtures
// below, so they share the host and the press helper.
class Normalise : public testing::NormaliseTest {};

TEST_F(Normalise, SamplePointListGivesItsNormalisedList) {
  // Files of an earlier run are replaced without a question.
  testing::write_file("00.bak", "stale\r\n");
  // A stale intermediate file must be overwritten and then erased; the exact file set checked
  // below would show it if it stayed.
  testing::write_file("00v.txt", "stale\r\n");
  MainState state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));

  // The streamed text is evaluated only when the assertion fails, so front() is not called on the
  // empty error list of a good run.
  ASSERT_TRUE(press(state)) << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
  // Names are still whole here. The cut to five bytes shows only in "00.txt", where BazaQMT0
  // becomes BazaQ and pp1111 becomes pp111.
  EXPECT_EQ(read_file("00.bak"), crlf_lines({"      7",
                                             "    Orlan 588240.000 2254100.000   325.000",
                                             " BazaQMT0 593500.000 2325500.000   215.700",
                                             "   pp1111 593718.950 2324953.470   225.123",
                                             "   pp2222 593951.780 2325309.070   205.321",
                                             "   pp3333 593816.320 2325635.030   200.555",
                                             "   pp4444 593420.500 2325596.930   255.000",
                                             "   pp5555 593350.650 2325201.120   235.222"}));
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}));
  EXPECT_TRUE(state.enabled.prepare);
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(Normalise, ReversedLinesOfTheSampleStandInTheIntermediateFile) {
  // "00v.txt" is erased at the end; a refused erase keeps it for inspection.
  MainState state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
  testing::RefusingFileSystem refusing;
  refusing.undeletable = {"00v.txt"};
  // Put in place after the list is loaded, so the load does not go through the refusing file
  // system.
  FileSystemOverride use(refusing);

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Access denied"});
  // Each entry is mirrored word by word with its spacing: the three spaces before 325.000 now
  // follow it, and the four that led Orlan now end the line. With Z, Y and X in front, the numbers
  // are read first and the rest of the line is the name, whatever its number of words.
  EXPECT_EQ(read_file("00v.txt"), crlf_lines({"           7",
                                              "325.000   2254100.000 588240.000 Orlan    ",
                                              "215.700   2325500.000 593500.000 BazaQMT0 ",
                                              "225.123   2324953.470 593718.950 pp1111   ",
                                              "205.321   2325309.070 593951.780 pp2222   ",
                                              "200.555   2325635.030 593816.320 pp3333   ",
                                              "255.000   2325596.930 593420.500 pp4444   ",
                                              "235.222   2325201.120 593350.650 pp5555   "}));
  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  // "00.txt" is complete at this point, yet preparing stays off, because a failed erase counts as
  // a failed run.
  EXPECT_FALSE(state.enabled.prepare);
}

TEST_F(Normalise, SecondPressGivesTheSameList) {
  // After the first press the view holds the normalised list, so the second press works on the
  // command's own output. Names already cut to five bytes and numbers already at three decimals
  // must come through unchanged.
  MainState state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
  ASSERT_TRUE(press(state));
  ASSERT_TRUE(press(state));
  EXPECT_EQ(read_file("00.txt"), crlf_lines(sample_normalised));
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(sample_normalised));
}

TEST_F(Normalise, MissingListAfterTheSaveEndsTheProgram) {
  MainState state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
  testing::RefusingFileSystem refusing;
  // The file is written as usual but reported as absent, which reaches the check that follows the
  // save.
  refusing.hidden = {"00.txt"};
  FileSystemOverride use(refusing);

  // The scripted host throws where the real program would end, so the test can look at what was
  // done up to then.
  EXPECT_THROW(press(state), testing::ProgramEnded);

  EXPECT_EQ(host.messages, std::vector<std::string>{"В каталоге нет файла 00.txt"});
  EXPECT_EQ(host.ended, 1);
  EXPECT_FALSE(std::filesystem::exists("00.bak")) << "nothing after the message runs";
}

TEST_F(Normalise, WithNoSourceLoadedDoesNothing) {
  MainState state;
  state.source_view.append_line("1 2 3");
  // The view has text, but no load has set a source kind. The press counts as a good run and
  // writes nothing.
  ASSERT_TRUE(press(state));
  EXPECT_TRUE(testing::working_files_present().empty());
  EXPECT_FALSE(state.enabled.prepare);
  EXPECT_EQ(state.source_view.whole_text(), "1 2 3\r\n");
}

// A normalised point line, written column by column: name, X in 12, Y in 12, Z.
std::string entry(const char* name5, const char* x12, const char* y12, const char* z) {
  // Nothing is padded here: the caller passes a name of five bytes and X and Y already twelve
  // wide. For Orlan, four spaces and "  588240.000" give the six spaces seen before X in the
  // sample list.
  return std::string(name5) + "    " + x12 + "      " + y12 + "    " + z;
}

// One source and the list it must give. The first expected line is the count, so the number of
// points is expected.size() - 1.
struct ListCase {
  std::string source;
  std::vector<std::string> expected;
  const char* why;
  std::vector<std::string> view = {};  // the source view afterwards, when it differs from "00.txt"
};

// GoogleTest finds this overload by argument-dependent lookup and prints the reason in place of
// the raw fields.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.why; }

// The base already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NormaliseTable : public Normalise, public ::testing::WithParamInterface<ListCase> {};

TEST_P(NormaliseTable, GivesExactList) {
  const ListCase& c = GetParam();
  MainState state = testing::loaded_point_list(c.source);

  ASSERT_TRUE(press(state)) << c.why << ": " << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.expected)) << c.why;
  // An empty view field means the view equals the file. They differ when a cut splits a letter:
  // the file keeps the stray lead byte, the view shows a question mark.
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(c.view.empty() ? c.expected : c.view)) << c.why;
  // A list of no points is written as always, then refused: nothing is enabled.
  const bool has_points = c.expected.size() > 1;
  EXPECT_EQ(state.enabled.prepare, has_points) << c.why;
  EXPECT_EQ(host.messages.size(), has_points ? 0u : 1u) << c.why;
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"})) << c.why;
}

// A run without a window keeps none of the lines «Упорядочить» shows as it works: the list
// written, the entries kept and what may follow are the same.
TEST_P(NormaliseTable, WithoutAWindowGivesTheSameList) {
  const ListCase& c = GetParam();
  MainState state = testing::loaded_point_list(c.source);
  // Must follow the load, since the loaded text is what the press works on; only lines appended
  // later are dropped.
  state.source_view.stop_keeping_appended_lines();

  ASSERT_TRUE(press(state)) << c.why << ": " << host.errors.front();

  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.expected)) << c.why;
  EXPECT_EQ(state.points.size(), c.expected.size() - 1) << c.why;
  EXPECT_FALSE(state.source_view.empty()) << c.why << ": «Подготовить» finds the list shown";
  EXPECT_EQ(state.enabled.prepare, c.expected.size() > 1) << c.why;
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"})) << c.why;
}

const std::string a_line = entry("a    ", "       1.000", "       2.000", "3.000");
const std::string b_line = entry("b    ", "       4.000", "       5.000", "6.000");

// Each row runs through both tests above. Only spaces split words when an entry is reversed: "my
// pt 1 2 3" becomes "3 2 1 pt my", so the name is "pt my". The tabbed "7 1.5 2.5 3.5" is one word
// and stays as it is, so it is read as Z 7, Y 1.5, X 2.5 and name 3.5. The long row has 5 + 243 +
// 6 = 254 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, NormaliseTable,
    ::testing::Values(
        ListCase{"", {"     0"}, "an empty source view gives a list of no points"},
        ListCase{"     7\r\n", {"     0"}, "only the header line"},
        ListCase{"2\r\n\r\na 1 2 3\r\n\r\n\r\nb 4 5 6\r\n\r\n\r\n",
                 {"     2", a_line, b_line},
                 "blank lines after the header, between entries and at the end leave no trace"},
        ListCase{"9\r\na 1 2 3\r\nb 4 5 6\r\n", {"     2", a_line, b_line},
                 "the header is never read: the count is the entries found"},
        ListCase{"a 1 2 3\r\nb 4 5 6\r\n", {"     1", b_line},
                 "a first line that is a point entry is taken as the header and lost"},
        ListCase{"2\na 1 2 3\rb 4 5 6", {"     2", a_line, b_line},
                 "LF and CR line ends, no line end after the last entry"},
        ListCase{"1\r\nmy pt 1 2 3\r\n", {"     1", entry("pt my", "       1.000", "       2.000", "3.000")},
                 "more than four words: the name words come out reversed"},
        ListCase{"1\r\n1 2 3\r\n", {"     1", entry("     ", "       1.000", "       2.000", "3.000")},
                 "three numbers and no name: a name field of five spaces"},
        ListCase{"1\r\n7\t1.5\t2.5\t3.5\r\n",
                 {"     1", entry("3.5  ", "       2.500", "       1.500", "7.000")},
                 "words split by tabs are read in source order when the first is a number"},
        ListCase{"1\r\nBazaQMT0 1 2 3\r\nab 4 5 6\r\n",
                 {"     2", entry("BazaQ", "       1.000", "       2.000", "3.000"),
                  entry("ab   ", "       4.000", "       5.000", "6.000")},
                 "names cut to five bytes or filled on the right"},
        ListCase{"1\r\n\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0 1 2 3\r\n",
                 {"     1", entry("\xD0\xA2\xD0\xBE\xD1", "       1.000", "       2.000", "3.000")},
                 "a Cyrillic name is cut after its fifth byte, inside a letter; the view shows the cut "
                 "letter as ?",
                 {"     1", entry("\xD0\xA2\xD0\xBE?", "       1.000", "       2.000", "3.000")}},
        ListCase{"1\r\nw 123456789.5 -12345678.9 10000\r\n",
                 {"     1", entry("w    ", "123456789.500", "-12345678.900", "10000.000")},
                 "values wider than their columns are written whole and move the line right"},
        ListCase{"1\r\nr 217.3125 -5225.78 -0\r\n",
                 {"     1", entry("r    ", "     217.313", "   -5225.780", "-0.000")},
                 "three decimals, half away from zero; negative zero keeps its sign"},
        ListCase{"1\r\nfirst" + std::string(243, ' ') + " 1 2 3\r\n",
                 {"     1", entry("first", "       1.000", "       2.000", "3.000")},
                 "an entry of 254 bytes is reversed whole"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// A source that stops the run partway, with the one error reported and the lines written before
// it.
struct FailingListCase {
  std::string source;
  std::string error;
  std::vector<std::string> partial;  // "00.txt" and the source view afterwards
  const char* why;
};

void PrintTo(const FailingListCase& c, std::ostream* out) { *out << c.why; }

class NormaliseFailure : public Normalise, public ::testing::WithParamInterface<FailingListCase> {};

TEST_P(NormaliseFailure, ShowsThePartialListAndEnablesNothing) {
  const FailingListCase& c = GetParam();
  MainState state = testing::loaded_point_list(c.source);

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{c.error}) << c.why;
  // The count line is written before the entries are converted and covers all those found, so a
  // partial list may announce three points and hold one.
  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.partial)) << c.why;
  EXPECT_EQ(state.source_view.whole_text(), crlf_lines(c.partial)) << c.why;
  EXPECT_FALSE(state.enabled.prepare) << c.why;
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}))
      << c.why << ": the intermediate file is erased even after the failure";
}

TEST_P(NormaliseFailure, WithoutAWindowStopsTheSameWay) {
  const FailingListCase& c = GetParam();
  MainState state = testing::loaded_point_list(c.source);
  // No check of the view's text follows in this test, because the view no longer keeps the lines
  // appended to it.
  state.source_view.stop_keeping_appended_lines();

  EXPECT_FALSE(press(state));

  EXPECT_EQ(host.errors, std::vector<std::string>{c.error}) << c.why;
  EXPECT_EQ(read_file("00.txt"), crlf_lines(c.partial)) << c.why;
  EXPECT_FALSE(state.enabled.prepare) << c.why;
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"})) << c.why;
}

// In the first row the entry with the comma stops the run, so the valid entry c after it is not
// written. In the third, "b 1 2" reverses to "2 1 b" and the name stands where the third number is
// expected; as it is the first entry, only the count line remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, NormaliseFailure,
    ::testing::Values(
        FailingListCase{"3\r\na 1 2 3\r\nb 5225,78 2 3\r\nc 4 5 6\r\n", "Invalid input",
                        {"     3", a_line}, "a decimal comma"},
        FailingListCase{"3\r\na 1 2 3\r\nb\t1\t2\t3\r\n", "Invalid input", {"     2", a_line},
                        "words split by tabs and a name that is no number"},
        FailingListCase{"2\r\nb 1 2\r\na 1 2 3\r\n", "Invalid input", {"     2"},
                        "an entry with two numbers after its name"},
        FailingListCase{"1\r\na 1e999 2 3\r\n", "Floating point overflow", {"     1"},
                        "a number beyond the floating-point range"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
}  // namespace korvani
