// Opening, closing and erasing a TextFile: the codes of refused opens, operations on a file in
// the wrong state, and a file held by another program.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/support/test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvani {
namespace {

using korvani::testing::expect_file_error;
using korvani::testing::FailingFileSystem;
using korvani::testing::read_file;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// Provokes refused opens, calls in the wrong state and clashes over a held file, then checks the
// error thrown and what is left on disk. The tests use relative names inside a TempDir, so that
// object has to exist before the first file is touched. Refused opens and wrong-state calls are
// tables run through shared bodies, with Op choosing the call for a refused open. Where open
// handles are counted, a FileSystemOverride puts a FailingFileSystem in place before the TextFile
// opens; where a second holder is needed, the platform file system is called directly.
enum class Op { open_read, open_write, erase };

// One refused call: the name it is tried on, the call, and the code and text it must fail with.
// The code is a plain number, so a changed constant in the library would show up here.
struct RefusedCase {
  const char* name;
  Op op;
  int code;
  const char* message;
  const char* why;
};

// A failing row is named by its reason.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.why; }

class RefusedOpen : public ::testing::TestWithParam<RefusedCase> {};

// Beyond the code itself, a refused call must leave no trace: the TextFile stays closed, the
// folder survives and no missing folder is created.
TEST_P(RefusedOpen, FailsWithTheCodeAndLeavesTheFileClosed) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directory("folder");
  // Constructing a TextFile only stores the name; a missing or impossible name is first reported
  // by the call inside the switch.
  TextFile file(c.name);
  expect_file_error(
      [&] {
        switch (c.op) {
          case Op::open_read: file.open_read(); break;
          case Op::open_write: file.open_write(); break;
          case Op::erase: file.erase_file(); break;
        }
      },
      c.code, c.message, c.why);
  EXPECT_FALSE(file.is_open()) << c.why;
  // close_file throws on a closed file, which makes it a second witness beside is_open that no
  // half-open state remains.
  expect_file_error([&] { file.close_file(); }, code::file_not_open, "File not open",
                    std::string(c.why) + ": a failed open leaves it closed");
  // Matters most for the row that erases "folder": the call must report code 2 and not remove the
  // directory.
  EXPECT_TRUE(std::filesystem::is_directory("folder")) << c.why;
  EXPECT_FALSE(std::filesystem::exists("missing")) << c.why << ": no folder is made";
}

// The backslash cases hold only where the backslash parts a path.
const RefusedCase refused_cases[] = {
    RefusedCase{"absent.txt", Op::open_read, 2, "File not found", "reading a missing file"},
    RefusedCase{"missing/x.txt", Op::open_read, 3, "Invalid filename", "reading in a missing folder"},
    RefusedCase{"missing/x.txt", Op::open_write, 3, "Invalid filename", "creating in a missing folder"},
    RefusedCase{"folder", Op::open_write, 5, "Access denied", "creating a file over a folder"},
    RefusedCase{"folder", Op::open_read, 5, "Access denied", "reading a folder"},
    RefusedCase{"absent.txt", Op::erase, 2, "File not found", "erasing a missing file"},
    RefusedCase{"folder", Op::erase, 2, "File not found", "erasing a folder"},
    RefusedCase{"missing/x.txt", Op::erase, 3, "Invalid filename", "erasing in a missing folder"}
#ifdef _WIN32
    ,
    RefusedCase{"missing\\x.txt", Op::open_read, 3, "Invalid filename", "reading in a missing folder, backslash"},
    RefusedCase{"missing\\x.txt", Op::open_write, 3, "Invalid filename", "creating in a missing folder, backslash"},
    RefusedCase{"missing\\x.txt", Op::erase, 3, "Invalid filename", "erasing in a missing folder, backslash"}
#endif
};

INSTANTIATE_TEST_SUITE_P(Codes, RefusedOpen, ::testing::ValuesIn(refused_cases));

// A named operation on a TextFile. The std::function returns void, so the lambdas drop whatever a
// read returns; what counts here is whether the call throws.
struct WrongStateCase {
  const char* operation;
  std::function<void(TextFile&)> call;
};

// Reading operations, which must fail unless the file is open for reading. at_end belongs here
// too: on a file that is not open for reading it throws instead of answering true.
const WrongStateCase read_operations[] = {
    {"at_end", [](TextFile& f) { f.at_end(); }},
    {"read_number", [](TextFile& f) { f.read_number(); }},
    {"read_line", [](TextFile& f) { f.read_line(); }},
    {"read_field", [](TextFile& f) { f.read_field(5); }},
    {"next_line", [](TextFile& f) { f.next_line(); }},
};

// Writing operations, which must fail unless the file is open for writing. The arguments are
// ordinary values, so the state is the one reason left for a failure.
const WrongStateCase write_operations[] = {
    {"write_text", [](TextFile& f) { f.write_text("x", 3); }},
    {"write_int", [](TextFile& f) { f.write_int(1, 3); }},
    {"write_char", [](TextFile& f) { f.write_char('x'); }},
    {"write_fixed", [](TextFile& f) { f.write_fixed(1.5, 8, 3); }},
    {"end_line", [](TextFile& f) { f.end_line(); }},
};

// Joins the operation and the state into the failure text, for example "write_int after close",
// since one loop runs many operations through this line.
void expect_file_not_open(TextFile& file, const WrongStateCase& c, const char* state) {
  expect_file_error([&] { c.call(file); }, code::file_not_open, "File not open",
                    std::string(c.operation) + " " + state);
}

// The input holds valid numbers and a line end, so a read that skipped the state check would find
// something to return. The final comparison shows that the failed calls did not create, empty or
// change the file.
TEST(WrongState, EveryOperationOnANeverOpenedFileFails) {
  TempDir dir;
  write_file("in.txt", "1 2\r\n");
  TextFile file("in.txt");
  for (const auto& c : read_operations) expect_file_not_open(file, c, "never opened");
  for (const auto& c : write_operations) expect_file_not_open(file, c, "never opened");
  // close_file stands in neither table because it is valid on a file open in either direction; it
  // fails only when nothing is open.
  expect_file_not_open(file, {"close_file", [](TextFile& f) { f.close_file(); }}, "never opened");
  EXPECT_EQ(read_file("in.txt"), "1 2\r\n");
}

TEST(WrongState, EveryOperationAfterCloseFails) {
  TempDir dir;
  TextFile file("out.txt");
  file.open_write();
  file.write_text("kept");
  file.close_file();
  for (const auto& c : read_operations) expect_file_not_open(file, c, "after close");
  for (const auto& c : write_operations) expect_file_not_open(file, c, "after close");
  expect_file_not_open(file, {"close_file", [](TextFile& f) { f.close_file(); }}, "closed twice");
  // Exactly "kept" must be there: the failed writes after the close may not leave bytes behind,
  // neither on disk nor for a later flush.
  EXPECT_EQ(read_file("out.txt"), "kept");
}

TEST(WrongState, WritingToAFileOpenForReadingFails) {
  TempDir dir;
  write_file("in.txt", "1 2\r\n");
  TextFile file("in.txt");
  file.open_read();
  for (const auto& c : write_operations) expect_file_not_open(file, c, "open for reading");
  // The first number is still the next thing to read, so a refused write must throw before it
  // touches the buffer or the position.
  EXPECT_EQ(file.read_number(), 1.0) << "the failed writes moved nothing";
  file.close_file();
  EXPECT_EQ(read_file("in.txt"), "1 2\r\n");
}

TEST(WrongState, ReadingFromAFileOpenForWritingFails) {
  TempDir dir;
  TextFile file("out.txt");
  file.open_write();
  file.write_text("abc");
  // A refused read must not disturb the pending output either: "abc" is written before the loop
  // and has to arrive unchanged at the close.
  for (const auto& c : read_operations) expect_file_not_open(file, c, "open for writing");
  file.close_file();
  EXPECT_EQ(read_file("out.txt"), "abc");
}

TEST(Reopen, OpeningAnOpenFileClosesItFirst) {
  TempDir dir;
  // Without arguments the FailingFileSystem lets the calls of this test through and serves to
  // count the handles still open.
  FailingFileSystem counting;
  // Declared after the file system and before the TextFile. Destruction runs in reverse, so the
  // TextFile is gone before the override ends, and the override before the object it refers to.
  FileSystemOverride use(counting);
  TextFile file("a.txt");
  file.open_write();
  file.write_text("buffered");
  file.open_read();  // the buffered bytes are handed over before the file is opened again
  // One handle, not two: the writing handle has to be given back when the reading one is taken.
  EXPECT_EQ(counting.open_handles(), 1);
  EXPECT_EQ(file.read_line(), "buffered");
  // Opening for writing empties the file, so "buffered" is lost and the final content is the empty
  // text.
  file.open_write();
  EXPECT_EQ(counting.open_handles(), 1);
  file.close_file();
  EXPECT_EQ(read_file("a.txt"), "");
  EXPECT_EQ(counting.open_handles(), 0);
}

// The old handle is given up before the new open is tried, so a refusal cannot fall back to the
// earlier state. Nothing is written in between, which leaves the reopen no bytes to hand over and
// makes the close the second call.
TEST(Reopen, AFailedOpenOfAnOpenFileLeavesItClosed) {
  TempDir dir;
  FailingFileSystem failing(3, 5);  // 1 opens, 2 closes on the reopen, 3 is the new open
  FileSystemOverride use(failing);
  TextFile file("a.txt");
  file.open_write();
  expect_file_error([&] { file.open_read(); }, code::access_denied, "Access denied");
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(failing.open_handles(), 0);
  expect_file_error([&] { file.close_file(); }, code::file_not_open, "File not open");
}

TEST(Release, ADroppedOpenFileGivesBackItsHandle) {
  TempDir dir;
  FailingFileSystem counting;
  FileSystemOverride use(counting);
  {
    TextFile file("a.txt");
    file.open_write();
    EXPECT_EQ(counting.open_handles(), 1);
  }
  // The inner block has ended without a close_file, so the handle can only have come back through
  // the destructor.
  EXPECT_EQ(counting.open_handles(), 0);
}

TEST(Erase, RemovesAClosedFile) {
  TempDir dir;
  TextFile file("gone.txt");
  file.open_write();
  file.close_file();
  ASSERT_TRUE(std::filesystem::exists("gone.txt"));
  file.erase_file();
  EXPECT_FALSE(std::filesystem::exists("gone.txt"));
}

// erase_file on an open file is a silent no-op in both directions: it does not throw, does not
// close the file and does not lose pending output. Callers who want the file gone must close it
// first.
TEST(Erase, OnAnOpenFileDoesNothingAndReportsNothing) {
  TempDir dir;
  write_file("in.txt", "data\r\n");
  TextFile reading("in.txt");
  reading.open_read();
  EXPECT_NO_THROW(reading.erase_file());
  EXPECT_TRUE(reading.is_open());
  EXPECT_EQ(reading.read_line(), "data") << "the file is still readable";
  reading.close_file();
  EXPECT_EQ(read_file("in.txt"), "data\r\n");

  TextFile writing("out.txt");
  writing.open_write();
  writing.write_text("abc");
  EXPECT_NO_THROW(writing.erase_file());
  writing.close_file();
  EXPECT_EQ(read_file("out.txt"), "abc");
}

// The file "01.idx" held open for writing by another program, written with "theirs".
class HeldByAnother : public ::testing::Test {
 protected:
  // Run while another holder has "01.idx" open for writing. The order matters for the last check:
  // the refused open_write comes first, and it must fail before the file is emptied, or "theirs"
  // would be gone. On POSIX systems an unlink succeeds on an open file, so the refused erase there
  // has to come from a check of the holder.
  void expect_refused_and_untouched() {
    TextFile file("01.idx");
    expect_file_error([&] { file.open_write(); }, code::access_denied, "Access denied", "creating it");
    EXPECT_FALSE(file.is_open());
    expect_file_error([&] { file.open_read(); }, code::access_denied, "Access denied", "reading it");
    expect_file_error([&] { file.erase_file(); }, code::access_denied, "Access denied", "erasing it");
    EXPECT_EQ(read_file("01.idx"), "theirs") << "the other program's file was not emptied";
  }
  // A fixture member, so the directory is in place before a test body starts and lasts until the
  // body has ended.
  TempDir dir;
};

TEST_F(HeldByAnother, AnotherHandleRefusesOpenAndErase) {
  Handle handle = 0;
  // Goes past TextFile to the platform layer, whose calls return 0 on success and an error number
  // otherwise, and hand the handle back through the second argument.
  ASSERT_EQ(platform_file_system().open_write("01.idx", handle), 0);
  std::size_t written = 0;
  ASSERT_EQ(platform_file_system().write(handle, "theirs", 6, written), 0);
  expect_refused_and_untouched();
  EXPECT_EQ(platform_file_system().close(handle), 0);

  TextFile file("01.idx");
  file.open_write();  // once it is let go, it opens
  file.close_file();
  EXPECT_EQ(read_file("01.idx"), "");
}

// Readers share a file and a writer needs it alone: with one reading handle open, a second read
// works, while open_write is refused with code 5 and leaves the content in place.
TEST_F(HeldByAnother, AFileHeldForReadingCanBeReadButNotWritten) {
  write_file("01.idx", "theirs");
  Handle handle = 0;
  ASSERT_EQ(platform_file_system().open_read("01.idx", handle), 0);
  TextFile file("01.idx");
  file.open_read();
  EXPECT_EQ(file.read_line(), "theirs");
  file.close_file();
  expect_file_error([&] { file.open_write(); }, code::access_denied, "Access denied");
  EXPECT_EQ(read_file("01.idx"), "theirs");
  EXPECT_EQ(platform_file_system().close(handle), 0);
}

#ifndef _WIN32
// Repeats the check across processes, since a hold tracked only inside one process would pass the
// test with two handles. Two pipes keep the order: the child reports on ready once it holds the
// file, then blocks on release until the parent has finished its checks.
TEST_F(HeldByAnother, ASecondProcessHoldingItRefusesOpen) {
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other program: holds the file open for writing until told to let go.
    Handle handle = 0;
    std::size_t written = 0;
    const bool held = platform_file_system().open_write("01.idx", handle) == 0 &&
                      platform_file_system().write(handle, "theirs", 6, written) == 0;
    const char state = held ? 'y' : 'n';
    char go = 0;
    // The child leaves through _exit, so neither destructors nor the test framework's exit work
    // run twice; TempDir belongs to the parent. Status 2 means the pipe exchange failed, 1 that
    // the file could not be held, 0 success.
    if (::write(ready[1], &state, 1) != 1 || ::read(release[0], &go, 1) != 1) ::_exit(2);
    ::_exit(held ? 0 : 1);
  }
  char state = 0;
  // Blocks until the child has reported; without this wait the checks could run before the file is
  // held.
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y') << "the other process could not hold the file";
  expect_refused_and_untouched();
  const char go = 'g';
  ASSERT_EQ(::write(release[1], &go, 1), 1);
  int status = 0;
  // The child never closes its handle, so the file is let go when the process ends. Waiting for
  // that end is what makes the open_write below certain to come after it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

  TextFile file("01.idx");
  EXPECT_NO_THROW(file.open_write()) << "free again once the other process ended";
  file.close_file();
}
#endif

}  // namespace
}  // namespace korvani
