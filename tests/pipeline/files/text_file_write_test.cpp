// Writing: the bytes each write operation puts into the file, big files, and a full disk.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::FailingFileSystem;
using korvani::testing::read_file;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// One row of the table. The write step is a callable that gets a file already open for writing, so
// one test body serves every operation. The expected bytes are a std::string because a row may
// hold a NUL: that row passes its length, as a plain literal would stop at the first zero byte.
struct WriteCase {
  const char* why;
  std::function<void(TextFile&)> write;
  std::string bytes;
};

// A failing row is named by its reason.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.why; }

class WriteBytes : public ::testing::TestWithParam<WriteCase> {};

// The file is closed before it is read, since a short write stays in the buffer until the close.
// The count is asked for after the close, so closing must leave it as it was.
TEST_P(WriteBytes, FileHoldsExactlyTheseBytes) {
  const WriteCase& c = GetParam();
  TempDir dir;
  TextFile file("out.txt");
  file.open_write();
  c.write(file);
  file.close_file();
  EXPECT_EQ(read_file("out.txt"), c.bytes) << c.why;
  EXPECT_EQ(file.bytes_written(), c.bytes.size()) << c.why << ": the count matches the file";
}

// A width is a minimum and never a limit: the padding is the width less the length of the text, or
// nothing when that is not positive. For example -5225.78 with 3 decimals is "-5225.780", 9
// characters, so a field of 12 puts three spaces in front, while 12345 in a field of 3 comes out
// whole.
INSTANTIATE_TEST_SUITE_P(
    Operations, WriteBytes,
    ::testing::Values(
        WriteCase{"nothing written: an empty file", [](TextFile&) {}, ""},
        WriteCase{"text shorter than the field: spaces first",
                  [](TextFile& f) { f.write_text("abc", 5); }, "  abc"},
        WriteCase{"text longer than the field is never cut",
                  [](TextFile& f) { f.write_text("abc", 2); }, "abc"},
        WriteCase{"text as long as the field", [](TextFile& f) { f.write_text("abc", 3); }, "abc"},
        WriteCase{"width 0: the text alone", [](TextFile& f) { f.write_text("abc", 0); }, "abc"},
        WriteCase{"an empty text fills the field", [](TextFile& f) { f.write_text("", 3); }, "   "},
        WriteCase{"any byte is written as it is",
                  [](TextFile& f) { f.write_text(std::string("\0\x1a\xff\r", 4), 6); },
                  std::string("  \0\x1a\xff\r", 6)},
        WriteCase{"negative integer in a field", [](TextFile& f) { f.write_int(-42, 6); }, "   -42"},
        WriteCase{"integer without width, no plus", [](TextFile& f) { f.write_int(7); }, "7"},
        WriteCase{"zero", [](TextFile& f) { f.write_int(0, 3); }, "  0"},
        WriteCase{"integer wider than its field", [](TextFile& f) { f.write_int(12345, 3); }, "12345"},
        WriteCase{"smallest 32-bit integer",
                  [](TextFile& f) { f.write_int(std::numeric_limits<std::int32_t>::min(), 0); },
                  "-2147483648"},
        WriteCase{"one character", [](TextFile& f) { f.write_char('x'); }, "x"},
        WriteCase{"a character in a field of 3", [](TextFile& f) { f.write_char('x', 3); }, "  x"},
        WriteCase{"the end mark is written when a text holds it", [](TextFile& f) { f.write_char('\x1a'); },
                  "\x1a"},
        WriteCase{"fixed-point in its field", [](TextFile& f) { f.write_fixed(-5225.78, 12, 3); },
                  "   -5225.780"},
        WriteCase{"fixed-point wider than its field", [](TextFile& f) { f.write_fixed(-0.0, 3, 3); },
                  "-0.000"},
        WriteCase{"a field wider than any everyday one", [](TextFile& f) { f.write_text("ab", 40); },
                  std::string(38, ' ') + "ab"},
        WriteCase{"fixed-point in a wide field", [](TextFile& f) { f.write_fixed(1.5, 30, 1); },
                  std::string(27, ' ') + "1.5"},
        WriteCase{"fixed-point with more decimals than everyday ones",
                  [](TextFile& f) { f.write_fixed(0.0001234, 0, 7); }, "0.0001234"},
        WriteCase{"a line end is CR LF", [](TextFile& f) { f.end_line(); }, "\r\n"},
        WriteCase{"a record as the pipeline writes one",
                  [](TextFile& f) {
                    // No separator is written between the fields; the gaps are only their padding.
                    // Widths 5, 12, 12 and 8 make 37 characters: three spaces before P1, two
                    // before 121557.400, one before 2254100.000 and one before 217.325. A value
                    // that filled its field would touch the one before it.
                    f.write_text("P1", 5);
                    f.write_fixed(121557.4, 12, 3);
                    f.write_fixed(2254100.0, 12, 3);
                    f.write_fixed(217.325, 8, 3);
                    f.end_line();
                    f.write_int(2);
                    f.end_line();
                  },
                  "   P1  121557.400 2254100.000 217.325\r\n2\r\n"}));

TEST(WriteFile, OpenWriteEmptiesAnExistingFileAtOnce) {
  TempDir dir;
  write_file("out.txt", "old content\r\n");
  TextFile file("out.txt");
  file.open_write();
  // The size is taken while the file is still open and nothing has been written, so it is the open
  // that empties the file, not the first write or the close.
  EXPECT_EQ(std::filesystem::file_size("out.txt"), 0u);
  file.close_file();
  EXPECT_EQ(read_file("out.txt"), "");
}

TEST(WriteFile, AFileBiggerThanTheBufferHoldsEveryByteOnce) {
  TempDir dir;
  std::string expected;
  TextFile file("big.txt");
  file.open_write();
  // Each turn adds 14 bytes: a field of 7, five for " line" and two for the line end. The loop
  // runs until more than three buffers' worth has gone through, so bytes lost or repeated at a
  // handover would show in the comparison.
  for (int i = 0; expected.size() < 3 * TextFile::buffer_size + 123; ++i) {
    file.write_int(i, 7);
    file.write_text(" line");
    file.end_line();
    const std::string number = std::to_string(i);
    // The expected text is built without the class under test. The subtraction is unsigned, so it
    // holds only while the number has at most seven digits.
    expected += std::string(7 - number.size(), ' ') + number + " line\r\n";
  }
  file.write_text(std::string(TextFile::buffer_size + 10, 'z'));  // one write bigger than the buffer
  expected += std::string(TextFile::buffer_size + 10, 'z');
  file.close_file();
  EXPECT_EQ(read_file("big.txt"), expected);
  EXPECT_EQ(file.bytes_written(), expected.size()) << "bytes handed over and still buffered alike";
}

TEST(WriteFile, TheCountOfBytesWrittenStartsAgainAtEachOpen) {
  TempDir dir;
  TextFile file("out.txt");
  EXPECT_EQ(file.bytes_written(), 0u) << "never opened";
  file.open_write();
  file.write_text("abc", 5);
  file.close_file();
  // The second open must set the count back to zero: 'x' and CR LF make 3, where a running total
  // would give 5 + 3 = 8.
  file.open_write();
  file.write_char('x');
  file.end_line();
  // Asked before the close, so bytes that are still in the buffer must be counted too.
  EXPECT_EQ(file.bytes_written(), 3u) << "only what this open wrote";
  file.close_file();
  file.open_read();
  EXPECT_EQ(file.bytes_written(), 3u) << "reading the file back leaves the count";
  file.close_file();
}

TEST(WriteFile, WhatIsWrittenCanBeReadBack) {
  TempDir dir;
  TextFile file("round.txt");
  file.open_write();
  file.write_fixed(-0.0004, 12, 3);
  file.write_fixed(217.3125, 8, 3);
  file.end_line();
  file.close_file();
  file.open_read();
  // Both numbers come from one line, in the order they were written, with the padding in front of
  // each passed over.
  const double first = file.read_number();
  // Negative zero compares equal to zero, so only the sign bit tells whether the minus of "-0.000"
  // was kept.
  EXPECT_TRUE(first == 0 && std::signbit(first)) << "-0.000 reads back as negative zero";
  // 217.3125 is exact in binary and lies half-way between two texts of three decimals. The write
  // rounds it up to 217.313, and reading must then give the very double of that literal.
  EXPECT_EQ(file.read_number(), 217.313);
  file.close_file();
}

void expect_disk_full(const std::function<void()>& call, const char* why) {
  testing::expect_file_error(call, code::disk_full, "Disk Full", why);
}

TEST(DiskFull, ReportedWhenCloseHandsOverTheBuffer) {
  // On Linux /dev/full opens normally and refuses each write with "no space left", which gives a
  // full disk without filling one.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  TextFile file("/dev/full");
  file.open_write();
  file.write_text("a few bytes");  // still in the buffer: nothing to fail yet
  file.end_line();
  expect_disk_full([&] { file.close_file(); }, "close_file");
  EXPECT_FALSE(file.is_open()) << "the file is closed even when its last bytes were refused";
}

TEST(DiskFull, ReportedWhenAFullBufferIsHandedOver) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  TextFile file("/dev/full");
  file.open_write();
  // The text fills the empty buffer exactly, so the handover, and with it the error, comes inside
  // write_text and not at the close.
  expect_disk_full([&] { file.write_text(std::string(TextFile::buffer_size, 'x')); }, "a full buffer");
  // The refused bytes must not be tried again: a second attempt on this device would fail and make
  // the close throw.
  EXPECT_NO_THROW(file.close_file()) << "nothing is left to hand over";
}

TEST(DiskFull, ARefusedOrShortWriteIsDiskFullWhateverTheReason) {
  TempDir dir;
  FailingFileSystem failing(2, 5);  // call 1 opens, call 2 is the first write
  // Locals are destroyed in reverse order: first the file, then the override, and the failing file
  // system last. Keep the declarations in this order so that the file never outlives what it works
  // through.
  FileSystemOverride use(failing);
  TextFile file("out.txt");
  file.open_write();
  file.write_text("abc");
  // Code 5 is not passed on to the caller; a write that fails at the handover is reported as
  // disk_full.
  expect_disk_full([&] { file.close_file(); }, "a write refused with code 5");
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(failing.open_handles(), 0) << "the handle is released all the same";
}

}  // namespace
}  // namespace korvani
