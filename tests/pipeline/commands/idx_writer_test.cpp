/*
 * Drives prepare_idx through run_command inside a temporary folder and compares the bytes of
 * "01.idx", the result view, the questions, messages and errors with exact texts. Expected files
 * are cut from the guide's sample: its fixed opening and closing blocks stay and a test's own
 * point lines go between them. Together the tests pin the order of the checks: a missing "00.txt"
 * ends the program first, then comes the overwrite question, then the test for an empty source
 * view, and only after these is "01.idx" written.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::read_file;
using testing::ScriptedHost;
using testing::TempDir;
using testing::write_file;

using Files = std::set<std::string>;

// Matched whole against the recorded questions, so a change of wording or punctuation in the
// command breaks the three tests that use it.
const std::string overwrite_question =
    "ВНИМАНИЕ!|В текущем каталоге уже есть файл 01.idx, перезаписать? прежние данные будут "
    "уничтожены.";

// The lines of the guide's IDX sample, and its fixed blocks around the point lines.
std::vector<std::string> sample_idx_lines() {
  std::vector<std::string> lines;
  const std::string text = testing::guide_text("sample_idx.txt");
  for (std::size_t start = 0; start < text.size();) {
    // Relies on each sample line, the last included, ending in CRLF. For "ab\r\ncd\r\n" the ends
    // are 2 and 6 and the starts 0, 4 and 8; 8 is the size, so the loop stops without adding an
    // empty last line.
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Keeps the sample's first 18 and last 7 lines and drops its own point lines, so the sample needs
// at least 25 lines. An added or removed fixed line in the guide means changing these counts, and
// the 18 in the malformed-entry test.
std::vector<std::string> idx_with(const std::vector<std::string>& point_lines) {
  const std::vector<std::string> sample = sample_idx_lines();
  std::vector<std::string> lines(sample.begin(), sample.begin() + 18);
  lines.insert(lines.end(), point_lines.begin(), point_lines.end());
  lines.insert(lines.end(), sample.end() - 7, sample.end());
  return lines;
}

// A point line: the ten characters between the quotes, East in 12, North in 12, elevation in 8.
std::string point_line(const char* id10, const char* east12, const char* north12, const char* elevation8) {
  // Callers pad the fields themselves and nothing here checks a width, which lets a row pass a
  // longer text where a number outgrows its field.
  return std::string("200000, \"") + id10 + "\",  " + east12 + ",  " + north12 + "," + elevation8 +
         ", \"\",  , FIX;";
}

// Stands in for the earlier steps by writing their outcome directly, so a test can feed lists that
// the real normalisation might never produce.
class Prepare : public ::testing::Test {
 protected:
  // A main window whose normalisation has left this "00.txt".
  void normalised(const std::vector<std::string>& list) {
    write_file("00.txt", crlf_lines(list));
    // The view gets the same text as the file because an empty source view ends the program before
    // any IDX is written.
    state.source_view.set_text(crlf_lines(list));
    state.source_kind.set("txt");
    state.enabled.point_list_loaded();
    state.enabled.normalised();
    state.result_view.append_line("");  // the result view's initial single empty line
  }

  // False means the command failed and its error is in host.errors; ProgramEnded is not caught
  // here and reaches the test, which expects it with EXPECT_THROW.
  bool press() {
    return run_command(host, [&] { prepare_idx(state, host); });
  }

  TempDir dir;
  ScriptedHost host;
  MainState state;
};

TEST_F(Prepare, SamplePointListGivesTheGuidesIdxText) {
  state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
  // Uses the same host as the press, so the checks for no messages and no questions below cover
  // normalising too.
  normalise_source(state, host);
  state.result_view.append_line("");

  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty error list after a success.
  ASSERT_TRUE(press()) << host.errors.front();

  EXPECT_EQ(read_file("01.idx"), testing::guide_text("sample_idx.txt"));
  // The empty line appended above must be gone: after a success the view holds the IDX alone.
  EXPECT_EQ(state.result_view.whole_text(), testing::guide_text("sample_idx.txt"));
  EXPECT_TRUE(state.enabled.save);
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(Prepare, ListWithOnlyItsHeaderGivesTheFixedBlocks) {
  normalised({"     0"});
  ASSERT_TRUE(press());
  EXPECT_EQ(read_file("01.idx"), crlf_lines(idx_with({})));
  EXPECT_EQ(state.result_view.whole_text(), crlf_lines(idx_with({})));
  EXPECT_TRUE(state.enabled.save);
}

struct PointCase {
  std::string entry;  // a point entry of "00.txt"
  std::string expected;
  const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointCase; failures then show the reason instead of raw bytes.
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.why; }

class PointLineTable : public Prepare, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointLineTable, GivesExactLine) {
  const PointCase& c = GetParam();
  normalised({"     1", c.entry});
  ASSERT_TRUE(press()) << c.why << ": " << host.errors.front();
  EXPECT_EQ(read_file("01.idx"), crlf_lines(idx_with({c.expected}))) << c.why;
}

// The entry gives North, then East, and the line swaps them. The numbers are split at spaces, not
// at columns, as "123456789.5 2 3" shows. 217.3125 is exact in binary, hence a true tie: half away
// from zero gives 217.313, half to even would give 217.312. Test names come from the row index
// because GoogleTest does not accept the spaces in the reasons.
INSTANTIATE_TEST_SUITE_P(
    Rows, PointLineTable,
    ::testing::Values(
        PointCase{"1          126894.560           336.230    0.000",
                  point_line("   1      ", "     336.230", "  126894.560", "   0.000"),
                  "a one-character name; East is Y and North is X"},
        PointCase{"               1.000             2.000    3.000",
                  point_line("          ", "       2.000", "       1.000", "   3.000"),
                  "a name field of five spaces"},
        PointCase{"a b            1.000             2.000    3.000",
                  point_line("   a b    ", "       2.000", "       1.000", "   3.000"),
                  "a space inside the name stays"},
        PointCase{"\tab\t           1.000             2.000    3.000",
                  point_line("   ab     ", "       2.000", "       1.000", "   3.000"),
                  "tabs at the ends of the name field are trimmed"},
        PointCase{"p              1.000             2.000 1000.000",
                  point_line("   p      ", "       2.000", "       1.000", "1000.000"),
                  "an elevation of 1000 fills its field"},
        PointCase{"p              1.000             2.000 -100.000",
                  point_line("   p      ", "       2.000", "       1.000", "-100.000"),
                  "an elevation of -100 fills its field"},
        PointCase{"p              1.000             2.000 10000.000",
                  point_line("   p      ", "       2.000", "       1.000", "10000.000"),
                  "an elevation of 10000 lengthens the line"},
        PointCase{"p          -5225.780          -4379.110   -1.500",
                  point_line("   p      ", "   -4379.110", "   -5225.780", "  -1.500"),
                  "negative coordinates keep their sign inside the field"},
        PointCase{"p           217.3125          1.0004999  0.12349",
                  point_line("   p      ", "       1.000", "     217.313", "   0.123"),
                  "more than three decimals are rounded half away from zero"},
        PointCase{"p          123456789.5 2 3",
                  point_line("   p      ", "       2.000", "123456789.500", "   3.000"),
                  "a North wider than its field is written whole"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// The parameter is the state of the save flag before the press; a failed press must leave either
// value as it was.
class MalformedThirdEntry : public Prepare, public ::testing::WithParamInterface<bool> {};

TEST_P(MalformedThirdEntry, ShowsWhatWasWrittenAndKeepsTheSaveButton) {
  // The decimal comma in "5225,780" makes the third entry unreadable. By then a and b are written,
  // while d and the closing block are never reached.
  normalised({"     4", "a              1.000             2.000    3.000",
              "b              4.000             5.000    6.000",
              "c              5225,780          8.000    9.000",
              "d              1.000             2.000    3.000"});
  state.result_view.set_text("earlier\r\n");
  // Set after normalised(), which changes the enabled flags itself.
  state.enabled.save = GetParam();

  EXPECT_FALSE(press());

  const std::vector<std::string> blocks = idx_with({});
  std::vector<std::string> partial(blocks.begin(), blocks.begin() + 18);
  partial.push_back(point_line("   a      ", "       2.000", "       1.000", "   3.000"));
  partial.push_back(point_line("   b      ", "       5.000", "       4.000", "   6.000"));
  EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid input"});
  EXPECT_EQ(read_file("01.idx"), crlf_lines(partial)) << "the partial file stays";
  // Unlike after a success, the earlier text stays in front of the lines written so far.
  EXPECT_EQ(state.result_view.whole_text(), "earlier\r\n" + crlf_lines(partial));
  EXPECT_EQ(state.enabled.save, GetParam());
}

INSTANTIATE_TEST_SUITE_P(SaveButton, MalformedThirdEntry, ::testing::Bool());

TEST_F(Prepare, ExistingIdxAnsweredNoEndsTheProgramAndKeepsIt) {
  // No answer is scripted, which this test counts as a no.
  normalised({"     0"});
  write_file("01.idx", "earlier idx");

  EXPECT_THROW(press(), testing::ProgramEnded);

  EXPECT_EQ(host.questions, std::vector<std::string>{overwrite_question});
  EXPECT_EQ(read_file("01.idx"), "earlier idx");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Prepare, ExistingIdxAnsweredYesIsReplaced) {
  normalised({"     0"});
  // Comparing the whole file also catches old bytes left behind the end of a shorter new text.
  write_file("01.idx", std::string(5000, 'x'));
  host.answers = {true};

  ASSERT_TRUE(press());

  EXPECT_EQ(host.questions, std::vector<std::string>{overwrite_question});
  EXPECT_EQ(read_file("01.idx"), crlf_lines(idx_with({})));
  EXPECT_TRUE(state.enabled.save);
}

TEST_F(Prepare, SecondPressAsksBeforeReplacing) {
  normalised({"     0"});
  ASSERT_TRUE(press());
  EXPECT_TRUE(host.questions.empty());
  host.answers = {true};
  ASSERT_TRUE(press());
  EXPECT_EQ(host.questions, std::vector<std::string>{overwrite_question});
  // One copy of the IDX, not two: the second press replaces the view's text instead of adding to
  // it.
  EXPECT_EQ(state.result_view.whole_text(), crlf_lines(idx_with({})));
}

TEST_F(Prepare, EmptySourceViewEndsTheProgramWithoutAMessage) {
  normalised({"     0"});
  // "00.txt" is still there, so it is the empty view alone that ends the program.
  state.source_view.clear();
  EXPECT_THROW(press(), testing::ProgramEnded);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(std::filesystem::exists("01.idx"));
}

TEST_F(Prepare, EmptySourceViewEndsTheProgramEvenAfterYes) {
  normalised({"     0"});
  state.source_view.clear();
  write_file("01.idx", "earlier idx");
  host.answers = {true};
  EXPECT_THROW(press(), testing::ProgramEnded);
  // The question comes before the view is tested, yet the yes does not cost the user the earlier
  // file.
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(read_file("01.idx"), "earlier idx");
}

TEST_F(Prepare, MissingListShowsTheMessageThenEndsTheProgram) {
  // Fills the view without creating "00.txt", so the missing file is the only reason left for
  // ending.
  state.source_view.append_line("something");
  write_file("01.idx", "earlier idx");

  EXPECT_THROW(press(), testing::ProgramEnded);

  EXPECT_EQ(host.messages, std::vector<std::string>{"В каталоге нет файла 00.txt"});
  EXPECT_TRUE(host.questions.empty()) << "the list is tested before the question";
  EXPECT_EQ(read_file("01.idx"), "earlier idx");
}

}  // namespace
}  // namespace korvani
