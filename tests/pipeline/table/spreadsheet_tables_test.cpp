// Tables as Gnumeric saves a surveyor's workbook (tests/data/spreadsheet_tables, made by its
// make_tables.sh): each is recognised in the form it was saved in and becomes exactly the point
// list beside its workbook, or is refused row by row where a number cannot be read as it stands.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/table/table_import.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using E = TextEncoding;
using S = Separator;
using D = DecimalMark;

// Runs saved spreadsheet files through the whole import: recognise_table guesses the settings from
// the bytes, convert_table applies them, and the result is compared with a point list kept beside
// the tables. Each entry of the table names its file, the settings expected and either that point
// list or the rows that must be refused. The conversion takes the recognised settings and not the
// expected ones, so a wrong guess shows in the points too. Many forms share one point list, which
// proves that encoding, separator and grouping marks change nothing in the result.
std::string table_file(const std::string& name) { return testing::test_data("spreadsheet_tables/" + name); }

struct SavedTable {
  const char* file;
  const char* why;
  // In order: encoding, separator, decimal mark, lines to skip, then the fields of name, X, Y and
  // H counted from 0. The catalogues skip 3 lines, two titles and the header, and take {1, 2, 3,
  // 4} because field 0 is the running number.
  TableSettings settings;
  // Null when the table has rows that cannot be read; faults is then compared instead.
  const char* points;  // the point list it becomes
  std::vector<std::pair<std::uint32_t, std::string>> faults = {};  // or the rows it cannot read
};

TEST(SpreadsheetTables, EachSavedFormIsRecognisedAndGivesThePointListOfItsWorkbook) {
  const SavedTable tables[] = {
      {"grouped_ru_utf8_semicolon.csv", "Russian CSV in UTF-8: narrow no-break spaces between thousands, quoted",
       {E::utf8, S::semicolon, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_ru_windows1251_semicolon.csv", "the same in Windows-1251: no-break spaces, CR LF",
       {E::windows1251, S::semicolon, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_ru_utf8_comma.csv", "Russian CSV with \",\" between fields: the decimal commas in quotes",
       {E::utf8, S::comma, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_ru_utf16_tab.txt", "Unicode text: UTF-16 without a byte order mark, tabs",
       {E::utf16le, S::tab, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_en_utf8_tab.txt", "English thousands, commas between them, in a tab file",
       {E::utf8, S::tab, D::point, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_en_utf8_semicolon.csv", "English thousands in a \";\" file",
       {E::utf8, S::semicolon, D::point, 1, {0, 1, 2, 3}},
       "grouped.points.txt"},
      {"negative_ru_utf8_semicolon.csv", "the minus sign U+2212", {E::utf8, S::semicolon, D::comma, 1, {0, 1, 2, 3}},
       "negative.points.txt"},
      {"negative_ru_utf16_tab.txt", "the minus sign U+2212 in Unicode text",
       {E::utf16le, S::tab, D::comma, 1, {0, 1, 2, 3}},
       "negative.points.txt"},
      {"negative_ru_windows1251_semicolon.csv", "Windows-1251 has no minus sign: the export wrote a dash",
       {E::windows1251, S::semicolon, D::comma, 1, {0, 1, 2, 3}}, nullptr,
       {{2, "в столбце 2 (X) «–120,500» — не число («–» — тире, а не минус)"},
        {3, "в столбце 3 (Y) «–8,750» — не число («–» — тире, а не минус)"}}},
      {"catalogue_ru_windows1251_semicolon.csv",
       "a numbered catalogue under two title lines: the names are the column called so, not the running number",
       {E::windows1251, S::semicolon, D::comma, 3, {1, 2, 3, 4}}, "grouped.points.txt"},
      {"catalogue_ru_utf8_tab.txt", "the same catalogue as tab text", {E::utf8, S::tab, D::comma, 3, {1, 2, 3, 4}},
       "grouped.points.txt"},
      {"two_row_header_ru_utf8_semicolon.csv", "a header in two rows: H's label stands in the upper one",
       {E::utf8, S::semicolon, D::comma, 2, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_lo_ru_utf8_semicolon.csv", "LibreOffice's Russian CSV in UTF-8: no-break spaces between thousands",
       {E::utf8, S::semicolon, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_lo_ru_windows1251_semicolon.csv", "the same in Windows-1251",
       {E::windows1251, S::semicolon, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_lo_ru_utf8_comma.csv", "LibreOffice's Russian CSV with \",\": every number in quotes",
       {E::utf8, S::comma, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_lo_ru_utf16_tab.txt", "LibreOffice's Unicode text: UTF-16 with its byte order mark, tabs",
       {E::utf16le, S::tab, D::comma, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"grouped_lo_en_utf8_comma.csv", "English CSV: the grouped numbers quoted between commas",
       {E::utf8, S::comma, D::point, 1, {0, 1, 2, 3}}, "grouped.points.txt"},
      {"catalogue_lo_ru_utf8_comma.csv",
       "the catalogue with \",\" between fields: notes quoted with their \";\", \",\" and doubled quotes",
       {E::utf8, S::comma, D::comma, 3, {1, 2, 3, 4}}, "grouped.points.txt"},
      {"catalogue_lo_ru_windows1251_semicolon.csv", "the catalogue as LibreOffice writes it in Windows-1251",
       {E::windows1251, S::semicolon, D::comma, 3, {1, 2, 3, 4}}, "grouped.points.txt"},
  };
  for (const SavedTable& t : tables) {
    SCOPED_TRACE(std::string(t.file) + ": " + t.why);
    const std::string bytes = table_file(t.file);
    const std::optional<TableRecognition> recognised = recognise_table(bytes);
    // Ends the test here, since the optional is dereferenced from the next line on.
    ASSERT_TRUE(recognised);
    // The file with dashes for minus signs must still get its settings right; only its certainty
    // is lost.
    EXPECT_EQ(recognised->sure(), t.points != nullptr) << "a row that cannot be read leaves the reading in doubt";
    const TableSettings* settings = &recognised->settings;
    // Compared as descriptions, so that a mismatch prints both readings in words.
    EXPECT_EQ(describe_table(*settings), describe_table(t.settings));
    const TableConversion conversion = convert_table(bytes, *settings);
    if (t.points != nullptr) {
      // Byte for byte: the digits, the count line and the line ends must all agree with the stored
      // list.
      EXPECT_EQ(conversion.point_list, table_file(t.points));
      // The message is evaluated only if the check fails, so front() is not called on an empty
      // list of errors.
      EXPECT_EQ(conversion.error_count, 0u) << conversion.errors.front().reason;
      continue;
    }
    // The sizes must agree before the loop indexes both lists by the same i.
    ASSERT_EQ(conversion.errors.size(), t.faults.size());
    for (std::size_t i = 0; i < t.faults.size(); ++i) {
      EXPECT_EQ(conversion.errors[i].line, t.faults[i].first);
      EXPECT_EQ(conversion.errors[i].reason, t.faults[i].second);
    }
  }
}

}  // namespace
}  // namespace korvani
