// How a command ends a stage: what the stage wrote is shown even after a failure, the files
// still open are closed, and the first failure is the one reported.

#include <gtest/gtest.h>

#include <string>

#include "pipeline/commands/cleanup.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using testing::FailingFileSystem;
using testing::TempDir;

TEST(RunStage, ShowsClosesAndReportsTheFirstFailure) {
  const struct {
    bool stage_fails;
    bool show_fails;
    bool close_fails;  // the file the stage left open cannot hand its last bytes over
    int code;  // of the failure reported; 0 for none
    const char* why;
  } rows[] = {
      {false, false, false, 0, "all goes well: the file left open is closed"},
      {true, false, false, code::invalid_input, "the stage fails: the showing still runs"},
      {true, true, false, code::invalid_input, "both fail: the stage's failure is the one reported"},
      {false, true, false, code::file_not_found, "only the showing fails: its failure is reported"},
      {true, false, true, code::invalid_input, "the stage fails, then the close: the stage's failure"},
      {false, true, true, code::file_not_found, "the showing fails, then the close: the showing's failure"},
      {false, false, true, code::disk_full, "only the close fails: its failure is reported"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir dir;
    // Call 1 opens the file; call 2 is the write of its buffer when it is closed.
    FailingFileSystem file_system(row.close_fails ? 2 : 0, code::access_denied);
    FileSystemOverride use(file_system);
    TextFile open_file("open.txt");
    TextFile closed_file("closed.txt");
    bool shown = false;
    const auto command = [&] {
      run_stage(
          [&] {
            open_file.open_write();
            open_file.write_text("buffered");
            if (row.stage_fails) throw FileError(code::invalid_input);
          },
          [&] {
            shown = true;
            if (row.show_fails) throw FileError(code::file_not_found);
          },
          {&closed_file, &open_file});
    };
    if (row.code == 0) {
      EXPECT_NO_THROW(command());
      EXPECT_EQ(testing::read_file("open.txt"), "buffered");
    } else {
      testing::expect_file_error(command, row.code, message_for_code(row.code));
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(open_file.is_open());
    EXPECT_EQ(file_system.open_handles(), 0);
  }
}

TEST(RunStage, WithNothingToShowItClosesAndRethrows) {
  TempDir dir;
  TextFile file("a.txt");
  testing::expect_file_error(
      [&] {
        run_stage(
            [&] {
              file.open_write();
              throw FileError(code::invalid_input);
            },
            {&file});
      },
      code::invalid_input, "Invalid input");
  EXPECT_FALSE(file.is_open());
}

}  // namespace
}  // namespace korvani
