// A row of a table as the converter writes it onto the point list: rows of every shape at the
// edges of the room a row is given (long names and numbers, row numbers, «нет», quoted fields,
// one column chosen for several roles), each giving exactly its line or its fault; the table that
// once overflowed the row's buffer; and the number writers, which never write past their room.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pipeline/table/table_conversion.h"
#include "pipeline/table/table_fields.h"
#include "pipeline/table/table_import.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

constexpr int row_number = TableColumns::row_number;
constexpr int none = TableColumns::none;
using E = TextEncoding;
using S = Separator;
using D = DecimalMark;

std::string digits(std::size_t count, char digit = '7') { return std::string(count, digit); }

// The 84-byte table the fuzzer found (tests/data/README): the last field opens a quote that is
// never closed, so it takes the row's last ";" and is no number.
const char* const overflow_table = "table_name_and_y_in_one_column_84_bytes.csv";

TEST(TableRowRoom, TheTableThatOverflowedTheRowIsProposedWithEachColumnOnceAndReadsAsItsFault) {
  const std::string bytes = testing::test_data(overflow_table);
  ASSERT_EQ(bytes.size(), 84u);
  const std::optional<TableRecognition> recognised = recognise_table(bytes);
  ASSERT_TRUE(recognised);
  EXPECT_FALSE(recognised->sure()) << "its Y is no number";
  const TableSettings* settings = &recognised->settings;
  EXPECT_EQ(describe_table(*settings),
            "UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: имя — номер строки, X 1, "
            "Y 3, H — нет")
      << "the column of words is Y's by its label: not the names' too";
  EXPECT_TRUE(repeated_columns(settings->columns).empty());
  const TableConversion conversion = convert_table(bytes, *settings);
  EXPECT_EQ(conversion.point_list, "     0\r\n");
  ASSERT_EQ(conversion.errors.size(), 1u);
  EXPECT_EQ(conversion.errors[0].line, 2u);
  EXPECT_EQ(conversion.errors[0].reason, "в столбце 3 (Y) «" + digits(63) + ";» — не число");
}

TEST(TableRowRoom, TheTableThatOverflowedTheRowConvertsUnderTheSettingsOnceProposed) {
  // What the recognition proposed before: the names from Y's column, whose 63 digits were then
  // written a second time, past a buffer sized for the line once.
  const std::string bytes = testing::test_data(overflow_table);
  const TableSettings once_proposed{E::utf8, S::semicolon, D::comma, 1, {2, 0, 2, none}};
  EXPECT_EQ(repeated_columns_reason(once_proposed.columns),
            "столбец 3 выбран сразу для имени и Y, а каждый столбец можно выбрать только один раз");
  const TableConversion whole = convert_table(bytes, once_proposed);
  EXPECT_EQ(whole.point_list, "     0\r\n");
  ASSERT_EQ(whole.errors.size(), 1u);
  EXPECT_EQ(whole.errors[0].reason, "в столбце 3 (Y) «" + digits(63) + ";» — не число");
  // And block by block, as the load converts it while reading.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    TableConverter converter(once_proposed, bytes.size());
    const std::size_t taken = converter.convert(std::string_view(bytes).substr(0, cut), false);
    converter.convert(std::string_view(bytes).substr(taken), true);
    EXPECT_EQ(converter.finish().error_count, 1u) << "cut after " << cut;
  }
}

struct RowCase {
  const char* why;
  std::string row;
  TableColumns columns;
  std::string written;  // the point list's line without its CR LF, or empty for a fault
  std::string fault = {};
};

// Every row alone in a UTF-8 table of ";" with decimal commas, nothing skipped.
TEST(TableRowRoom, RowsOfEveryShapeAtTheEdgesOfTheirRoomGiveExactlyTheirLine) {
  const std::string long_name = "Пункт" + digits(2000, 'a');
  const std::vector<RowCase> cases = {
      {"the shortest row: a name of one byte, every coordinate «нет»", "p", {0, none, none, none}, "p 0 0 0"},
      {"the row number and «нет» everywhere: the row is all of the room's fixed part", "x",
       {row_number, none, none, none}, "1 0 0 0"},
      {"one byte of a field for all four roles", "7", {0, 0, 0, 0}, "7 7 7 7"},
      {"a long name, short numbers", long_name + ";1;2;3", {0, 1, 2, 3}, long_name + " 1 2 3"},
      {"a long name chosen for the name and nothing else, every coordinate «нет»", long_name,
       {0, none, none, none}, long_name + " 0 0 0"},
      {"numbers of 300 digits, the longest read in one pass", "p;" + digits(300) + ";" + digits(300, '8') + ";1",
       {0, 1, 2, 3}, "p " + digits(300) + " " + digits(300, '8') + " 1"},
      {"a number of 301 digits, read the general way", "p;" + digits(301) + ";1;2", {0, 1, 2, 3},
       "p " + digits(301) + " 1 2"},
      {"a number beyond a double's range", "p;" + digits(310) + ";1;2", {0, 1, 2, 3}, "",
       "в столбце 2 (X) «" + digits(310) + "» — число вне пределов"},
      {"one long number for X, Y and H", "p;6512300,12345678;5", {0, 1, 1, 1},
       "p 6512300.12345678 6512300.12345678 6512300.12345678"},
      {"one column of 300 digits for all four roles", digits(300), {0, 0, 0, 0},
       digits(300) + " " + digits(300) + " " + digits(300) + " " + digits(300)},
      {"a number of 301 digits for X, Y and H, numbered by row", digits(301), {row_number, 0, 0, 0},
       "1 " + digits(301) + " " + digits(301) + " " + digits(301)},
      {"grouped thousands chosen twice lose their spaces twice", "p;1 234 567,5", {0, 1, 1, none},
       "p 1234567.5 1234567.5 0"},
      {"a plus and an exponent", "p;+1,5e3;-2e-3;+0", {0, 1, 2, 3}, "p 1.5e3 -2e-3 0"},
      {"quoted fields, closed", "\"p 1\";\"1,5\";\"2\";\"3\"", {0, 1, 2, 3}, "p 1 1.5 2 3"},
      {"a quoted name with doubled quotes, chosen for the name only", "\"say \"\"hi\"\"\";1;2", {0, 1, 2, none},
       "say \"hi\" 1 2 0"},
      {"a quoted number with text after its closing quote", "p;\"1,5\"0;2", {0, 1, 2, none}, "p 1.50 2 0"},
      {"a quote never closed takes the rest of the row, separators included", "p;1;\"" + digits(40) + ";9",
       {0, 1, 2, none}, "", "в столбце 3 (Y) «" + digits(40) + ";9» — не число"},
      {"a quote never closed, a long number that is one", "p;1;\"" + digits(200), {0, 1, 2, none},
       "p 1 " + digits(200) + " 0"},
      {"the same unclosed quote for the name and Y: its digits are written twice before it fails",
       "11,6;2;\"" + digits(200) + ";", {2, 0, 2, none}, "", "в столбце 3 (Y) «" + digits(200) + ";» — не число"},
      {"the unclosed quote for the name, X, Y and H", "\"" + digits(100), {0, 0, 0, 0},
       digits(100) + " " + digits(100) + " " + digits(100) + " " + digits(100)},
      {"a quoted field of doubled quotes only, for the name and X", "\"\"\"\"\"\";1", {0, 0, 1, none}, "",
       "в столбце 1 (X) «\"\"» — не число"},
      {"digits then a letter: all the digits are written before the letter is found", "p;" + digits(250) + "x",
       {0, 1, 1, 1}, "", "в столбце 2 (X) «" + digits(250) + "x» — не число"},
      {"a decimal point where commas are set", "p;1.5;2", {0, 1, 2, none}, "",
       "в столбце 2 (X) «1.5» — не число при десятичной запятой"},
      {"an en dash for a minus, as an export to Windows-1251 writes the minus sign: named, not read",
       "p;\u2013" "5,5;2", {0, 1, 2, none}, "", "в столбце 2 (X) «\u2013" "5,5» — не число («\u2013» — тире, а не минус)"},
      {"an em dash likewise", "p;1;\u2014" "2 500", {0, 1, 2, none}, "",
       "в столбце 3 (Y) «\u2014" "2 500» — не число («\u2014» — тире, а не минус)"},
      {"a dash that stands for no value is no number", "p;1;\u2013", {0, 1, 2, none}, "", "в столбце 3 (Y) «\u2013» — не число"},
      {"the minus sign U+2212 is a minus", "p;\u2212" "5,5;\u2212" "2 500", {0, 1, 2, none}, "p -5.5 -2500 0"},
      {"the minus sign in an exponent, as Gnumeric writes a small number in text", "p;1E\u2212" "07;\u2212" "2,5e\u2212" "3",
       {0, 1, 2, none}, "p 1E-07 -2.5e-3 0"},
      {"an empty coordinate", "p;;2", {0, 1, 2, none}, "", "в столбце 2 (X) пусто"},
      {"an empty name", ";1;2", {0, 1, 2, none}, "", "нет имени точки в столбце 1"},
      {"too few fields for the column chosen", "p;1", {0, 1, 5, none}, "", "полей в строке: 2, а нужно не меньше 6"},
      {"columns below the sentinels are the sentinels", "p;1;2", {-7, 1, -3, -100}, "1 1 0 0"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.why);
    const TableSettings settings{E::utf8, S::semicolon, D::comma, 0, c.columns};
    const TableConversion conversion = convert_table(c.row + "\r\n", settings);
    if (c.written.empty()) {
      EXPECT_EQ(conversion.point_list, "     0\r\n");
      ASSERT_EQ(conversion.errors.size(), 1u);
      EXPECT_EQ(conversion.errors[0].line, 1u);
      EXPECT_EQ(conversion.errors[0].reason, c.fault);
    } else {
      EXPECT_EQ(conversion.point_list, "     1\r\n" + c.written + "\r\n");
      EXPECT_EQ(conversion.error_count, 0u) << (conversion.errors.empty() ? "" : conversion.errors[0].reason);
    }
  }
}

// A short row after a long one, and a long one after many short ones: the buffer a row is
// written in is kept from row to row and grows only when a row needs more room.
TEST(TableRowRoom, RowsOfEveryLengthInTurnAndRowNumbersGainingDigits) {
  std::string bytes;
  std::string expected;
  const int rows = 1200;
  for (int i = 1; i <= rows; ++i) {
    const std::size_t length = static_cast<std::size_t>(i * 37 % 300 + 1);  // up to 300 digits: numbers
    bytes += digits(length) + "\n";
    expected += std::to_string(i) + " " + digits(length) + " " + digits(length) + " 0\r\n";
  }
  const TableSettings settings{E::utf8, S::semicolon, D::comma, 0, {row_number, 0, 0, none}};
  const TableConversion conversion = convert_table(bytes, settings);
  EXPECT_EQ(conversion.error_count, 0u);
  const std::string count = conversion.point_list.substr(0, conversion.point_list.find("\r\n") + 2);
  EXPECT_EQ(count, std::string(count.size() - 6, ' ') + "1200\r\n");
  // Compared without printing three hundred thousand sevens when they differ.
  EXPECT_TRUE(conversion.point_list.substr(count.size()) == expected) << "the points' lines differ";
}

// Each column once: which roles share one, in the words of the messages.
TEST(TableRowRoom, AColumnChosenForSeveralRolesIsNamedWithThem) {
  const struct {
    TableColumns columns;
    std::vector<std::string> clauses;
  } rows[] = {
      {{0, 1, 2, 3}, {}},
      {{row_number, 0, 1, none}, {}},
      {{row_number, 0, 1, row_number}, {}},
      {{0, 1, 1, 3}, {"столбец 2 выбран сразу для X и Y"}},
      {{0, 1, 1, 1}, {"столбец 2 выбран сразу для X, Y и H"}},
      {{2, 0, 2, none}, {"столбец 3 выбран сразу для имени и Y"}},
      {{0, 0, 1, 1}, {"столбец 1 выбран сразу для имени и X", "столбец 2 выбран сразу для Y и H"}},
      {{0, 1, 0, 1}, {"столбец 1 выбран сразу для имени и Y", "столбец 2 выбран сразу для X и H"}},
      {{4, 4, 4, 4}, {"столбец 5 выбран сразу для имени, X, Y и H"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe_table({E::utf8, S::semicolon, D::point, 0, row.columns}));
    EXPECT_EQ(repeated_columns(row.columns), row.clauses);
  }
  EXPECT_EQ(repeated_columns_reason({0, 1, 2, 3}), "");
  EXPECT_EQ(repeated_columns_reason({0, 0, 1, 1}),
            "столбец 1 выбран сразу для имени и X, столбец 2 выбран сразу для Y и H, а каждый столбец можно выбрать "
            "только один раз");
}

// Fields of every form the writers meet, numbers and not: each is written into a block of
// exactly its own length (AddressSanitizer sees a byte past it), and into one byte less, which
// is refused before a byte is written.
TEST(TableNumberRoom, TheNumberWritersNeverWritePastTheirRoom) {
  const std::vector<std::string> fields = {
      "",        "7",        "-",       "-7",           ",",        "1,5",         "1,2,3",     "12 345,5",
      "1 2",     "+1,5e3",   "1e",      "1e+",          "-2e-300",  "1e999",       digits(300), digits(301),
      digits(310), digits(299) + "x", digits(250) + ",", "-" + digits(400) + ",5", "7 777 777 777", "\xC2\xA0" "1",
  };
  for (const std::string& field : fields) {
    for (const DecimalMark mark : {D::point, D::comma}) {
      SCOPED_TRACE(field + (mark == D::comma ? " (comma)" : " (point)"));
      // A heap block of the field's length exactly (one byte for an empty field, not written).
      const std::size_t room = field.size();
      const auto exact = std::make_unique<char[]>(room == 0 ? 1 : room);
      std::size_t length = 0;
      const table::NumberCheck check = table::write_table_number(field, mark, true, exact.get(), room, length);
      if (check == table::NumberCheck::ok) {
        EXPECT_LE(length, room);
      }

      if (field.empty()) continue;
      // One byte short: nothing is written at all.
      std::string block(room, '#');
      length = 0;
      EXPECT_EQ(table::write_plain_number(field, mark == D::comma ? ',' : '.', block.data(), room - 1), 0u);
      EXPECT_THROW(table::write_table_number(field, mark, true, block.data(), room - 1, length), std::length_error);
      EXPECT_EQ(block, std::string(room, '#'));
    }
  }
}

}  // namespace
}  // namespace korvani
