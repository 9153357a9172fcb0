// Numbers are written and read with "." whatever the regional settings say.

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

#include "file_error.h"
#include "format_fixed.h"
#include "test_support.h"
#include "text_file.h"

namespace korvani {
namespace {

using korvani::testing::read_file;
using korvani::testing::TempDir;
using korvani::testing::write_file;

// Puts a locale with a decimal comma in place, for C and C++ alike, and restores "C" after.
class DecimalCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "Russian_Russia.1251", "ru-RU"}) {
      if (std::setlocale(LC_ALL, name) == nullptr) continue;
      try {
        std::locale::global(std::locale(name));
      } catch (const std::runtime_error&) {
        // This C++ library knows no named locales; the C locale alone still counts.
      }
      if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) return;
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed (on Debian: enable ru_RU.UTF-8 "
                    "in /etc/locale.gen and run locale-gen)";
  }
  void TearDown() override {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
  TempDir dir;
};

TEST_F(DecimalCommaLocale, WriteFixedWritesAPoint) {
  EXPECT_EQ(format_fixed(-5225.78, 12, 3), "   -5225.780");
  EXPECT_EQ(format_fixed(1.5e40, 0, 3), " 1.50000000000000E+040");
  TextFile file("out.txt");
  file.open_write();
  file.write_fixed(121557.4, 12, 3);
  file.write_int(-1234567, 9);
  file.end_line();
  file.close_file();
  EXPECT_EQ(read_file("out.txt"), "  121557.400 -1234567\r\n");
}

TEST_F(DecimalCommaLocale, ReadNumberReadsAPointAndRefusesAComma) {
  write_file("in.txt", "5225.78 1e3\r\n5225,78\r\n");
  TextFile file("in.txt");
  file.open_read();
  EXPECT_EQ(file.read_number(), 5225.78);
  EXPECT_EQ(file.read_number(), 1000.0);
  testing::expect_file_error([&] { file.read_number(); }, code::invalid_input, "Invalid input",
                             "a decimal comma is no decimal point");
  file.close_file();
}

}  // namespace
}  // namespace korvani
