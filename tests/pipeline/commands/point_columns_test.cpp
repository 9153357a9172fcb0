// Showing a working file's lines in a pane.

#include <gtest/gtest.h>

#include <string>

#include "pipeline/commands/point_columns.h"
#include "pipeline/commands/show_file_lines.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "pipeline/pane_text.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using testing::TempDir;
using testing::write_file;

TEST(ShowFileLines, AppendsEveryLineAfterWhatTheViewHoldsAndClosesTheFile) {
  const struct {
    const char* before;
    std::string file;
    std::string after;
    const char* why;
  } rows[] = {
      {"", "a\r\nb\r\n", "a\r\nb\r\n", "an empty view"},
      {"old\r\n", "a\nb", "old\r\na\r\nb\r\n", "LF ends and no final line end: every line gets CR LF"},
      {"old", "a\r\n", "old\r\na\r\n", "a view without a final line end gets one first"},
      {"old\r\n", "", "old\r\n", "an empty file adds nothing"},
      {"", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", "an empty line is a line"},
      {"", "a\x1a" "b\r\n", "a\r\n", "the end mark ends the lines"},
      {"", "\xD0\xA2\xD0\r\n", "\xD0\xA2?\r\n", "a letter cut short shows as ?"},
      {"", "ok\r\n\xD0\xA2\xFF\r\nok\t2\r\n\xD0\r\n\xD0\xA2\r\n", "ok\r\n\xD0\xA2?\r\nok\t2\r\n?\r\n\xD0\xA2\r\n",
       "ill-formed bytes among well-formed lines"},
      {"", "a\r\nb\rc\nd\r\n", "a\r\nb\r\nc\r\nd\r\n", "lone line ends among CR LF lines"},
  };
  for (const auto& row : rows) {
    TempDir dir;
    write_file("01.idx", row.file);
    PaneText view;
    view.set_text(row.before);
    TextFile file("01.idx");
    show_file_lines(view, file);
    EXPECT_EQ(view.whole_text(), row.after) << row.why;
    EXPECT_FALSE(file.is_open()) << row.why;

    // A pane no window shows reads the lines when it is saved, and saves the same bytes.
    PaneText unseen;
    unseen.set_text(row.before);
    unseen.stop_keeping_appended_lines();
    TextFile written("01.idx");
    written.open_write();
    written.write_text(row.file);
    written.close_file();
    show_file_lines(unseen, written);
    EXPECT_EQ(unseen.whole_text(), row.before) << row.why << ": nothing read yet";
    unseen.save_to_file("out.idx");
    EXPECT_EQ(testing::read_file("out.idx"), row.after) << row.why;
  }
}

// One pass: the file is opened once and each of its bytes read once, however many blocks it has.
TEST(ShowFileLines, OpensAndReadsTheFileOnce) {
  TempDir dir;
  std::string file;
  std::string shown = "earlier\r\n";
  // Every seventh name ends in a letter cut short, which is shown as "?".
  for (int i = 0; file.size() < 3 * TextFile::buffer_size; ++i) {
    const auto line = [&](const char* name) {
      return "200000, \"   " + std::string(name) + std::to_string(i) + "  \",   2324953.470,    593718.950, 225.123\r\n";
    };
    file += line(i % 7 == 0 ? "\xD0\xA2\xD0" : "pt");
    shown += line(i % 7 == 0 ? "\xD0\xA2?" : "pt");
  }
  write_file("01.idx", file);
  PaneText view;
  view.set_text("earlier\r\n");
  testing::RecordingFileSystem recording;
  {
    FileSystemOverride use(recording);
    TextFile idx("01.idx");
    show_file_lines(view, idx);
  }
  EXPECT_EQ(recording.count("open_read", "01.idx"), 1);
  EXPECT_EQ(recording.bytes_read["01.idx"], file.size());
  EXPECT_EQ(view.whole_text(), shown);

  // A pane no window shows: the lines are read once, when it is saved, and saved as shown.
  PaneText unseen;
  unseen.set_text("earlier\r\n");
  unseen.stop_keeping_appended_lines();
  testing::RecordingFileSystem saving;
  {
    FileSystemOverride use(saving);
    TextFile idx("01.idx");
    idx.open_write();
    idx.write_text(file);
    idx.close_file();
    show_file_lines(unseen, idx);
    EXPECT_EQ(saving.count("open_read", "01.idx"), 0);
    unseen.save_to_file("out.idx");
  }
  EXPECT_EQ(saving.count("open_read", "01.idx"), 1);
  EXPECT_EQ(testing::read_file("out.idx"), shown);
}

TEST(ShowFileLines, APaneNoWindowShowsReportsAFileGoneBeforeItIsSaved) {
  TempDir dir;
  PaneText unseen;
  unseen.stop_keeping_appended_lines();
  TextFile idx("01.idx");
  idx.open_write();
  idx.write_text("a\r\n");
  idx.close_file();
  show_file_lines(unseen, idx);
  idx.erase_file();
  EXPECT_THROW(unseen.save_to_file("out.idx"), FileError);
  // The output was created and closed: it can be removed at once.
  EXPECT_NO_THROW(TextFile("out.idx").erase_file());
}

}  // namespace
}  // namespace korvani
