// A workbook is untrusted: what it may inflate to is bounded, so a small file that would inflate
// to a gigabyte is refused within its bounds, never read whole.

#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/workbook/workbook.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::test_data;

struct Part {
  std::string name;
  std::string text;          // the part's bytes, then
  std::uint64_t spaces = 0;  // this many spaces (made as libzip reads them)
};

// The bytes of a part, made as they are read: a gigabyte is never held.
struct SpacedText {
  std::string text;
  std::uint64_t spaces;
  std::uint64_t at = 0;
};

zip_int64_t read_spaced(void* data, void* out, zip_uint64_t length, zip_source_cmd_t command) {
  auto& source = *static_cast<SpacedText*>(data);
  const std::uint64_t size = source.text.size() + source.spaces;
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source.at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const std::uint64_t n = std::min<std::uint64_t>(length, size - source.at);
      auto* bytes = static_cast<char*>(out);
      for (std::uint64_t i = 0; i < n; ++i, ++source.at) {
        bytes[i] = source.at < source.text.size() ? source.text[source.at] : ' ';
      }
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(out);
      zip_stat_init(stat);
      stat->size = size;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
      delete &source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

// An archive of the parts, deflated as a spreadsheet does, written by libzip.
std::string zip_of(const std::vector<Part>& parts) {
  const fs::path archive = fs::current_path() / "made.zip";
  int error = 0;
  zip_t* zip = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw std::runtime_error("zip_open failed");
  for (const Part& part : parts) {
    zip_source_t* source = zip_source_function(zip, read_spaced, new SpacedText{part.text, part.spaces});
    const zip_int64_t index = zip_file_add(zip, part.name.c_str(), source, 0);
    if (index < 0) throw std::runtime_error("zip_file_add failed");
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
  return read_file(archive);
}

std::string refusal(std::string_view bytes, InflateLimits inflate = {}, SheetLimits sheet = {}) {
  try {
    read_workbook(bytes, recognise_workbook(bytes), inflate, sheet);
  } catch (const WorkbookError& e) {
    return e.what();
  }
  return "read";
}

const std::string workbook_xml =
    R"(<workbook xmlns:r="r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const std::string relationships =
    R"(<Relationships><Relationship Id="rId1" Type="t/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

TEST(WorkbookBounds, AGigabyteBombIsRefusedAtItsBound) {
  TempDir dir;
  // A sheet of a gigabyte, well formed (spaces between its rows), deflates to about a megabyte.
  const std::string bomb = zip_of({{"xl/workbook.xml", workbook_xml},
                                   {"xl/_rels/workbook.xml.rels", relationships},
                                   {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>", 1ull << 30}});
  ASSERT_LT(bomb.size(), 4u << 20);
  EXPECT_EQ(refusal(bomb),
            "часть xl/worksheets/sheet1.xml разворачивается больше чем в 100 раз от своего сжатого размера — это не "
            "книга, а архив-бомба");
}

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
  little_text.text = 40;
  const struct {
    const char* why;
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
    EXPECT_EQ(refusal(row.bytes, row.inflate, row.sheet), row.message);
  }
}

TEST(WorkbookBounds, NestedEntitiesAreRefused) {
  EXPECT_EQ(refusal(test_data("workbooks/entities.xlsx")),
            "часть xl/worksheets/sheet1.xml объявляет DOCTYPE или сущности XML, которых в книге не бывает");
}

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
