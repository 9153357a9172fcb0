// The working set: which names count as existing files, their removal, and the source kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/working_set.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::TempDir;
using korvani::testing::write_file;

class WorkingSetFolder : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the temporary folder is in place when
  // these names are made.
  WorkingSetFolder() {
    write_file("00.txt", "    1\r\n");
    write_file("empty.txt", "");
    std::filesystem::create_directory("01.idx");  // a folder that carries a working file's name
  }
  TempDir dir;
};

TEST_F(WorkingSetFolder, FileExistsOnlyForFiles) {
  const struct {
    const char* name;
    bool exists;
    const char* why;
  } rows[] = {
      {"00.txt", true, "a file"},
      {"empty.txt", true, "an empty file is a file"},
      {"00.bak", false, "a missing name"},
      {"01.idx", false, "a folder is no file"},
      {"missing/00.txt", false, "a name in a missing folder"},
      {"00.TXT.bak", false, "another name"},
  };
  // A name counts only when it leads to a file. A folder or a missing parent folder gives a plain
  // false, not an error.
  for (const auto& row : rows) EXPECT_EQ(file_exists(row.name), row.exists) << row.why;
}

TEST_F(WorkingSetFolder, RemoveFileDeletesAFile) {
  remove_file("00.txt");
  EXPECT_FALSE(file_exists("00.txt"));
  // file_exists also says no for a folder, so the file system itself is asked whether anything is
  // left under the name.
  EXPECT_FALSE(std::filesystem::exists("00.txt"));
}

// The code tells the cases apart: 2 when the folder is there but holds no such file, 3 when the
// folder in the path is missing. A directory counts as a missing file.
TEST_F(WorkingSetFolder, RemoveFileReportsWhatItCannotRemove) {
  const struct {
    const char* name;
    int code;
    const char* message;
    const char* why;
  } rows[] = {
      {"00.bak", 2, "File not found", "a missing file"},
      {"01.idx", 2, "File not found", "a folder is not removed as a file"},
      {"missing/00.txt", 3, "Invalid filename", "a missing folder"},
  };
  for (const auto& row : rows) {
    testing::expect_file_error([&] { remove_file(row.name); }, row.code, row.message, row.why);
  }
  // The folder is empty, and std::filesystem::remove would delete an empty folder, so the refusal
  // has to come before any such call.
  EXPECT_TRUE(std::filesystem::is_directory("01.idx"));
}

TEST(SourceKindTest, ComparesExactlyAndCaseSensitively) {
  const struct {
    const char* value;
    bool point_list;
    bool coordinate_list;
    const char* why;
  } rows[] = {
      {"txt", true, false, "a point list"},
      {"akt", false, true, "a coordinate list"},
      {"TXT", false, false, "case counts"},
      {"Akt", false, false, "case counts"},
      {"tx", false, false, "a shorter text is another kind"},
      {" txt", false, false, "blanks count"},
      {"", false, false, "nothing loaded"},
      {"aktx", false, true, "the kind holds at most three characters"},
  };
  // Each row gets a new SourceKind, so nothing of the row before can decide the answer.
  for (const auto& row : rows) {
    SourceKind kind;
    // Only the first three characters are kept: "aktx" becomes "akt" and so matches the coordinate
    // list, while " txt" becomes " tx" and matches neither kind.
    kind.set(row.value);
    EXPECT_EQ(kind.is(SourceKind::point_list), row.point_list) << row.why;
    EXPECT_EQ(kind.is(SourceKind::coordinate_list), row.coordinate_list) << row.why;
  }
}

TEST(SourceKindTest, StartsEmpty) {
  const SourceKind kind;
  EXPECT_EQ(kind.value(), "");
  // An empty text is the kind none, so a new object already answers as one with nothing loaded.
  EXPECT_TRUE(kind.is(SourceKind::none));
  EXPECT_FALSE(kind.is(SourceKind::point_list));
  EXPECT_FALSE(kind.is(SourceKind::coordinate_list));
}

}  // namespace
}  // namespace korvani
