// Numbers are written and read with "." whatever the regional settings say.

#include <gtest/gtest.h>

#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "pipeline/numbers/format_fixed.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using korvani::testing::read_file;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// Members are built before SetUp and destroyed after the test body, so the comma is in place for
// the whole of each test and each test gets its own directory.
class DecimalComma : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!comma.active()) GTEST_SKIP() << testing::DecimalCommaLocale::missing;
  }
  testing::DecimalCommaLocale comma;
  TempDir dir;
};

TEST_F(DecimalComma, WriteFixedWritesAPoint) {
  EXPECT_EQ(format_fixed(-5225.78, 12, 3), "   -5225.780");
  EXPECT_EQ(format_fixed(1.5e40, 0, 3), " 1.50000000000000E+040");
  TextFile file("out.txt");
  file.open_write();
  file.write_fixed(121557.4, 12, 3);
  // The number takes eight characters, so a field of 9 puts one blank between it and the number
  // before.
  file.write_int(-1234567, 9);
  file.end_line();
  file.close_file();
  EXPECT_EQ(read_file("out.txt"), "  121557.400 -1234567\r\n");
}

TEST_F(DecimalComma, ReadNumberReadsAPointAndRefusesAComma) {
  write_file("in.txt", "5225.78 1e3\r\n5225,78\r\n");
  TextFile file("in.txt");
  file.open_read();
  EXPECT_EQ(file.read_number(), 5225.78);
  EXPECT_EQ(file.read_number(), 1000.0);
  // The reader must refuse 5225,78 as a whole; stopping at the comma and giving 5225 would lose
  // the decimals without a word.
  testing::expect_file_error([&] { file.read_number(); }, code::invalid_input, "Invalid input",
                             "a decimal comma is no decimal point");
  file.close_file();
}

}  // namespace
}  // namespace korvani
