// The messages of the run-time codes and how each system's error numbers become codes.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/system_errors.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

// Every code with a text of its own, and codes without one.
const struct CodeRow {
  int code;
  const char* message;
} code_rows[] = {
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid file handle"},
    {101, "Disk Full"},
    {103, "File not open"},
    {106, "Invalid input"},
    {205, "Floating point overflow"},        // a number too large for the IDX text
    {30, "Unknown Run-Time error : 030"},    // padded to three digits
    {7, "Unknown Run-Time error : 007"},
    {150, "Unknown Run-Time error : 150"},   // a write-protected medium
    {152, "Unknown Run-Time error : 152"},   // a device that is not ready
    {102, "Unknown Run-Time error : 102"},   // a neighbour of the known codes
    {1234, "Unknown Run-Time error : 1234"},  // more than three digits are all kept
};

TEST(MessageForCode, EachCodeHasItsFixedText) {
  for (const CodeRow& row : code_rows) {
    EXPECT_EQ(message_for_code(row.code), row.message) << "code " << row.code;
    // FileError is built from the number alone, so its what() has to agree with message_for_code
    // for the same number.
    const FileError error(row.code);
    EXPECT_EQ(error.code(), row.code);
    EXPECT_EQ(std::string(error.what()), row.message) << "code " << row.code;
  }
}

TEST(Check, ThrowsForEveryCodeButZero) {
  // Zero stands for success. No row holds it, so it is tested apart from the codes that must
  // throw.
  EXPECT_NO_THROW(check(0));
  for (const CodeRow& row : code_rows) {
    // A code without a text of its own throws as well: 30 gives an error that carries the number
    // 30 and the padded text "Unknown Run-Time error : 030".
    testing::expect_file_error([&] { check(row.code); }, row.code, row.message);
  }
}

// The mapping is many to one: EMFILE and ENFILE both give 4, so the system's number cannot be told
// from the code afterwards.
TEST(MapPosixError, GivesTheCodeOfEachKindOfRefusal) {
  const struct {
    int err;
    int code;
    const char* why;
  } rows[] = {
      {ENOENT, 2, "file missing"},
      {ENOTDIR, 3, "folder missing"},
      {ENAMETOOLONG, 3, "a name the system cannot take"},
      {EMFILE, 4, "too many files in this process"},
      {ENFILE, 4, "too many files in the system"},
      {EACCES, 5, "no right"},
      {EPERM, 5, "not permitted"},
      {EISDIR, 5, "a folder where a file was asked for"},
      {EROFS, 5, "read-only file system"},
      {EBUSY, 5, "busy"},
      {EBADF, 6, "bad handle"},
      {ENOSPC, 101, "disk full"},
      {EFBIG, 101, "file too big for the disk"},
#ifdef EDQUOT
      {EDQUOT, 101, "quota exhausted"},
#endif
      {ENOMEM, ENOMEM, "anything else keeps its number"},
      {EINVAL, EINVAL, "anything else keeps its number"},
  };
  // The last two rows name the same constant on both sides, so they hold whatever number the
  // platform gives ENOMEM or EINVAL.
  for (const auto& row : rows) EXPECT_EQ(map_posix_error(row.err), row.code) << row.why;
}

// The system numbers are written as literals, so no Windows header is needed. The rows fix the
// edges of the raised range: 19 + 131 = 150 and 31 + 131 = 162, while 18 and 33 stay as they are.
// 32 lies just past the range but has a code of its own, 5, so it must be neither raised to 163
// nor passed through.
TEST(MapWindowsError, GivesTheCodeOfEachKindOfRefusal) {
  const struct {
    unsigned long err;
    int code;
    const char* why;
  } rows[] = {
      {2, 2, "ERROR_FILE_NOT_FOUND"},
      {3, 3, "ERROR_PATH_NOT_FOUND"},
      {4, 4, "ERROR_TOO_MANY_OPEN_FILES"},
      {5, 5, "ERROR_ACCESS_DENIED"},
      {32, 5, "ERROR_SHARING_VIOLATION: held by another program"},
      {6, 6, "ERROR_INVALID_HANDLE"},
      {39, 101, "ERROR_HANDLE_DISK_FULL"},
      {112, 101, "ERROR_DISK_FULL"},
      {19, 150, "ERROR_WRITE_PROTECT, raised by 131"},
      {21, 152, "ERROR_NOT_READY, raised by 131"},
      {31, 162, "ERROR_GEN_FAILURE, the last one raised"},
      {18, 18, "just below the raised range"},
      {33, 33, "just above the raised range"},
      {87, 87, "ERROR_INVALID_PARAMETER keeps its number"},
      {1392, 1392, "a large number keeps its number"},
  };
  for (const auto& row : rows) EXPECT_EQ(map_windows_error(row.err), row.code) << row.why;
}

}  // namespace
}  // namespace korvani
