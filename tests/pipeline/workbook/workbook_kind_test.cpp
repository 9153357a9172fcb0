/*
 * Checks that a workbook is told by its bytes, and what becomes of it when its name stands in the
 * point list's or the coordinate list's field. The recognition tests ask starts_as_archive first
 * and recognise_workbook after it. The load tests write a fixture to disk, put its name into a
 * MainState and run the loader against a ScriptedHost, whose recorded messages are compared with
 * the wording expected. A refusal must leave the state as it was, while an accepted workbook waits
 * in pending_table, where choose_pending_sheet can then turn to another sheet.
 */
#include "pipeline/workbook/workbook_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "pipeline/commands/load_source.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using testing::ScriptedHost;
using testing::TempDir;
using testing::test_data;
using testing::write_file;

// Each file is told by its bytes; the fixtures are made by tests/data/workbooks/make_workbooks.sh.
TEST(RecogniseWorkbook, TellsEachKindByItsBytes) {
  // The last two rows are archives by their first bytes alone. A ZIP keeps its directory at the
  // end, so the first 3000 bytes of an .xlsx have lost it. The empty ZIP is just the 22-byte end
  // record, a 4-byte mark and 18 zeros, with its lengths given outright because of those zeros.
  const struct {
    const char* why;
    std::string bytes;
    WorkbookKind kind;
  } rows[] = {
      {"an .xlsx written by a spreadsheet", test_data("workbooks/catalogue.xlsx"), WorkbookKind::xlsx},
      {"an .ods written by a spreadsheet", test_data("workbooks/catalogue.ods"), WorkbookKind::ods},
      {"an Excel 97-2003 workbook", test_data("workbooks/catalogue.xls"), WorkbookKind::compound},
      {"an Excel 97-2003 workbook under a password", test_data("workbooks/encrypted.xls"), WorkbookKind::compound},
      {"an .ods under a password: its manifest says so", test_data("workbooks/encrypted.ods"),
       WorkbookKind::encrypted},
      {"a ZIP of a point list", test_data("workbooks/not_a_workbook.zip"), WorkbookKind::other_archive},
      {"an .xlsx cut short: its parts cannot be found", test_data("workbooks/catalogue.xlsx").substr(0, 3000),
       WorkbookKind::other_archive},
      {"the empty ZIP", std::string("PK\x05\x06", 4) + std::string(18, '\0'), WorkbookKind::other_archive},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // An assertion, since the kind is asked only of bytes that start as an archive; if this fails,
    // the comparison below would mean nothing.
    ASSERT_TRUE(starts_as_archive(row.bytes));
    EXPECT_EQ(recognise_workbook(row.bytes), row.kind);
  }
}

// A point list may well begin with the letters PK or be empty, so a partial mark must not count:
// "PK" and a space is still text, and so are three bytes of the compound file's longer mark.
TEST(RecogniseWorkbook, TextIsNoArchive) {
  const char* rows[] = {
      "3\r\nA 1 2 3\r\n",  // a point list
      "PK 1 2 3\r\n",      // a name that starts as a ZIP does
      "",                  // an empty file
      "\xD0\xCF\x11",      // the start of a compound file's mark only
  };
  for (const char* bytes : rows) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(starts_as_archive(bytes));
  }
}

// Loaded as either list, a workbook Korvani does not read is refused with what to do, and
// nothing changes; the name does not matter.
TEST(LoadWorkbook, AnArchiveIsRefusedAtItsLoad) {
  const struct {
    const char* why;
    const char* fixture;
    // The name on disk and in the message, which need not match the fixture: encrypted.ods is
    // loaded as catalogue.ods and the ZIP as list.txt, so the refusal can only have come from the
    // bytes.
    const char* name;
    const char* refusal;
  } rows[] = {
      {"an .xls", "catalogue.xls", "catalogue.xls",
       "Файл \"catalogue.xls\" — книга Excel 97–2003 (.xls) или книга, зашифрованная паролем: Korvani такие не "
       "читает; сохраните книгу как .xlsx, .ods или CSV (без пароля)."},
      {"an .ods under a password", "encrypted.ods", "catalogue.ods",
       "Файл \"catalogue.ods\" — книга, зашифрованная паролем: Korvani её не читает; снимите пароль, сохраните книгу "
       "как .xlsx, .ods или CSV."},
      {"a ZIP named as a point list", "not_a_workbook.zip", "list.txt",
       "Файл \"list.txt\" — архив ZIP, но не книга .xlsx или .ods (или книга повреждена), и не список точек; "
       "сохраните книгу как .xlsx, .ods или CSV."},
  };
  for (const auto& row : rows) {
    // The same wording is expected from both fields.
    for (const bool coordinates : {false, true}) {
      SCOPED_TRACE(std::string(row.why) + (coordinates ? " as a coordinate list" : " as a point list"));
      TempDir dir;
      write_file(row.name, test_data(std::string("workbooks/") + row.fixture));
      MainState state;
      // Gives the state some text to lose, so that the check after the load can tell a view left
      // alone from one that was cleared.
      state.source_view.set_text("earlier\r\n");
      (coordinates ? state.file_name2 : state.file_name1) = row.name;
      // Taken after the setup above, so a difference found later comes from the load and not from
      // preparing it.
      const MainState before = state;
      ScriptedHost host;
      // Starts as a value the test does not expect: if the command ended before assigning it, the
      // comparison with refused would fail.
      LoadResult result = LoadResult::loaded;
      // True here means the command ran to its end. A refusal is an ordinary outcome, told through
      // the host's messages, and its list of errors stays empty.
      EXPECT_TRUE(run_command(host, [&] {
        result = coordinates ? load_coordinate_list(state, host) : load_point_list(state, host);
      }));
      EXPECT_EQ(result, LoadResult::refused);
      EXPECT_EQ(host.messages, std::vector<std::string>{row.refusal});
      EXPECT_TRUE(host.errors.empty());
      EXPECT_EQ(state.source_view.whole_text(), "earlier\r\n");
      EXPECT_EQ(state.enabled, before.enabled);
      EXPECT_FALSE(state.pending_table.has_value());
    }
  }
}

// A workbook loaded as a point list waits as the table of its first sheet with data, read under
// UTF-8, tabs and decimal points; in the coordinate list's field it is refused, with where to
// load it instead.
TEST(LoadWorkbook, AWorkbookWaitsAsTheTableOfItsFirstSheetWithData) {
  for (const char* file : {"catalogue.xlsx", "catalogue.ods"}) {
    SCOPED_TRACE(file);
    TempDir dir;
    write_file(file, test_data(std::string("workbooks/") + file));
    MainState state;
    state.file_name1 = file;
    ScriptedHost host;
    // An assertion, because the lines below look inside pending_table, which is filled only when
    // the load ends in a table.
    ASSERT_EQ(load_point_list(state, host), LoadResult::table);
    ASSERT_TRUE(state.pending_table);
    const PendingTable& table = *state.pending_table;
    EXPECT_EQ(table.sheets.size(), 3u);
    // Sheets are counted from 0, so this is the second of three: the first holds no data and is
    // passed over.
    EXPECT_EQ(table.sheet, 1u);
    // The chosen sheet's text takes the place of a file's bytes, so the table import works on it
    // as it would on a text file.
    EXPECT_EQ(table.bytes, table.sheets[1].text);
    EXPECT_EQ(table.recognised.settings.separator, Separator::tab);
    EXPECT_EQ(table.recognised.settings.skip, 2);
    EXPECT_TRUE(table.recognised.sure());
    // Choosing a sheet replaces the text and recognises it afresh: the rows to skip go from 2 to
    // 1. The checks after it go through state again and not through the reference taken earlier.
    choose_pending_sheet(state, 2);
    EXPECT_EQ(state.pending_table->bytes, state.pending_table->sheets[2].text);
    EXPECT_EQ(state.pending_table->recognised.settings.skip, 1);

    // A fresh state with the other field filled, so that the table left waiting above plays no
    // part in this refusal.
    MainState coordinates;
    coordinates.file_name2 = file;
    ScriptedHost refused;
    EXPECT_EQ(load_coordinate_list(coordinates, refused), LoadResult::refused);
    // The message names the format by its extension: substr(9) drops the nine letters of
    // "catalogue" and leaves .xlsx or .ods. Renaming the fixtures would mean changing this number.
    EXPECT_EQ(refused.messages, std::vector<std::string>{"Файл \"" + std::string(file) + "\" — книга " +
                                                         std::string(file).substr(9) +
                                                         ", а не список координат: загрузите её как список точек "
                                                         "(LeicaIdx.txt), и она откроется в «Импорт таблицы»."});
  }
}

}  // namespace
}  // namespace korvani
