// Showing a working file's lines in a pane.

#include <gtest/gtest.h>

#include <string>

#include "pipeline/pane_text.h"
#include "pipeline/point_columns.h"
#include "tests/support/test_support.h"
#include "pipeline/text_file.h"

namespace korvani {
namespace {

using testing::TempDir;
using testing::write_file;

// Checks show_file_lines, which appends the lines of a TextFile to the text a PaneText already
// holds, from two sides. A table of small files pins the text the pane ends with: each appended
// line closes with CR LF, whatever line ends the file had. A file of at least three read buffers
// then runs under a recording file system, which counts the opens and the bytes read. Both tests
// set the pane's text first, because the new lines go after it.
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
  };
  for (const auto& row : rows) {
    // Declared first, so it is destroyed last, after the TextFile on it.
    TempDir dir;
    write_file("01.idx", row.file);
    PaneText view;
    view.set_text(row.before);
    TextFile file("01.idx");
    show_file_lines(view, file);
    EXPECT_EQ(view.whole_text(), row.after) << row.why;
    EXPECT_FALSE(file.is_open()) << row.why;
  }
}

// One pass: the file is opened once and each of its bytes read once, however many blocks it has.
TEST(ShowFileLines, OpensAndReadsTheFileOnce) {
  TempDir dir;
  std::string file;
  std::string shown = "earlier\r\n";
  // The size is tied to buffer_size, so the file spans several reads even if the buffer grows.
  for (int i = 0; file.size() < 3 * TextFile::buffer_size; ++i) {
    const std::string line = "200000, \"   pt" + std::to_string(i) + "  \",   2324953.470,    593718.950, 225.123";
    file += line + "\r\n";
    shown += line + "\r\n";
  }
  write_file("01.idx", file);
  PaneText view;
  view.set_text("earlier\r\n");
  testing::RecordingFileSystem recording;
  {
    // The override covers this block only; the file was written before it.
    FileSystemOverride use(recording);
    TextFile idx("01.idx");
    show_file_lines(view, idx);
  }
  EXPECT_EQ(recording.count("open_read", "01.idx"), 1);
  // A sum over all reads: a block read twice would make it larger than the file.
  EXPECT_EQ(recording.bytes_read["01.idx"], file.size());
  EXPECT_EQ(view.whole_text(), shown);
}

}  // namespace
}  // namespace korvani
