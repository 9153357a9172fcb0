// The text of a pane: appending lines, loading a file (line ends, UTF-8) and saving it byte
// for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/pane_text.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::expect_file_error;
using korvani::testing::read_file;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// The line end before the new line depends on how the held text ends: "a" is completed to "a\r\n"
// first, while an empty text gets nothing in front. The new line then gets its own CR LF, even
// when it is empty.
TEST(PaneTextAppend, EachLineEndsWithCrLf) {
  const struct {
    const char* before;
    const char* line;
    const char* after;
    const char* why;
  } rows[] = {
      {"", "a", "a\r\n", "the first line of an empty pane"},
      {"a\r\n", "b", "a\r\nb\r\n", "after a complete line"},
      {"a", "b", "a\r\nb\r\n", "a text without a final line end gets one first"},
      {"a\r\nb", "c", "a\r\nb\r\nc\r\n", "the same after several lines"},
      {"", "", "\r\n", "an empty line"},
      {"a\r\n", "", "a\r\n\r\n", "an empty line after a line"},
  };
  for (const auto& row : rows) {
    PaneText pane;
    pane.set_text(row.before);
    pane.append_line(row.line);
    EXPECT_EQ(pane.whole_text(), row.after) << row.why;
  }
}

TEST(PaneTextAppend, ClearEmptiesTheText) {
  PaneText pane;
  pane.append_line("a");
  pane.append_line("b");
  pane.clear();
  EXPECT_EQ(pane.whole_text(), "");
  pane.append_line("c");
  EXPECT_EQ(pane.whole_text(), "c\r\n");
}

// Once appended lines are no longer kept, the text and the emptiness part ways: whole_text stays
// "" after an append, yet empty() is false. The mode touches appended lines only; a text from
// set_text or load_from_file is held as usual.
TEST(PaneTextAppend, APaneThatKeepsNoAppendedLinesKnowsOnlyThatItHasSome) {
  testing::TempDir dir;
  PaneText pane;
  pane.set_text("kept\r\n");
  pane.stop_keeping_appended_lines();
  pane.clear();
  EXPECT_TRUE(pane.empty());
  pane.append_line("dropped");
  EXPECT_EQ(pane.whole_text(), "");
  EXPECT_FALSE(pane.empty()) << "a line was appended";
  // Saving must fail loudly here, since the file would lack the dropped line.
  EXPECT_THROW(pane.save_to_file("out.txt"), std::logic_error) << "its text is not what was shown";
  pane.clear();
  EXPECT_TRUE(pane.empty());

  testing::write_file("in.txt", "a\nb");
  pane.load_from_file("in.txt");
  EXPECT_EQ(pane.whole_text(), "a\r\nb") << "a loaded file is kept";
  pane.save_to_file("out.txt");
  EXPECT_EQ(testing::read_file("out.txt"), "a\r\nb");
  pane.set_text("set\r\n");
  EXPECT_EQ(pane.whole_text(), "set\r\n") << "a text set is kept";
}

struct LoadCase {
  // Strings rather than char pointers, because one row holds a byte 0, which would end a C string
  // early.
  std::string file;
  std::string text;
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.why; }

class PaneTextLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PaneTextLoad, LineEndsBecomeCrLfAndBadBytesQuestionMarks) {
  const LoadCase& c = GetParam();
  TempDir dir;
  write_file("in.txt", c.file);
  PaneText pane;
  // Text is in the pane beforehand to show that a load replaces it and does not append; the empty
  // file tests this most sharply, as the pane must end up empty.
  pane.set_text("earlier text\r\n");
  pane.load_from_file("in.txt");
  EXPECT_EQ(pane.whole_text(), c.text) << c.why;
  EXPECT_EQ(pane_text_from_bytes(c.file), c.text) << c.why;
}

// Some literals are split, as in "a\xff" "b", because a hex escape takes in every hex digit after
// it: unsplit, the b would belong to the escape. Only CR followed by LF is one line end; in
// "a\n\rb" the LF and the CR each count, which gives an empty line between a and b.
INSTANTIATE_TEST_SUITE_P(
    Files, PaneTextLoad,
    ::testing::Values(
        LoadCase{"", "", "an empty file empties the pane"},
        LoadCase{"a\r\nb\r\n", "a\r\nb\r\n", "CR LF stays"},
        LoadCase{"a\nb\n", "a\r\nb\r\n", "LF only"},
        LoadCase{"a\rb\r", "a\r\nb\r\n", "CR only"},
        LoadCase{"a\rb\nc\r\nd\n", "a\r\nb\r\nc\r\nd\r\n", "mixed line ends"},
        LoadCase{"a\n\rb", "a\r\n\r\nb", "LF CR is two line ends"},
        LoadCase{"a\r\nb", "a\r\nb", "no final line end: none is added"},
        LoadCase{"\n\n", "\r\n\r\n", "empty lines"},
        LoadCase{"a\xff" "b\r\n", "a?b\r\n", "a byte that is never UTF-8"},
        LoadCase{"\x80", "?", "a lone continuation byte"},
        LoadCase{"\xd0" "A", "?A", "a sequence cut short by an ASCII letter"},
        LoadCase{"x\xd0", "x?", "a sequence cut short by the end"},
        LoadCase{"1\xc2\xa0" "2", "1\xc2\xa0" "2", "a valid two-byte letter is kept"},
        LoadCase{"P1 \xcf\xf0\xe8\xe2\xe5\xf2\r\n", "P1 ??????\r\n", "a Windows-1251 word: every byte invalid"},
        LoadCase{"\xd0\xa2\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0 1\n",
                 "\xd0\xa2\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0 1\r\n", "Cyrillic in UTF-8 is kept"},
        LoadCase{"\xe2\x82\xac\xf0\x9f\x93\x90", "\xe2\x82\xac\xf0\x9f\x93\x90", "three- and four-byte letters"},
        LoadCase{"\xc0\xaf", "??", "an overlong form is no letter"},
        LoadCase{std::string("a\0b", 3), std::string("a\0b", 3), "byte 0 is kept"}));

TEST(PaneTextLoad, ABigFileLoadsWhole) {
  TempDir dir;
  std::string file;
  std::string text;
  // The numbers grow in length, so the two-byte letter falls at shifting offsets and the end of a
  // read block can split it; both halves must still come out as one letter. The limit is on the
  // file, with its single LF; the expected text is longer by one byte a line.
  for (int i = 0; file.size() < 200000; ++i) {
    file += "\xd0\x9f" + std::to_string(i) + "\n";
    text += "\xd0\x9f" + std::to_string(i) + "\r\n";
  }
  write_file("big.txt", file);
  PaneText pane;
  pane.load_from_file("big.txt");
  EXPECT_EQ(pane.whole_text(), text);
}

// A file system whose size hint is wrong by a chosen amount.
class HintingFileSystem : public korvani::testing::ForwardingFileSystem {
 public:
  explicit HintingFileSystem(std::uint64_t hint) : hint_(hint) {}
  std::uint64_t size_hint(Handle) override { return hint_; }

 private:
  std::uint64_t hint_;
};

TEST(PaneTextLoad, TheSizeHintNeverDecidesWhereTheTextEnds) {
  TempDir dir;
  std::string file;
  for (int i = 0; file.size() < 150000; ++i) file += std::to_string(i) + " 1.5 2.5 3.5\n";
  write_file("list.txt", file);
  const std::string text = pane_text_from_bytes(file);
  // Each row: a hint and why the text must still come whole.
  const struct {
    std::uint64_t hint;
    const char* why;
  } rows[] = {
      {0, "no hint, as for a pipe"},
      {1, "far too small: the text grows past it"},
      {file.size(), "the real size"},
      {file.size() * 3, "too large: the room is not text"},
  };
  for (const auto& row : rows) {
    HintingFileSystem hinting(row.hint);
    // Declared after hinting, so it is destroyed first and the override is gone before the object
    // it was given.
    FileSystemOverride use(hinting);
    PaneText pane;
    pane.load_from_file("list.txt");
    EXPECT_EQ(pane.whole_text(), text) << row.why;
  }
  PaneText real;
  real.load_from_file("list.txt");
  EXPECT_EQ(real.whole_text(), text) << "the platform's own hint";
}

TEST(PlatformFileSystem, HintsTheSizeOfADiskFile) {
  TempDir dir;
  const struct {
    std::size_t size;
    const char* why;
  } rows[] = {
      {0, "an empty file: nothing to make room for"},
      {70000, "bigger than one read block"},
  };
  for (const auto& row : rows) {
    write_file("sized.txt", std::string(row.size, 'x'));
    FileSystem& fs = platform_file_system();
    Handle handle = 0;
    ASSERT_EQ(fs.open_read("sized.txt", handle), 0) << row.why;
    EXPECT_EQ(fs.size_hint(handle), row.size) << row.why;
    EXPECT_EQ(fs.close(handle), 0) << row.why;
  }
}

// Ill-formed UTF-8 by the rule of maximal subparts: a lead byte and the bytes that validly
// continue it, up to the first byte that cannot, are one "?"; a byte that can neither start nor
// continue a sequence is one "?" of its own. Loads and appended lines follow the same rule.
struct Utf8Case {
  std::string bytes;
  // Equal to bytes when, and only when, the bytes are valid UTF-8; the test uses this to check
  // is_valid_utf8 against the same rows.
  std::string shown;
  const char* why;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.why; }

// Traced on "\xe2\x82" "A": E2 opens a three-byte letter, 82 continues it, A cannot, so E2 82
// become one ? and A is read afresh. In "\xe0\x80\x80" the first 80 is outside A0 to BF, so E0 is
// one ? by itself and each 80, now without a lead, is another: three in all.
const Utf8Case utf8_cases[] = {
    {"\xe2\x82" "A", "?A", "a three-byte lead and one continuation, then a letter: one ? for both"},
    {"\xf0\x9f", "?", "a four-byte sequence cut by the end of the data"},
    {"\xf0\x9f\x92", "?", "three bytes of four, then the end"},
    {"\xf0\x9f\x92" "A", "?A", "three bytes of four, then a letter"},
    {"\xc2" "A", "?A", "a two-byte lead alone"},
    {"\xc0\xaf", "??", "C0 starts nothing (overlong): each byte alone"},
    {"\xc1\xbf", "??", "C1 starts nothing either"},
    {"\xe0\x80\x80", "???", "an overlong three-byte form: E0 needs A0 to BF next"},
    {"\xf0\x80\x80\x80", "????", "an overlong four-byte form: F0 needs 90 to BF next"},
    {"\xed\xa0\x80", "???", "a surrogate: ED needs 80 to 9F next"},
    {"\xf4\x90\x80\x80", "????", "beyond U+10FFFF: F4 needs 80 to 8F next"},
    {"\xf5\x80\x80\x80", "????", "F5 starts nothing"},
    {"\xff\xfe", "??", "bytes that are never UTF-8"},
    {"\x80\xbf", "??", "lone continuation bytes, one ? each"},
    {"\xe2\xe2\x82\xac", "?\xe2\x82\xac", "a lead cut by the lead of a whole letter, which is kept"},
    {"\xe2\x82\xe2\x82\xac", "?\xe2\x82\xac", "a cut prefix of two bytes before a whole letter"},
    {"\xd0\xd0\xa2", "?\xd0\xa2", "a Cyrillic lead doubled"},
    {"\xd0\xa2\xd0\xbe\xd1", "\xd0\xa2\xd0\xbe?", "a Cyrillic word cut inside its third letter"},
    {"P1 \xcf\xf0\xe8\xe2\xe5\xf2", "P1 ??????", "a Windows-1251 word: each lead is cut by the next byte"},
    {"\xc2\x80\xdf\xbf", "\xc2\x80\xdf\xbf", "the lowest and highest two-byte letters are kept"},
    {"\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf", "\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
     "three-byte letters at the edges of the ranges are kept"},
    {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", "U+10000 and U+10FFFF are kept"},
    {std::string("a\0b", 3), std::string("a\0b", 3), "byte 0 is kept"},
};

class PaneTextUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(PaneTextUtf8, EachIllFormedSequenceIsOneQuestionMark) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(pane_text_from_bytes(c.bytes), c.shown) << c.why;
  EXPECT_EQ(testing::is_valid_utf8(c.bytes), c.bytes == c.shown) << c.why << ": only valid bytes are kept whole";

  TempDir dir;
  // Here a cut sequence is followed by CR instead of the end of the data: after F0 9F the CR must
  // end the sequence and still count as part of the line end.
  write_file("in.txt", "x" + c.bytes + "\r\n");
  PaneText loaded;
  loaded.load_from_file("in.txt");
  EXPECT_EQ(loaded.whole_text(), "x" + c.shown + "\r\n") << c.why << " (loaded)";

  PaneText appended;
  appended.append_line(c.bytes);
  // The second append shows that a sequence cut by the end of one line leaves nothing behind for
  // the next: each line gets its own ?.
  appended.append_line(c.bytes);
  EXPECT_EQ(appended.whole_text(), c.shown + "\r\n" + c.shown + "\r\n") << c.why << " (appended)";
}

INSTANTIATE_TEST_SUITE_P(Sequences, PaneTextUtf8, ::testing::ValuesIn(utf8_cases));

// The message has the same form in each case and the code tells the causes apart: no such file in
// an existing folder, a folder on the way that does not exist, and a folder where a file is
// expected.
TEST(PaneTextLoad, AFileThatCannotBeOpenedIsNamedInTheMessage) {
  TempDir dir;
  std::filesystem::create_directory("folder");
  PaneText pane;
  expect_file_error([&] { pane.load_from_file("LeicaIdx.txt"); }, code::file_not_found,
                    "Unable to open file \"LeicaIdx.txt\"");
  expect_file_error([&] { pane.load_from_file("missing/a.txt"); }, code::invalid_filename,
                    "Unable to open file \"missing/a.txt\"");
  expect_file_error([&] { pane.load_from_file("folder"); }, code::access_denied, "Unable to open file \"folder\"");
}

TEST(PaneTextSave, WritesTheBytesOfTheTextAndNothingElse) {
  const struct {
    std::string text;
    const char* why;
  } rows[] = {
      {"", "an empty text gives an empty file"},
      {"a\r\nb\r\n", "lines with their CR LF"},
      {"a\r\nb", "no line end is added"},
      {"\xd0\xa2\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0\r\n", "UTF-8 as held"},
  };
  for (const auto& row : rows) {
    TempDir dir;
    // The old content is longer than each new text, so a save that did not cut the file would
    // leave its tail behind.
    write_file("out.txt", "an older and longer content\r\n");
    PaneText pane;
    pane.set_text(row.text);
    pane.save_to_file("out.txt");
    EXPECT_EQ(read_file("out.txt"), row.text) << row.why;
  }
}

TEST(PaneTextSave, ALoadedFileIsWrittenBackAsItCame) {
  const struct {
    std::string file;
    std::string saved;
    const char* why;
  } rows[] = {
      {"    3\r\nP1 121557.40 2254100.00 217.33\r\n\r\n", "    3\r\nP1 121557.40 2254100.00 217.33\r\n\r\n",
       "ASCII with CR LF: byte for byte"},
      {"a\r\nb", "a\r\nb", "no final line end stays without"},
      {"\xd0\x9f\xd1\x83\xd0\xbd\xd0\xba\xd1\x82\r\n", "\xd0\x9f\xd1\x83\xd0\xbd\xd0\xba\xd1\x82\r\n",
       "Cyrillic UTF-8: byte for byte"},
      {"a\nb\rc", "a\r\nb\r\nc", "other line ends are saved as CR LF"},
      {"\xcf\xf0\r\n", "??\r\n", "invalid bytes are saved as question marks"},
  };
  for (const auto& row : rows) {
    TempDir dir;
    write_file("in.txt", row.file);
    PaneText pane;
    pane.load_from_file("in.txt");
    pane.save_to_file("out.txt");
    EXPECT_EQ(read_file("out.txt"), row.saved) << row.why;
  }
}

TEST(PaneTextSave, AppendedLinesAreSavedEachWithCrLf) {
  TempDir dir;
  PaneText pane;
  pane.append_line("first");
  pane.append_line("");
  pane.append_line("last");
  pane.save_to_file("out.txt");
  EXPECT_EQ(read_file("out.txt"), "first\r\n\r\nlast\r\n");
}

TEST(PaneTextSave, AFileThatCannotBeCreatedIsNamedInTheMessage) {
  TempDir dir;
  std::filesystem::create_directory("folder");
  PaneText pane;
  pane.append_line("x");
  expect_file_error([&] { pane.save_to_file("missing/out.txt"); }, code::invalid_filename,
                    "Unable to create file \"missing/out.txt\"");
  // The tail shared by the access_denied messages. It says in Russian that the folder cannot be
  // written to, being read-only, or the file is held by another program, or a folder has its
  // place, and asks for another folder or for that program to be closed.
  const std::string refused =
      "нельзя записать — она только для чтения, файл занят другой программой или на его месте папка. Выберите "
      "папку, в которую можно писать, или закройте программу, которая держит файл";
  // u8string gives UTF-8 on each platform; its characters are char8_t, so they are copied into a
  // plain std::string before they can be joined to the message.
  const std::u8string current = std::filesystem::current_path().u8string();
  const std::string here(current.begin(), current.end());
  expect_file_error([&] { pane.save_to_file("folder"); }, code::access_denied,
                    "Unable to create file \"folder\": в папку «" + here + "» " + refused);
  EXPECT_FALSE(std::filesystem::exists("missing"));

  // A folder that is read-only, or a file another program holds, is refused alike: the message
  // names the folder, the current one for a working file.
  struct Row {
    const char* why;
    std::string name;
    // The folder as the message shows it: the current one for a bare name, and "/" itself for a
    // file at the top, where cutting the name at its last slash would leave nothing.
    std::string folder;
  };
  const Row rows[] = {
      {"a working file in the current folder", "00.txt", here},
      {"an output beside its list", "lists/a.akt.idx", "lists"},
      {"at the top of the tree", "/a.akt.idx", "/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The folder lists is not created in this test; the refusal comes from this object, with no
    // need for a read-only folder on the disk.
    korvani::testing::FailingFileSystem refusing(1, code::access_denied);
    FileSystemOverride use(refusing);
    expect_file_error([&] { pane.save_to_file(row.name); }, code::access_denied,
                      "Unable to create file \"" + row.name + "\": в папку «" + row.folder + "» " + refused);
  }
}

TEST(PaneTextSave, AFullDiskIsReported) {
  // On Linux this device can be opened but refuses writes for lack of space, so the error comes
  // only after a successful open.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  PaneText pane;
  pane.append_line("x");
  expect_file_error([&] { pane.save_to_file("/dev/full"); }, code::disk_full, "Disk Full",
                    "the refused write must not be swallowed");
}

}  // namespace
}  // namespace korvani
