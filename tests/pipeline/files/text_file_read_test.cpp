// Reading lines and fields: line ends, the end mark, and reads across buffer refills.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::FailingFileSystem;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// Writes given bytes to a file, opens it with a TextFile and reads it back in three ways that must
// agree: line by line, into one reused string, and by whole runs of CR LF lines. The tables feed
// short texts with awkward line ends and end marks through these ways, and later tests build texts
// measured against TextFile::buffer_size so that lines, spaces and line ends fall across refills.
// Reading a line and passing its end are separate steps, so read_line is paired with next_line
// throughout. The last test swaps in a file system that fails on a chosen call.
class ReadFile {
 public:
  // The TextFile member already exists when this body runs, but it opens nothing until open_read,
  // so the bytes can still be written first.
  explicit ReadFile(const std::string& bytes) {
    write_file("in.txt", bytes);
    file.open_read();
  }
  // Every line as read_line and next_line see them, until at_end.
  std::vector<std::string> lines() {
    std::vector<std::string> result;
    while (!file.at_end()) {
      result.push_back(file.read_line());
      file.next_line();
      // Turns an endless loop into a failed comparison: the expected lists are far shorter than a
      // million lines.
      if (result.size() > 1000000) break;  // a next_line that never moves on
    }
    return result;
  }
  // The same through one string that keeps its room from line to line.
  std::vector<std::string> lines_into_one_string() {
    std::vector<std::string> result;
    // Starts with text in it, so a read_line that appended, or left old bytes behind a shorter
    // line, would give a wrong first line.
    std::string line = "left over from before";
    while (!file.at_end()) {
      file.read_line(line);
      result.push_back(line);
      file.next_line();
      if (result.size() > 1000000) break;
    }
    return result;
  }
  // The same again, taking whole runs of lines that end in CR LF where take_crlf_lines gives
  // them, and the rest line by line.
  std::vector<std::string> lines_taking_crlf_runs() {
    std::vector<std::string> result;
    while (!file.at_end()) {
      // An empty run does not mean the end of the file, only that no whole CR LF line can be
      // handed out here, as with a lone LF. Reading one line the ordinary way then moves past the
      // spot, so the loop always gets on.
      std::string_view run = file.take_crlf_lines();
      if (run.empty()) {
        result.push_back(file.read_line());
        file.next_line();
      }
      // Cuts the run into lines. With "a\r\nb\r\n", end is 1, "a" is stored, and removing end + 2
      // = 3 bytes leaves "b\r\n". The step uses end only after the body has set it. After a line
      // read the ordinary way the run is still empty and the loop is skipped.
      for (std::size_t end; !run.empty(); run.remove_prefix(end + 2)) {
        end = run.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "a run ends in CR LF";
        // Leaving here is needed because npos + 2 wraps round to 1, so the loop would go on
        // cutting single bytes.
        if (end == std::string_view::npos) return result;
        result.emplace_back(run.substr(0, end));
      }
      if (result.size() > 1000000) break;
    }
    return result;
  }
  // Where the reading stands, as the line numbers tell it.
  std::pair<std::uint64_t, std::uint64_t> place() const { return {file.line_number(), file.stopping_line()}; }
  // Declared before the file, so it is made first and destroyed last: the TextFile has released
  // its handle by the time the directory goes away.
  TempDir dir;
  TextFile file{"in.txt"};
};

// The text is a std::string, not a char pointer, because one row contains a zero byte that would
// end a C string early.
struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.why; }

class ReadLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLines, SplitsAtEveryLineEnd) {
  const LinesCase& c = GetParam();
  ReadFile in(c.bytes);
  EXPECT_EQ(in.lines(), c.lines) << c.why;
}

TEST_P(ReadLines, SplitsTheSameIntoAReusedString) {
  const LinesCase& c = GetParam();
  ReadFile in(c.bytes);
  EXPECT_EQ(in.lines_into_one_string(), c.lines) << c.why;
}

// Reads the text twice and compares where both passes stop, since taking whole runs has to count
// the line ends inside them just as next_line does.
TEST_P(ReadLines, SplitsTheSameTakingRunsOfCrLfLinesAndEndsOnTheSameLine) {
  const LinesCase& c = GetParam();
  ReadFile in(c.bytes);
  in.lines();
  const auto line_by_line = in.place();
  // Reopening starts again at the first byte and the first line; without that the second pass
  // would find nothing and its line numbers could not match.
  in.file.open_read();
  EXPECT_EQ(in.lines_taking_crlf_runs(), c.lines) << c.why;
  EXPECT_EQ(in.place(), line_by_line) << c.why;
}

// CR LF counts as one line end, but LF CR as two: in "a\n\rb" the LF ends "a", the CR ends an
// empty line, and "b" follows. Literals are split after some hex escapes because an escape takes
// in every hex digit behind it: "\x1ab" would be one escape, not the end mark and a "b".
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ReadLines,
    ::testing::Values(
        LinesCase{"a\r\nb\r\n", {"a", "b"}, "CR LF"},
        LinesCase{"a\nb\n", {"a", "b"}, "lone LF reads as CR LF"},
        LinesCase{"a\rb\r", {"a", "b"}, "lone CR reads as CR LF"},
        LinesCase{"a\rb\nc\r\nd", {"a", "b", "c", "d"}, "mixed, no final line end"},
        LinesCase{"a\n\rb", {"a", "", "b"}, "LF CR is two line ends"},
        LinesCase{"a\r\r\nb", {"a", "", "b"}, "CR then CR LF is two line ends"},
        LinesCase{"a\r\rb", {"a", "", "b"}, "two lone CRs are two line ends"},
        LinesCase{"a\r\n\r\nb\r\n", {"a", "", "b"}, "an empty line in between"},
        LinesCase{"a\r\nb\r\n\rc\r\nd\n", {"a", "b", "", "c", "d"}, "a lone CR and a lone LF among CR LF lines"},
        LinesCase{"a\r\n  \r\n", {"a", "  "}, "a line of blanks after the last is a line too"},
        LinesCase{"last", {"last"}, "a last line without line end is read whole"},
        LinesCase{"", {}, "an empty file has no line"},
        LinesCase{"\r\n", {""}, "one empty line"},
        LinesCase{"a\x1a" "b\r\nc\r\n", {"a"}, "the end mark ends the text in mid-line"},
        LinesCase{"a\r\n\x1a\r\nb", {"a"}, "the end mark at the start of a line"},
        LinesCase{"\x1a", {}, "only the end mark"},
        LinesCase{"a\r\x1a\nb", {"a"}, "the end mark right after CR: the LF behind it is not read"},
        LinesCase{"a\tb \x01" "c\x7f\n", {"a\tb \x01" "c\x7f"}, "blanks and controls belong to the line"},
        LinesCase{std::string("a\0b\n", 4), {std::string("a\0b", 3)}, "byte 0 belongs to the line"},
        LinesCase{"\xd0\x9f\xff\xfe\r\n", {"\xd0\x9f\xff\xfe"}, "bytes above 127 are kept as they are"},
        // Long lines are looked through eight bytes at a time.
        LinesCase{"point\t1\x01x\x19y\x1b 100.5 200.25 3\r\nsecond line, longer than a word\n",
                  {"point\t1\x01x\x19y\x1b 100.5 200.25 3", "second line, longer than a word"},
                  "low bytes inside long lines belong to them"},
        LinesCase{"0123456789abcdef\x1a" "ghij\r\n", {"0123456789abcdef"}, "the end mark after two whole words"},
        LinesCase{"01234567\r89abcdefg\n", {"01234567", "89abcdefg"}, "line ends on a word's edge"},
        LinesCase{"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\r\n", {"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7"},
                  "a word of bytes above 127"}));

// read_line stops in front of the line end and does not pass it. A second call therefore finds
// nothing left on the line, and only next_line leads on to "second".
TEST(ReadLine, TwiceWithoutNextLineGivesTheLineThenNothing) {
  ReadFile in("first\r\nsecond\r\n");
  EXPECT_EQ(in.file.read_line(), "first");
  EXPECT_EQ(in.file.read_line(), "");
  in.file.next_line();
  EXPECT_EQ(in.file.read_line(), "second");
}

TEST(ReadLine, AtTheEndGivesAnEmptyTextWithoutFailing) {
  ReadFile in("x");
  EXPECT_EQ(in.file.read_line(), "x");
  EXPECT_TRUE(in.file.at_end());
  EXPECT_EQ(in.file.read_line(), "");
  EXPECT_NO_THROW(in.file.next_line());
  EXPECT_TRUE(in.file.at_end());
}

// The end mark works as the end of the file: next_line may be called there repeatedly without
// stepping over it, and the "b" behind it is never returned by a line or field read.
TEST(ReadLine, NextLineInFrontOfTheEndMarkDoesNothing) {
  ReadFile in("a\x1a" "b\r\n");
  EXPECT_EQ(in.file.read_line(), "a");
  in.file.next_line();
  in.file.next_line();
  EXPECT_TRUE(in.file.at_end());
  EXPECT_EQ(in.file.read_line(), "");
  EXPECT_EQ(in.file.read_field(5), "");
}

// With "a\r\n" the line end itself is still to be read after "a", so at_end is false until
// next_line. That is why loops ask at_end before each line and not after the text of it.
TEST(AtEnd, BecomesTrueOnlyOnceTheLastLineEndIsConsumed) {
  ReadFile in("a\r\n");
  EXPECT_FALSE(in.file.at_end());
  EXPECT_EQ(in.file.read_line(), "a");
  EXPECT_FALSE(in.file.at_end()) << "the line end is still unread";
  in.file.next_line();
  EXPECT_TRUE(in.file.at_end());
}

struct FieldCase {
  std::string bytes;
  int n;
  std::string field;
  std::string rest;  // read_line after the field
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.why; }

class ReadField : public ::testing::TestWithParam<FieldCase> {};

// read_field and read_line share one position, so the rest checked here shows exactly where the
// field stopped: "abcdefg" with n = 5 gives "abcde" and leaves "fg".
TEST_P(ReadField, TakesAtMostNBytesOfTheLine) {
  const FieldCase& c = GetParam();
  ReadFile in(c.bytes);
  EXPECT_EQ(in.file.read_field(c.n), c.field) << c.why;
  EXPECT_EQ(in.file.read_line(), c.rest) << c.why;
}

// The last row cuts a two-byte UTF-8 letter in half: six bytes with n = 5 leave the single byte
// "\x9b" for read_line.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadField,
    ::testing::Values(
        FieldCase{"ab\r\ncd", 5, "ab", "", "a short line: the line end stays unread"},
        FieldCase{"abcdefg\r\n", 5, "abcde", "fg", "a long line: the rest stays"},
        FieldCase{"abcde\r\n", 5, "abcde", "", "exactly n bytes"},
        FieldCase{"  1 x\r\n", 5, "  1 x", "", "blanks count as bytes"},
        FieldCase{"ab\x1a" "cdef", 5, "ab", "", "stops at the end mark"},
        FieldCase{"abc", 0, "", "abc", "n = 0 reads nothing"},
        FieldCase{"\xd0\x9f\xd0\x9e\xd0\x9b", 5, "\xd0\x9f\xd0\x9e\xd0", "\x9b", "counts bytes, not letters"}));

// A field never runs on into the next line. After "ab" further calls give empty text until
// next_line is called, and then the count of five starts afresh.
TEST(ReadField, OnAShortLineTheNextFieldIsOnTheNextLine) {
  ReadFile in("ab\r\ncdefgh\r\n");
  EXPECT_EQ(in.file.read_field(5), "ab");
  EXPECT_EQ(in.file.read_field(5), "") << "the line end stays unread";
  in.file.next_line();
  EXPECT_EQ(in.file.read_field(5), "cdefg");
}

// Lines that meet the end of the read buffer in every awkward way.
TEST(ReadAcrossRefills, LinesStraddlingTheBufferEndReadWhole) {
  const std::size_t size = TextFile::buffer_size;
  const std::string before_crlf(size - 1, 'a');  // CR is the buffer's last byte, LF the next one's first
  const std::string long_line(size * 2 + 5, 'b');  // longer than two buffers
  std::string bytes = before_crlf + "\r\n" + long_line + "\n";
  // A lone CR as the very last byte of a buffer, a letter (no LF) first in the next one.
  const std::string before_cr(size - bytes.size() % size - 1, 'c');
  bytes += before_cr + "\r" + "d\r\n";
  // Guards the arithmetic above: find gives the CR's offset, so one more is the offset of "d",
  // which must be the first byte of a buffer. Otherwise the test would pass without meeting the
  // case.
  ASSERT_EQ((bytes.find("\rd") + 1) % size, 0u) << "the lone CR must end a buffer";
  ReadFile in(bytes);
  const std::vector<std::string> expected = {before_crlf, long_line, before_cr, "d"};
  EXPECT_EQ(in.lines(), expected);
  ReadFile again(bytes);
  EXPECT_EQ(again.lines_into_one_string(), expected) << "a short line after a long one is not padded";
  ReadFile in_runs(bytes);
  EXPECT_EQ(in_runs.lines_taking_crlf_runs(), expected) << "a CR LF cut by the buffer's end";
}

// A string passed to read_line is emptied even when there is nothing to read, both in front of a
// line end and at the end of the file, so a caller never sees the line before it again.
TEST(ReadLine, IntoAStringAtTheEndEmptiesIt) {
  ReadFile in("x\r\n");
  std::string line = "old";
  in.file.read_line(line);
  EXPECT_EQ(line, "x");
  in.file.read_line(line);
  EXPECT_EQ(line, "") << "the line end stays unread";
  in.file.next_line();
  in.file.read_line(line);
  EXPECT_EQ(line, "") << "nothing is left";
}

TEST(ReadAcrossRefills, ManyNumberedLinesComeBackInOrder) {
  // Lines of varying length: the buffer boundaries fall wherever they put them, inside
  // names, numbers or line ends alike.
  const auto name_of = [](int i) { return std::string(1, 'P').append(std::to_string(i)); };
  std::string bytes;
  const int count = 30000;
  for (int i = 0; i < count; ++i) bytes.append(name_of(i)).append(" ").append(std::to_string(i)).append(".5\r\n");
  ASSERT_GT(bytes.size(), 4 * TextFile::buffer_size);
  ReadFile in(bytes);
  for (int i = 0; i < count; ++i) {
    ASSERT_FALSE(in.file.at_end()) << "line " << i;
    const std::string name = name_of(i);
    ASSERT_EQ(in.file.read_field(static_cast<int>(name.size())), name) << "line " << i;
    // Halves are exact in binary floating point, so the numbers can be compared for equality.
    ASSERT_EQ(in.file.read_number(), i + 0.5) << "line " << i;
    ASSERT_EQ(in.file.read_line(), "") << "line " << i;
    in.file.next_line();
  }
  EXPECT_TRUE(in.file.at_end());
}

TEST(ReadAcrossRefills, RunsOfSpacesBeforeANumberAreSkippedWhereverTheyEnd) {
  // A run longer than the buffer, a run that the buffer's end cuts, and spaces around line ends.
  const std::size_t size = TextFile::buffer_size;
  std::string bytes = "1" + std::string(size + 3, ' ') + "2\r\n";
  // The first line takes size + 7 bytes, so size - 9 spaces put the "3" on the last byte but one
  // of the second buffer. The run of spaces behind it starts on the last byte and goes on in the
  // next buffer.
  bytes += std::string(size - bytes.size() % size - 2, ' ') + "3   \r\n  \n \t 4";
  ReadFile in(bytes);
  EXPECT_EQ(in.file.read_number(), 1);
  EXPECT_EQ(in.file.read_number(), 2);
  EXPECT_EQ(in.file.line_number(), 1u) << "no line end passed yet";
  EXPECT_EQ(in.file.read_number(), 3);
  EXPECT_EQ(in.file.line_number(), 2u);
  EXPECT_EQ(in.file.read_number(), 4);
  EXPECT_EQ(in.file.line_number(), 4u) << "CR LF and LF are two line ends among the spaces";
  EXPECT_TRUE(in.file.at_end());
}

// The text ends exactly where the buffer does, so after the last line end at_end cannot answer
// from the bytes it holds; it has to find that a further read brings nothing.
TEST(ReadAcrossRefills, AFileOfExactlyOneBufferEndsCleanly) {
  ReadFile in(std::string(TextFile::buffer_size - 2, 'x') + "\r\n");
  EXPECT_EQ(in.file.read_line().size(), TextFile::buffer_size - 2);
  EXPECT_FALSE(in.file.at_end());
  in.file.next_line();
  EXPECT_TRUE(in.file.at_end());
  EXPECT_EQ(in.file.read_line(), "");
}

TEST(ReadFailure, AFailingReadSurfacesAtOnceWithItsCode) {
  TempDir dir;
  // Written before the override is in place, so preparing the file does not use up any of the
  // counted calls.
  write_file("in.txt", "12 34\r\n");
  FailingFileSystem failing(2, 6);  // call 1 opens, call 2 is the first read
  FileSystemOverride use(failing);
  TextFile file("in.txt");
  // Opening reads nothing ahead, so it succeeds as call 1 and the failure comes out of
  // read_number.
  file.open_read();
  testing::expect_file_error([&] { file.read_number(); }, code::invalid_handle, "Invalid file handle",
                             "the read failure must not be swallowed");
  // A failed read does not close the file: close_file still works and gives the handle back.
  file.close_file();
  EXPECT_EQ(failing.open_handles(), 0);
}

}  // namespace
}  // namespace korvani
