// A workbook is untrusted: what it may inflate to is bounded, so a small file that would inflate
// to a gigabyte is refused within its bounds, never read whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/workbook/workbook.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_maker.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::test_data;
using testing::zip_of;
using Part = testing::ZipPart;

// Gives the refusal's message, or "read" when the workbook was accepted, so a test compares one
// string either way. Recognition runs inside the try as well. An exception of another type is not
// caught here and fails the test that called it.
std::string refusal(std::string_view bytes, InflateLimits inflate = {}, SheetLimits sheet = {}) {
  try {
    read_workbook(bytes, recognise_workbook(bytes), inflate, sheet);
  } catch (const WorkbookError& e) {
    return e.what();
  }
  return "read";
}

using testing::relationships;
using testing::workbook_xml;

// Default limits are used, so this pins the ratio of 100 that a workbook gets when the caller sets
// nothing.
TEST(WorkbookBounds, AGigabyteBombIsRefusedAtItsBound) {
  TempDir dir;
  const std::string bomb = testing::gigabyte_bomb();
  // Keeps the case honest: the archive must be under 4 MiB, or its refusal would say little about
  // a small file that inflates to a great deal.
  ASSERT_LT(bomb.size(), 4u << 20);
  EXPECT_EQ(refusal(bomb),
            "часть xl/worksheets/sheet1.xml разворачивается больше чем в 100 раз от своего сжатого размера — это не "
            "книга, а архив-бомба");
}

// Each row tightens one kind of bound and leaves the others at their defaults, so the message
// shows which bound stopped the reading.
TEST(WorkbookBounds, EachBoundIsKept) {
  TempDir dir;
  const std::string catalogue = test_data("workbooks/catalogue.xlsx");
  const std::string catalogue_ods = test_data("workbooks/catalogue.ods");
  InflateLimits small_part;
  small_part.part = 2000;
  InflateLimits small_total;
  small_total.total = 6000;
  InflateLimits low_ratio;
  low_ratio.ratio = 2;
  low_ratio.ratio_grace = 1000;
  SheetLimits three_rows;
  three_rows.rows = 3;
  SheetLimits three_columns;
  three_columns.columns = 3;
  SheetLimits little_text;
  // The message gives this bound in megabytes, so 40 bytes appear there as 0 МБ.
  little_text.text = 40;
  const struct {
    const char* why;
    // A reference to one of the two strings above, which must outlive the table; the rows share
    // them and do not copy the fixtures.
    const std::string& bytes;
    InflateLimits inflate;
    SheetLimits sheet;
    const char* message;
  } rows[] = {
      {"a part", catalogue, small_part, {}, "часть xl/worksheets/sheet2.xml разворачивается больше чем в 2000 байт"},
      {"all parts", catalogue, small_total, {}, "книга разворачивается больше чем в 6000 байт"},
      {"the ratio", catalogue_ods, low_ratio, {},
       "часть content.xml разворачивается больше чем в 2 раз от своего сжатого размера — это не книга, а архив-бомба"},
      {"the rows", catalogue, {}, three_rows, "лист «Каталог»: строк больше 3"},
      {"the columns", catalogue_ods, {}, three_columns, "лист «Каталог»: ячейка D2 за пределами 3 столбцов"},
      {"the text", catalogue, {}, little_text, "лист «Каталог»: текста больше 0 МБ, а список точек столько не занимает"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // With three columns allowed, A to C pass and D2 is the first cell named as outside.
    EXPECT_EQ(refusal(row.bytes, row.inflate, row.sheet), row.message);
  }
}

// The limits stay at their defaults and the message speaks of the declaration, not of size: the
// part is refused for declaring entities, whatever they would grow to.
TEST(WorkbookBounds, NestedEntitiesAreRefused) {
  EXPECT_EQ(refusal(test_data("workbooks/entities.xlsx")),
            "часть xl/worksheets/sheet1.xml объявляет DOCTYPE или сущности XML, которых в книге не бывает");
}

// Each archive is whole as a ZIP but lacks something further in. The first names a sheet «S» whose
// part is absent, the second lists no sheets, and the third has a mimetype that marks it as an
// .ods with no content to read.
TEST(WorkbookBounds, AWorkbookMissingItsPartsSaysWhich) {
  TempDir dir;
  const struct {
    const char* why;
    std::vector<Part> parts;
    const char* message;
  } rows[] = {
      {"no sheet part", {{"xl/workbook.xml", workbook_xml}, {"xl/_rels/workbook.xml.rels", relationships}},
       "в книге нет листа «S», который она называет"},
      {"no sheets", {{"xl/workbook.xml", "<workbook/>"}}, "в книге нет ни одного листа"},
      {"an .ods without content", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}},
       "в книге нет части content.xml"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(refusal(zip_of(row.parts)), row.message);
  }
}

}  // namespace
}  // namespace korvani
