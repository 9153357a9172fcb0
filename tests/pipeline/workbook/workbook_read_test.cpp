#include "pipeline/workbook/workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace korvani {
namespace {

using testing::test_data;

std::vector<WorkbookSheet> read_fixture(const std::string& name) {
  const std::string bytes = test_data("workbooks/" + name);
  return read_workbook(bytes, recognise_workbook(bytes));
}

// The catalogue of make_workbooks.sh, as ssconvert writes it in either format: the stored values,
// not the two decimals shown; the text name «0012» as it stands; the formula's cached value; the
// empty row kept as an empty line, so the lines are the sheet's rows; each row as wide as the
// widest, as a spreadsheet saves the sheet as text.
TEST(ReadWorkbook, GivesEachSheetAsRowsOfItsStoredValues) {
  const std::string catalogue =
      "Каталог координат пунктов\t\t\t\t\n"
      "Имя\tX\tY\tH\tПримечание\n"
      "0012\t2254100.125\t6512300.5\t101.3\tрепер, стенной\n"
      "Rp7\t147.005\t6535026.39\t99.875\t\n"
      "\n"
      "Точка9\t2254105\t6512310\t99.5\t\n";
  const std::string points =
      "No\tX\tY\tZ\n"
      "1\t588240\t2254100\t325\n"
      "2\t593500.25\t2325500.75\t215.7\n"
      "3\t-0.001\t0.0000001\t0\n";
  for (const char* file : {"catalogue.xlsx", "catalogue.ods"}) {
    SCOPED_TRACE(file);
    const std::vector<WorkbookSheet> sheets = read_fixture(file);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "Лист1");
    EXPECT_EQ(sheets[0].text, "");
    EXPECT_EQ(sheets[0].rows, 0u);
    EXPECT_EQ(sheets[1].name, "Каталог");
    EXPECT_EQ(sheets[1].text, catalogue);
    EXPECT_EQ(sheets[1].rows, 6u);
    EXPECT_EQ(sheets[2].name, "Points");
    EXPECT_EQ(sheets[2].text, points);
    EXPECT_EQ(first_sheet_with_data(sheets), 1u);
  }
}

// A boolean, an error and a date read as what they are, never as a number.
TEST(ReadWorkbook, BooleansErrorsAndDatesAreNoNumbers) {
  for (const char* file : {"faults.xlsx", "faults.ods"}) {
    SCOPED_TRACE(file);
    const std::vector<WorkbookSheet> sheets = read_fixture(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].text,
              "Name\tX\tY\tH\n"
              "A1\t10.5\t20.5\t1\n"
              "A2\tИСТИНА\t20.5\t1\n"
              "A3\t10.5\t#DIV/0!\t1\n"
              "A4\t10.5\t20.5\t2023-03-15\n");
  }
}

}  // namespace
}  // namespace korvani
