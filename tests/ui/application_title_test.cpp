// The title of the boxes comes from the executable's file name.

#include <gtest/gtest.h>

#include "ui/application_title.h"

namespace korvani {
namespace {

// Windows and Unix paths stand in one table with no platform switch, so both separators must be
// understood wherever the test is built. The folder has to go before the extension: in
// "/opt/korvani.d/Korvani" the only dot belongs to the folder.
TEST(ApplicationTitle, IsTheFileNameWithoutFolderAndLastExtension) {
  struct Row {
    const char* why;
    const char* path;
    const char* title;
  };
  const Row rows[] = {
      {"a Linux program has no extension", "/usr/bin/Korvani", "Korvani"},
      {"a Windows program loses .exe", "C:\\Program Files\\Korvani\\Korvani.exe", "Korvani"},
      {"only the last extension goes", "C:\\Tools\\Korvani 5.2.exe", "Korvani 5.2"},
      {"a renamed copy on Linux keeps what stands before its last dot", "/home/user/Korvani 5.2", "Korvani 5"},
      {"a name alone", "Korvani.exe", "Korvani"},
      {"a dot in a folder is not an extension", "/opt/korvani.d/Korvani", "Korvani"},
      {"a hidden name keeps its leading dot", "/home/user/.korvani", ".korvani"},
      {"mixed separators", "D:/field\\bin/Korvani.EXE", "Korvani"},
  };
  for (const Row& row : rows) {
    // EXPECT lets the remaining rows run after a mismatch, and the row's reason tells which one
    // failed.
    EXPECT_EQ(ui::application_title(row.path), row.title) << row.why;
  }
}

}  // namespace
}  // namespace korvani
