// Tables as surveyors have them: what is recognised in each kind of file, the point list it
// becomes, and every kind of row that cannot be read, with its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/numbers/parse_number.h"
#include "pipeline/point_list.h"
#include "pipeline/table/table_conversion.h"
#include "pipeline/table/table_fields.h"
#include "pipeline/table/table_import.h"
#include "pipeline/table/table_labels.h"
#include "pipeline/text/text_encoding.h"

namespace korvani {
namespace {

// UTF-16 bytes of a text, with the byte order mark a spreadsheet writes first.
std::string utf16(const std::u16string& text, bool little_endian) {
  // The mark is U+FEFF in the byte order of the text: FF FE with the low byte first, FE FF with
  // the high byte first.
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  // Goes by code units, not by characters, so a surrogate pair needs no special case: U+1F600 is
  // the units D83D DE00 and becomes 3D D8 00 DE in little endian.
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

// Stand in place of a field index in the column settings. With row_number as the name, points are
// called 1, 2 and so on; with none as H, the height is written as 0.
constexpr int row_number = TableColumns::row_number;
constexpr int none = TableColumns::none;
using E = TextEncoding;
using S = Separator;
using D = DecimalMark;

// One input file with the reading and the point list expected of it. The settings are written in
// the order encoding, separator, decimal mark, lines to skip, and the fields of name, X, Y and H
// counted from 0.
struct FileCase {
  const char* why;
  std::string bytes;
  std::optional<TableSettings> settings;  // nothing: loads as a point list
  std::string point_list;                 // what the table becomes
};

// Columns give the field for each role, so {0, 3, 2, 1} under "id,Z,Easting,Northing" takes X from
// field 3 and H from field 1: 12.5,300.25,400.75 comes out as 400.75 300.25 12.5. Digits are kept
// as they stand, so 2254105,000 becomes 2254105.000 with its zeros. Literals are split after a
// byte such as "\xA0" where a digit or a letter from a to f follows, because a hexadecimal escape
// would swallow that character too.
const FileCase file_cases[] = {
    {"a spreadsheet's CSV on a Russian Windows: Windows-1251, \";\", decimal commas, thousands apart",
     "\xC8\xEC\xFF;X;Y;H\r\n"
     "\xCF\xF3\xED\xEA\xF2 1;2\xA0" "254\xA0" "100,125;6 512 300,5;101,3\r\n"
     "\xCF\xF3\xED\xEA\xF2 2;2254105,000;6512310,000;99,875\r\n",
     TableSettings{E::windows1251, S::semicolon, D::comma, 1, {0, 1, 2, 3}},
     "     2\r\nПункт 1 2254100.125 6512300.5 101.3\r\nПункт 2 2254105.000 6512310.000 99.875\r\n"},
    {"a spreadsheet's Unicode text: UTF-16 LE with its mark, tabs",
     utf16(u"Точка\tX\tY\tH\r\nА1\t10,5\t20,25\t1\r\nА2\t11\t21\t2\r\n", true),
     TableSettings{E::utf16le, S::tab, D::comma, 1, {0, 1, 2, 3}},
     "     2\r\nА1 10.5 20.25 1\r\nА2 11 21 2\r\n"},
    {"UTF-16 BE",
     utf16(u"N\tE\tName\r\n5.5\t6.5\tp\r\n", false),
     TableSettings{E::utf16be, S::tab, D::point, 1, {2, 0, 1, none}},
     "     1\r\np 5.5 6.5 0\r\n"},
    {"a CAD or GIS export: UTF-8, \",\", decimal points, quoted names, H before X",
     "id,Z,Easting,Northing\n\"Pole, north\",12.5,300.25,400.75\n\"Say \"\"hi\"\"\",1,2,3\n",
     TableSettings{E::utf8, S::comma, D::point, 1, {0, 3, 2, 1}},
     "     2\r\nPole, north 400.75 300.25 12.5\r\nSay \"hi\" 3 2 1\r\n"},
    {"a list typed in Notepad and saved as ANSI: Windows-1251 with its count line",
     "3\r\n\xD0\xE5\xEF" "1 100.0 200.0 1.0\r\n\xD0\xE5\xEF" "2 101.5 201.5 2.0\r\n\xD1\xF2 102 202 3\r\n",
     TableSettings{E::windows1251, S::spaces, D::point, 1, {0, 1, 2, 3}},
     "     3\r\nРеп1 100.0 200.0 1.0\r\nРеп2 101.5 201.5 2.0\r\nСт 102 202 3\r\n"},
    {"three numbers without names or header: numbered by row",
     "1,5;2,5;3\n4;5;6,75\n",
     TableSettings{E::utf8, S::semicolon, D::comma, 0, {row_number, 0, 1, 2}},
     "     2\r\n1 1.5 2.5 3\r\n2 4 5 6.75\r\n"},
    {"a title and a blank line before the header; a blank row between points",
     "Объект Север\n\nИмя;Х;У\np1;1,5;2\n\np2;3;4\n",
     TableSettings{E::utf8, S::semicolon, D::comma, 3, {0, 1, 2, none}},
     "     2\r\np1 1.5 2 0\r\np2 3 4 0\r\n"},
    {"numbers grouped by no-break spaces in UTF-8 with \";\": no-break spaces split no fields",
     "Orlan;588\u00A0" "240,000;2\u00A0" "254\u00A0" "100,000\nP2;593\u00A0" "500,000;2\u00A0" "325\u00A0" "500,000\n",
     TableSettings{E::utf8, S::semicolon, D::comma, 0, {0, 1, 2, none}},
     "     2\r\nOrlan 588240.000 2254100.000 0\r\nP2 593500.000 2325500.000 0\r\n"},
    {"English thousands in a tab file: the commas group, they do not split",
     "Rp1\t2,187,465.125\t5,535,123.5\t100.5\nRp2\t2,187,470.000\t5,535,130.25\t−1.5\n",
     TableSettings{E::utf8, S::tab, D::point, 0, {0, 1, 2, 3}},
     "     2\r\nRp1 2187465.125 5535123.5 100.5\r\nRp2 2187470.000 5535130.25 -1.5\r\n"},
    {"English thousands in a \";\" file", "Rp1;2,187,465.125;5,535,123.5;1.5\nRp2;2,187,470.5;5,535,130.25;2\n",
     TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 1, 2, 3}},
     "     2\r\nRp1 2187465.125 5535123.5 1.5\r\nRp2 2187470.5 5535130.25 2\r\n"},
    {"English thousands in a \";\" file of three columns: \",\" finds more numbers, but only by cutting them",
     "Rp1;2,187,465.125;5,535,123.5\nRp2;2,187,470.5;5,535,130.25\n",
     TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 1, 2, none}},
     "     2\r\nRp1 2187465.125 5535123.5 0\r\nRp2 2187470.5 5535130.25 0\r\n"},
    {"the same in a tab file", "Rp1\t2,187,465.125\t5,535,123.5\nRp2\t2,187,470.5\t5,535,130.25\n",
     TableSettings{E::utf8, S::tab, D::point, 0, {0, 1, 2, none}},
     "     2\r\nRp1 2187465.125 5535123.5 0\r\nRp2 2187470.5 5535130.25 0\r\n"},
    {"a Russian CSV with \",\" between fields: the numbers' decimal commas stand in quotes",
     "Rp1,\"6535026,39\",\"2254100,12\",\"101,5\"\nRp2,\"6535030\",\"2254105,5\",\"99,25\"\n",
     TableSettings{E::utf8, S::comma, D::comma, 0, {0, 1, 2, 3}},
     "     2\r\nRp1 6535026.39 2254100.12 101.5\r\nRp2 6535030 2254105.5 99.25\r\n"},
    {"the minus sign U+2212 in Unicode text",
     utf16(u"Rp1\t\u2212" "10,5\t20\t\u2212" "0,75\r\nRp2\t11\t\u2212" "21\t1\r\n", true),
     TableSettings{E::utf16le, S::tab, D::comma, 0, {0, 1, 2, 3}},
     "     2\r\nRp1 -10.5 20 -0.75\r\nRp2 11 -21 1\r\n"},
    {"a numbered catalogue: the names are the column called so, not the running number before it",
     "№ п/п;Название пункта;Х, м;У, м;Н, м;Примечание\n1;Rp1;10,5;20,5;1,5;знак\n2;Rp2;11;21;2;\n",
     TableSettings{E::utf8, S::semicolon, D::comma, 1, {1, 2, 3, 4}}, "     2\r\nRp1 10.5 20.5 1.5\r\nRp2 11 21 2\r\n"},
    {"a running number without a name column names the points; a notes column never does",
     "N п/п;Примечание;X;Y\n1;старый знак;10;20\n2;новый;11;21\n",
     TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 2, 3, none}}, "     2\r\n1 10 20 0\r\n2 11 21 0\r\n"},
    {"«№ точки» is the points' own number", "№ точки;Координата X;Координата Y\n101;10;20\n102;11;21\n",
     TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, none}}, "     2\r\n101 10 20 0\r\n102 11 21 0\r\n"},
    {"a header in two rows: X and Y below a label that spans them, H's label above",
     "Точка;Координаты, м;;Отметка, м;\n;X;Y;;\nRp1;10,5;20,5;1,5;\nRp2;11;21;2;\n",
     TableSettings{E::utf8, S::semicolon, D::comma, 2, {0, 1, 2, 3}}, "     2\r\nRp1 10.5 20.5 1.5\r\nRp2 11 21 2\r\n"},
    {"a header in two rows with the units below", "Пункт\tX\tY\tH\n\tм\tм\tм\nRp1\t10\t20\t1\n",
     TableSettings{E::utf8, S::tab, D::point, 2, {0, 1, 2, 3}}, "     1\r\nRp1 10 20 1\r\n"},
    {"title lines and a blank row above the header; notes holding the separator, commas and quotes",
     "Каталог координат\nМСК, зона 1\n\nИмя;X;Y;H;Примечание\nRp1;10;20;1;\"грунт; \"\"Рп\"\", знак\"\nRp2;11;21;2;\n",
     TableSettings{E::utf8, S::semicolon, D::point, 4, {0, 1, 2, 3}}, "     2\r\nRp1 10 20 1\r\nRp2 11 21 2\r\n"},
    {"a point list as the program reads it stays one", "2\r\np1 1.5 2.5 3.5\r\np2 4 5 6\r\n", std::nullopt, ""},
    {"with a UTF-8 mark too", "\xEF\xBB\xBF" "1\np1 1 2 3\n", std::nullopt, ""},
    {"a point list whose third entry has a decimal comma: a fault, not a table",
     "3\np1 1.5 2 3\np2 1 2 3\np3 3,5 4 5\n", std::nullopt, ""},
    {"a point list without its count line", "p1 1 2 3\np2 4 5 6\n", std::nullopt, ""},
    {"a spreadsheet's text export: UTF-8, every field split by a tab, numeric names",
     "1\t588240.000\t2254100.000\t325.000\r\n2\t593500.000\t2325500.000\t215.700\r\n",
     TableSettings{E::utf8, S::tab, D::point, 0, {0, 1, 2, 3}},
     "     2\r\n1 588240.000 2254100.000 325.000\r\n2 593500.000 2325500.000 215.700\r\n"},
    {"the same with its count line", "2\r\n1\t1.5\t2.5\t3.5\r\n2\t4\t5\t6\r\n",
     TableSettings{E::utf8, S::tab, D::point, 1, {0, 1, 2, 3}}, "     2\r\n1 1.5 2.5 3.5\r\n2 4 5 6\r\n"},
    {"the same with a header line", "Name\tX\tY\tH\r\np1\t1.5\t2.5\t3.5\r\n",
     TableSettings{E::utf8, S::tab, D::point, 1, {0, 1, 2, 3}}, "     1\r\np1 1.5 2.5 3.5\r\n"},
    {"a point list with one tab between X and Y: a fault found where it stands, not a table",
     "2\np1 1.5\t2 3\np2 1 2 3\n", std::nullopt, ""},
    {"prose", "Это не список точек.\nСовсем.\n", std::nullopt, ""},
    {"an empty file", "", std::nullopt, ""},
};

TEST(TableImport, EachKindOfFileIsRecognisedAndBecomesItsPointList) {
  for (const FileCase& c : file_cases) {
    SCOPED_TRACE(c.why);
    const std::optional<TableRecognition> recognised = recognise_table(c.bytes);
    // After this both optionals are filled or both are empty, so the one check of recognised below
    // also covers the later use of c.settings.
    ASSERT_EQ(recognised.has_value(), c.settings.has_value());
    if (!recognised) continue;
    const TableSettings* got = &recognised->settings;
    // The streamed reason is evaluated only on failure; a sure reading never reaches front().
    EXPECT_TRUE(recognised->sure()) << recognised->doubts.front().reason;
    // Compared by name, so that a failure shows the encodings in words.
    EXPECT_EQ(encoding_name(got->encoding), encoding_name(c.settings->encoding));
    EXPECT_EQ(got->separator, c.settings->separator);
    EXPECT_EQ(got->decimal, c.settings->decimal);
    EXPECT_EQ(got->skip, c.settings->skip);
    EXPECT_EQ(got->columns, c.settings->columns) << describe_table(*got);
    if (c.point_list.empty()) continue;
    // Uses the settings just recognised, so the point list tests recognition and conversion
    // together.
    const TableConversion conversion = convert_table(c.bytes, *got);
    EXPECT_EQ(conversion.point_list, c.point_list);
    EXPECT_EQ(conversion.error_count, 0u);
  }
}

// The one rule of what a point entry is, which the recognition and the normalisation share: the
// last three words split at spaces are numbers.
TEST(TableImport, APointEntryIsNameAndThreeNumbersSplitAtSpaces) {
  // The words are counted from the end of the line, so whatever stands before the last three
  // belongs to the name. "Orlan 1\t2 3" splits at spaces into "Orlan", "1\t2" and "3": the tab
  // joins two numbers into one word that is no number, and the line is refused. In "my\tpt 1 2 3"
  // the tab lies in the name and does no harm.
  const struct {
    const char* why;
    std::string_view line;
    bool entry;
  } cases[] = {
      {"a name and three numbers", "Orlan 588240.000 2254100.000 325.000", true},
      {"three numbers alone", "1.0 2.0 3.0", true},
      {"blanks and tabs at both ends", "\t  Orlan 1 2 3 \t", true},
      {"a tab inside the name moves no number", "my\tpt 1 2 3", true},
      {"a name of several words", "my pt 1 2 3", true},
      {"a tab between X and Y", "Orlan 1\t2 3", false},
      {"a tab between Y and Z", "Orlan 1 2\t3", false},
      {"every field split by tabs", "1\t588240.000\t2254100.000\t325.000", false},
      {"two numbers", "1 2", false},
      {"a word after the numbers", "p 1 2 3 x", false},
      {"a decimal comma", "p 1,5 2 3", false},
      {"the count line", "     7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reads_as_point_entry(c.line), c.entry) << c.why;
}

TEST(TableImport, EveryRowThatCannotBeReadIsNamedWithItsLineAndReason) {
  // Each row has one fault at most, so each error can be tied to its cause. The numbers at the
  // right are the line numbers the errors must carry; they count the header and the blank row as
  // well.
  const std::string bytes =
      "Имя;X;Y;H\n"                 // 1: skipped
      "p1;1,5;2;3\n"                // 2: a point
      "p2;1,5;2\n"                  // 3: too few fields
      ";1;2;3\n"                    // 4: no name
      "p4;1.5;2;3\n"                // 5: a decimal point where commas are set
      "p5;abc;2;3\n"                // 6: not a number
      "p6;1;;3\n"                   // 7: empty
      "p7;1;2;1e999\n"              // 8: too large
      "p8;12 34;2;3\n"              // 9: a space that is not grouping by thousands
      " ; ; ; \n"                   // 10: nothing in it: skipped
      "p9;1 234 567,5;-2;+3\n"      // 11: a point
      "\xD2;1;2;3\n";               // 12: a byte that is not UTF-8
  // Set by hand and not recognised, so that the faulty rows cannot sway the choice of settings.
  const TableSettings settings{E::utf8, S::semicolon, D::comma, 1, {0, 1, 2, 3}};
  const TableConversion conversion = convert_table(bytes, settings);
  // The count line gives the points accepted, not the rows read. Signs and grouping are normalised
  // on the way: "1 234 567,5" becomes 1234567.5, "+3" loses its plus, and "-2" keeps its minus.
  EXPECT_EQ(conversion.point_list, "     2\r\np1 1.5 2 3\r\np9 1234567.5 -2 3\r\n");
  // One entry for each line of the point list: 0 for the count line, which comes from no row, then
  // the table lines of p1 and p9.
  EXPECT_EQ(conversion.source_lines, (std::vector<std::uint32_t>{0, 2, 11}));
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {3, "полей в строке: 3, а нужно не меньше 4"},
      {4, "нет имени точки в столбце 1"},
      {5, "в столбце 2 (X) «1.5» — не число при десятичной запятой"},
      {6, "в столбце 2 (X) «abc» — не число"},
      {7, "в столбце 3 (Y) пусто"},
      {8, "в столбце 4 (H) «1e999» — число вне пределов"},
      {9, "в столбце 2 (X) «12 34» — не число"},
      {12, "в строке байты, которые не читаются в кодировке UTF-8: выберите другую кодировку"},
  };
  ASSERT_EQ(conversion.errors.size(), expected.size());
  EXPECT_EQ(conversion.error_count, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(conversion.errors[i].line, expected[i].first);
    EXPECT_EQ(conversion.errors[i].reason, expected[i].second);
  }
}

TEST(TableImport, AMillionBadRowsKeepTheFirstThousandAndCountAll) {
  std::string bytes;
  // "x" stands where X should be, so no row gives a point.
  for (int i = 0; i < 5000; ++i) bytes += "p;x;1;2\n";
  const TableConversion conversion = convert_table(bytes, TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 1, 2, 3}});
  // The count goes on after the list of errors is full, so a surveyor can be told the true total.
  EXPECT_EQ(conversion.error_count, 5000u);
  EXPECT_EQ(conversion.errors.size(), TableConversion::errors_kept);
  // No line is skipped and each one fails, so the nth error is on line n. The last one kept being
  // on line errors_kept proves that the list holds the first errors and not the latest.
  EXPECT_EQ(conversion.errors.back().line, TableConversion::errors_kept);
  // With no point at all the list still has its count line.
  EXPECT_EQ(conversion.point_list, "     0\r\n");
}

TEST(TableImport, SettingsTheSurveyorChangesAreTheOnesUsed) {
  const std::string bytes = "Имя;X;Y;H\np1;1;2;3\n";
  TableSettings settings = recognise_table(bytes)->settings;
  // X and Y trade places, the name gives way to the row number and H is dropped, so "p1;1;2;3"
  // becomes "1 2 1 0".
  settings.columns = {row_number, 2, 1, none};
  EXPECT_EQ(convert_table(bytes, settings).point_list, "     1\r\n1 2 1 0\r\n");
  // The description counts columns from 1: field 2 appears as X 3 and field 1 as Y 2.
  EXPECT_EQ(describe_table(settings),
            "UTF-8, разделитель «;», десятичная точка, пропустить строк: 1, столбцы: имя — номер строки, X 3, Y 2, H — нет");
  // The header keeps the labels by their place in the file; the swapped columns do not reorder it.
  EXPECT_EQ(table_header(bytes, settings), (std::vector<std::string>{"Имя", "X", "Y", "H"}));
  // The rows start at the top of the file, skipped header included, and asking for 5 of a file
  // with two gives two.
  EXPECT_EQ(table_rows(bytes, settings, 5),
            (std::vector<std::vector<std::string>>{{"Имя", "X", "Y", "H"}, {"p1", "1", "2", "3"}}));
}

// The roles of header labels as Russian catalogues and English exports write them.
TEST(TableLabels, EachLabelNamesItsRole) {
  using R = table::ColumnRole;
  // The traps are look-alikes. Latin N is North and so X, while the Cyrillic letter of the same
  // shape as Latin H is the height. N followed by «п/п» is a running number, and «№» followed by a
  // word for a point is that point's name. A label such as «Координаты, м» must give no role,
  // since it spans two columns.
  const struct {
    const char* label;
    R role;
    const char* why;
  } cases[] = {
      {"Имя", R::name, "the name"},
      {"Название пункта", R::name, "a name of two words"},
      {"НАИМЕНОВАНИЕ", R::name, "any case"},
      {"Point", R::name, "English"},
      {"№", R::numbering, "the number sign"},
      {"№ п/п", R::numbering, "the order of the rows"},
      {"№п/п", R::numbering, "the same run on"},
      {"N п/п", R::numbering, "N with п/п is no North"},
      {"No.", R::numbering, "English numbering"},
      {"#", R::numbering, "a hash"},
      {"Номер", R::numbering, "a number, of nothing named"},
      {"№ точки", R::name, "the number of a point is its name"},
      {"Номер пункта", R::name, "the same in words"},
      {"Х, м", R::x, "a Cyrillic Х with its unit"},
      {"У, м", R::y, "a Cyrillic У"},
      {"Н, м", R::h, "a Cyrillic Н is the height"},
      {"X (m)", R::x, "a unit in brackets"},
      {"N", R::x, "North"},
      {"Easting", R::y, "East"},
      {"Координата X", R::x, "«Координата» before the letter"},
      {"Координаты, м", R::other, "a label over two columns names neither"},
      {"Отметка, м", R::h, "the height's word"},
      {"Примечание", R::remark, "notes"},
      {"Код", R::remark, "a code"},
      {"", R::other, "an empty label"},
      {"Дата", R::other, "anything else"},
  };
  for (const auto& c : cases) EXPECT_EQ(table::role_of_label(c.label), c.role) << c.label << ": " << c.why;
}

// The window names each column by its label, from whichever of the two header rows holds it.
TEST(TableImport, AHeaderInTwoRowsLabelsEachColumnFromEither) {
  // Fields 1 to 3 show the three cases. Field 1 has a label in both rows and the lower one, X,
  // wins over «Координаты, м». Field 2 has only the lower label, Y, and field 3 only the upper
  // one, «Отметка, м». The row's final separator makes a fifth field with an empty label.
  const std::string bytes = "Точка;Координаты, м;;Отметка, м;\n;X;Y;;\nRp1;10;20;1;\n";
  const std::optional<TableRecognition> recognised = recognise_table(bytes);
  ASSERT_TRUE(recognised);
  EXPECT_TRUE(recognised->sure()) << recognised->doubts.front().reason;
  EXPECT_EQ(table_header(bytes, recognised->settings),
            (std::vector<std::string>{"Точка", "X", "Y", "Отметка, м", ""}));
}

// Everything a conversion gives, for comparing two of them.
void expect_same_conversion(const TableConversion& got, const TableConversion& whole) {
  EXPECT_EQ(got.point_list, whole.point_list);
  EXPECT_EQ(got.points, whole.points);
  // Catches pieces that give the right points but lose count of the lines between them.
  EXPECT_EQ(got.source_lines, whole.source_lines);
  EXPECT_EQ(got.error_count, whole.error_count);
  // Inside a helper this leaves only the helper: the caller goes on with its next cut. It guards
  // the indexing below.
  ASSERT_EQ(got.errors.size(), whole.errors.size());
  for (std::size_t i = 0; i < got.errors.size(); ++i) {
    EXPECT_EQ(got.errors[i].line, whole.errors[i].line);
    EXPECT_EQ(got.errors[i].reason, whole.errors[i].reason);
  }
}

// The load converts a table block by block as it reads it; a block may end anywhere: inside a
// line, between CR and LF, inside a letter, inside the byte order mark.
TEST(TableImport, ConvertedInTwoPiecesCutAnywhereItIsTheSameList) {
  struct PieceCase {
    const char* why;
    std::string bytes;
    TableSettings settings;
  };
  // Each table has something that a cut can break: CR LF pairs and a blank line, a byte order mark
  // at the very start, a two-byte letter, a quoted name with the separator in it, a last line
  // without an end, and rows that are numbered or refused, whose numbers must carry over from one
  // piece to the next.
  const PieceCase cases[] = {
      {"Windows-1251 with CR LF, a header and a bad row",
       "\xC8\xEC\xFF;X;Y\r\n\xCF" "1;1,5;2\r\np2;x;2\r\n\r\np3;3;4\r\n",
       TableSettings{E::windows1251, S::semicolon, D::comma, 1, {0, 1, 2, none}}},
      {"UTF-8 with its mark, lone CRs and a last line without its end",
       "\xEF\xBB\xBFName,X,Y,H\r\"a,b\",1,2,3\r\xD0\x96,4,5,6\rc,7,8",
       TableSettings{E::utf8, S::comma, D::point, 1, {0, 1, 2, 3}}},
      {"a mark before the first point", "\xEF\xBB\xBF" "a;1;2;3\nb;4;5;6\n",
       TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 1, 2, 3}}},
      {"LF lines, rows numbered, a byte UTF-8 cannot read", "1;2;3\n\xFF;5;6\n7;8;9\n",
       TableSettings{E::utf8, S::semicolon, D::point, 0, {row_number, 0, 1, 2}}},
  };
  for (const PieceCase& c : cases) {
    // The conversion in one go is the yardstick, worked out once for all the cuts of a table.
    const TableConversion whole = convert_table(c.bytes, c.settings);
    // Runs from 0 up to the full size, so the first piece may be empty and so may the second.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(std::string(c.why) + ", cut after " + std::to_string(cut) + " bytes");
      // A new converter for each cut, as it carries its state from one piece to the next. It is
      // told the size of the whole table, not of a piece.
      TableConverter converter(c.settings, c.bytes.size());
      // With false more bytes are to follow, so the converter may leave an unfinished end alone
      // and returns how many bytes it used.
      const std::size_t taken = converter.convert(std::string_view(c.bytes).substr(0, cut), false);
      // Taking more than it was given would make the next call start too far on and drop bytes.
      ASSERT_LE(taken, cut);
      // The bytes not taken are handed over again in front of the new ones. With true this is the
      // last piece, so a line without an end must be converted as well.
      converter.convert(std::string_view(c.bytes).substr(taken), true);
      expect_same_conversion(converter.finish(), whole);
    }
  }
}

// A reading is sure only when the rows leave no doubt about it; otherwise it says which choice
// is in doubt and why, and names the readings it weighed.
TEST(TableImport, AReadingIsSureOnlyWhenTheRowsLeaveNoDoubt) {
  using C = TableChoice;
  // The pairs of near-equal tables mark the borders. "p2;1;2;3;4" has a fifth field and casts
  // doubt on the separator, while "p2;1;2;3;;" only has empty cells at the end and does not. With
  // no header, "p1;1;2;3;4" has four numbers for three roles, so the columns are in doubt although
  // the first three are taken.
  const struct {
    const char* why;
    std::string bytes;
    // The reading expected even when it is in doubt: a doubt does not stop the best reading from
    // being returned.
    TableSettings settings;
    std::vector<TableChoice> doubtful;  // empty: sure
  } cases[] = {
      {"no-break spaces group the numbers of a \";\" table: the reading by spaces cut its names at \";\"",
       "Orlan;588\xC2\xA0" "240,000;2\xC2\xA0" "254\xC2\xA0" "100,000\nIrtysh;593\xC2\xA0" "500,000;2\xC2\xA0"
       "325\xC2\xA0" "500,000\n",
       TableSettings{E::utf8, S::semicolon, D::comma, 0, {0, 1, 2, none}}, {}},
      {"the same with names of two words: a space in a name is no sign of a wrong separator",
       "Orlan 2;588\xC2\xA0" "240,000;2\xC2\xA0" "254\xC2\xA0" "100,000\nIrtysh 3;593\xC2\xA0" "500,000;2\xC2\xA0"
       "325\xC2\xA0" "500,000\n",
       TableSettings{E::utf8, S::semicolon, D::comma, 0, {0, 1, 2, none}}, {}},
      {"a row with a field more than the others", "Имя;X;Y;H\np1;1;2;3\np2;1;2;3;4\np3;1;2;3\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, 3}}, {C::separator}},
      {"a row whose last cells are empty has the width still", "Имя;X;Y;H\np1;1;2;3\np2;1;2;3;;\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, 3}}, {}},
      {"a row whose X is a word", "Имя;X;Y\np1;1;2\np2;один;2\np3;1;2\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, none}}, {C::columns}},
      {"a row whose X has the other decimal mark", "Имя;X;Y\np1;1,5;2\np2;1,5;2\np3;1.5;2\n",
       TableSettings{E::utf8, S::semicolon, D::comma, 1, {0, 1, 2, none}}, {C::decimal}},
      {"a header that names the point twice", "Имя;Точка;X;Y\np1;a;1;2\np2;b;1;2\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 2, 3, none}}, {C::columns}},
      {"a header that names neither X nor Y", "Пункт;Север;Восток\np1;1;2\np2;3;4\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, none}}, {}},
      {"a header of other words: the columns only by their places", "Пункт;А;Б\np1;1;2\np2;3;4\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, none}}, {C::columns}},
      {"no header and a column of numbers left over", "p1;1;2;3;4\np2;5;6;7;8\n",
       TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 1, 2, 3}}, {C::columns}},
      {"a tab inside the names of a \",\" table", "Rp1\t2,1,2\nRp2\t3,4,5\n",
       TableSettings{E::utf8, S::comma, D::point, 0, {0, 1, 2, none}}, {C::separator}},
      {"a header that names X and Y in columns its rows do not have", "Имя;Код;X;Y\n1;2\n3;4\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 2, 3, none}}, {C::columns}},
      {"no header and a column of numbers in some rows only: its decimal marks are mixed",
       "P1;1,5;2;3;4\nP2;4.5;5;6;7\nP3;7;8;9;1\n",
       TableSettings{E::utf8, S::semicolon, D::point, 0, {0, 2, 3, 4}}, {C::columns}},
      {"a row without its name", "Имя;X;Y\np1;1;2\n;3;4\n",
       TableSettings{E::utf8, S::semicolon, D::point, 1, {0, 1, 2, none}}, {C::columns}},
      {"a name with a byte Windows-1251 has no letter for, which the conversion refuses",
       "\xC8\xEC\xFF;X;Y\r\n\xCF\x98;1;2\r\n\xCF" "2;3;4\r\n",
       TableSettings{E::windows1251, S::semicolon, D::point, 1, {0, 1, 2, none}}, {C::encoding}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<TableRecognition> recognised = recognise_table(c.bytes);
    ASSERT_TRUE(recognised);
    EXPECT_EQ(describe_table(recognised->settings), describe_table(c.settings));
    // All the reasons are gathered first, so that a failure of either check below shows why the
    // reading was doubted.
    std::string reasons;
    for (const TableDoubt& d : recognised->doubts) reasons += d.reason + "\n";
    EXPECT_EQ(recognised->sure(), c.doubtful.empty()) << reasons;
    // Asks only that each listed choice is doubted; doubts about further choices do not fail the
    // test.
    for (const TableChoice choice : c.doubtful) EXPECT_TRUE(recognised->doubts_about(choice)) << reasons;
    ASSERT_FALSE(recognised->readings.empty());
    EXPECT_EQ(recognised->readings.front(), recognised->settings) << "the reading taken is weighed first";
  }
}

// The reasons say where: the row, its fields or the column and what stands there.
TEST(TableImport, TheDoubtsNameTheirRows) {
  const auto recognised = recognise_table("Имя;X;Y;H\np1;1;2;3\np2;1;2;3;4\np3;x;2;3\n");
  ASSERT_TRUE(recognised);
  // The size comes first, because the doubts are then read by index.
  ASSERT_EQ(recognised->doubts.size(), 2u);
  EXPECT_EQ(recognised->doubts[0].reason, "строка 3: полей 5, а в строках точек 4");
  EXPECT_EQ(recognised->doubts[1].reason, "строка 4: в столбце 2 (X) «x» — не число");
  // The same settings as options for a command line; columns count from 1 here, so {0, 1, 2, 3} is
  // written 1,2,3,4.
  EXPECT_EQ(options_selecting(recognised->settings), "--separator \";\" --decimal . --skip 1 --columns 1,2,3,4");
}

// A reading nearly as good that gives other points is named in words the surveyor reads.
TEST(TableImport, ARivalReadingIsNamedInItsWords) {
  // P1 can be read only with a decimal comma, P2 only with a decimal point, and P3 either way.
  // Each mark therefore reads two rows of three, and the two readings give different points. The
  // point is the mark taken, so the comma has to be named as the rival.
  const auto recognised = recognise_table("Name;X;Y;H\nP1;1,5;2;3\nP2;4.5;5;6\nP3;7;8;9\n");
  ASSERT_TRUE(recognised);
  // Copied out so that the reason is found wherever it stands in the list, and a failure prints
  // them all.
  std::vector<std::string> reasons;
  for (const TableDoubt& d : recognised->doubts) reasons.push_back(d.reason);
  EXPECT_NE(std::find(reasons.begin(), reasons.end(),
                      "таблица читается почти так же при десятичной запятой, и точки тогда другие"),
            reasons.end())
      << ::testing::PrintToString(reasons);
}

// A file read as a table whatever it looks like keeps the choices given and is sure only of
// what the rows leave no doubt about.
TEST(TableImport, AFileReadAsATableKeepsTheChoicesGiven) {
  const std::string point_list = "     2\r\np1 1.5 2.5 3.5\r\np2 4 5 6\r\n";
  // With choices given the result is no optional: a reading comes back even for a text that
  // recognition without choices leaves as a point list. Empty choices fix nothing.
  const TableRecognition as_table = recognise_table(point_list, TableChoices{});
  EXPECT_TRUE(as_table.sure());
  EXPECT_EQ(describe_table(as_table.settings),
            "UTF-8, разделитель пробелы, десятичная точка, пропустить строк: 1, столбцы: имя 1, X 2, Y 3, H 4");
  EXPECT_EQ(convert_table(point_list, as_table.settings).point_list, point_list);

  TableChoices tab;
  // The list has no tabs, so under this choice each row is a single field. The reading cannot be
  // sure, but the separator must not be changed behind the user's back.
  tab.separator = S::tab;
  const TableRecognition by_tab = recognise_table(point_list, tab);
  EXPECT_FALSE(by_tab.sure());
  EXPECT_EQ(by_tab.settings.separator, S::tab) << "the choice given is kept";

  // The same rows without a choice leave the columns in doubt, as each has four numbers.
  const std::string leftover = "p1;1;2;3;4\np2;5;6;7;8\n";
  TableChoices columns;
  // Leaves out field 1, so "p1;1;2;3;4" becomes p1 2 3 4.
  columns.columns = TableColumns{0, 2, 3, 4};
  const TableRecognition chosen = recognise_table(leftover, columns);
  EXPECT_TRUE(chosen.sure()) << "the columns given leave no doubt about them";
  EXPECT_EQ(convert_table(leftover, chosen.settings).point_list, "     2\r\np1 2 3 4\r\np2 6 7 8\r\n");
}

// The reading is judged on the file's start; a row further on that would move the columns is the
// conversion's error, never a point read from the wrong fields.
TEST(TableImport, ARowFurtherOnThatWouldMoveTheColumnsIsAnError) {
  std::string bytes = "Имя;X;Y;H\n";
  for (int i = 0; i < 300; ++i) bytes += "p" + std::to_string(i) + ";1;2;3\n";
  bytes += "q;9;1;2;3\n";     // line 302: a field more, each number moved one column on
  bytes += "r;4;5;6;\n";      // 303: an empty cell after the last: the same columns
  bytes += "s;4;5\n";         // 304: too few for H
  bytes += "t;7;8;9;;x\n";    // 305: a word beyond an empty cell
  const auto recognised = recognise_table(bytes);
  ASSERT_TRUE(recognised);
  EXPECT_TRUE(recognised->sure()) << "the lines looked at agree";
  const TableConversion conversion = convert_table(bytes, recognised->settings);
  // The 300 rows of the loop and "r", whose only extra field is empty.
  EXPECT_EQ(conversion.points, 301u);
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {302, "полей в строке: 5, а в строке 2, первой строке точек, — 4: столбцы сдвинулись бы"},
      {304, "полей в строке: 3, а нужно не меньше 4"},
      {305, "полей в строке: 6, а в строке 2, первой строке точек, — 4: столбцы сдвинулись бы"},
  };
  ASSERT_EQ(conversion.errors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(conversion.errors[i].line, expected[i].first);
    EXPECT_EQ(conversion.errors[i].reason, expected[i].second);
  }
}

// A row as it stands in the file and the fields it must split into, trimmed and with their quotes
// resolved.
struct SplitCase {
  const char* why;
  Separator separator;
  std::string row;
  std::vector<std::string> fields;
};

TEST(TableFields, RowsSplitIntoTheirFieldsTrimmed) {
  // Tabs and spaces differ: "a\t\t5\t" has four fields, as each tab ends one and an empty one
  // follows the last, while under spaces a run of blanks and tabs is one separator and blanks at
  // the ends make no field. A quote opens a quoted part only at the start of a field; text after
  // the closing quote still belongs to it, so "1,5" followed by m gives 1,5 m.
  const SplitCase cases[] = {
      {"fields longer than a word, spaces around", S::semicolon, " Пункт 12 ; 2254100,125 ;\xC2\xA0" "6512300,5",
       {"Пункт 12", "2254100,125", "6512300,5"}},
      {"empty fields between tabs are kept", S::tab, "a\t\t5\t", {"a", "", "5", ""}},
      {"the same after a quoted field", S::tab, "\"a\"\t\t5", {"a", "", "5"}},
      {"a quote after plain fields; the separator inside it", S::comma, "x,y,\"1,5\" m,2", {"x", "y", "1,5 m", "2"}},
      {"a doubled quote", S::semicolon, "\"say \"\"hi\"\"\";1", {"say \"hi\"", "1"}},
      {"a quote inside a word is part of it", S::semicolon, "ab\"c;1", {"ab\"c", "1"}},
      {"an empty row is one empty field", S::comma, "", {""}},
      {"spaces", S::spaces, "  p1 \t 1,5   2 ", {"p1", "1,5", "2"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.why);
    table::FieldSplitter splitter(c.separator);
    const auto& fields = splitter.split(c.row);
    // Copied into strings so that the comparison with the expected list is by content.
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields);
  }
}

struct NumberCase {
  const char* field;
  DecimalMark mark;
  const char* written;  // nullptr: not a number
};

TEST(TableFields, NumbersAreWrittenAsThePointListHasThem) {
  // The number is rewritten as text and keeps its digits: 12345678901234567 comes out whole,
  // though a double cannot hold it exactly. Only the mark and the sign change: ",5" becomes ".5"
  // and "+3" becomes "3". "1.5" under a decimal comma is refused, not guessed at.
  const NumberCase cases[] = {
      {"2254100,125", D::comma, "2254100.125"},  {"-0,5", D::comma, "-0.5"},   {",5", D::comma, ".5"},
      {"5,", D::comma, "5."},                    {"-,5", D::comma, "-.5"},     {"+3", D::comma, "3"},
      {"2 254 100,5", D::comma, "2254100.5"},    {"1e3", D::point, "1e3"},     {"12345678901234567", D::point, "12345678901234567"},
      {"1,2,3", D::comma, nullptr},              {"1.5", D::comma, nullptr},   {"-", D::comma, nullptr},
      {",", D::comma, nullptr},                  {"5-", D::point, nullptr},    {"--5", D::point, nullptr},
      {"12 34", D::comma, nullptr},              {"", D::point, nullptr},      {"1 5", D::point, nullptr},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Starts with a character in it to show two things at once: a number is appended to what is
    // there, and a refused field leaves the text untouched.
    std::string out = "x";
    const table::NumberCheck check = table::table_number(c.field, c.mark, true, out);
    if (c.written == nullptr) {
      EXPECT_EQ(check, table::NumberCheck::not_number);
      EXPECT_EQ(out, "x");
    } else {
      EXPECT_EQ(check, table::NumberCheck::ok);
      EXPECT_EQ(out, std::string("x") + c.written);
    }
  }
}

// The forms spreadsheets write numbers in, and the grouping that must stay strict: a reading
// that took a loose group would turn a field of several numbers, split by the wrong separator,
// into one number.
TEST(TableFields, NumberFormsOfSpreadsheetsAreReadAndLooseGroupingIsNot) {
  // A group is exactly three digits after a first one of one to three, with one kind of mark
  // throughout, so "1 23 456,5" and "1234 567,5" are refused. A comma groups only if a decimal
  // point follows: "2,187,465.125" is a number, "2,187,465" is not. That still lets
  // "100,200,300.5" through as 100200300.5, so the choice of separator cannot rest on this check
  // alone.
  const struct {
    const char* why;
    std::string field;
    DecimalMark mark;
    const char* written;  // nullptr: not a number
  } cases[] = {
      {"no-break spaces between thousands", "2\u00A0" "254\u00A0" "100,125", D::comma, "2254100.125"},
      {"narrow no-break spaces, as Gnumeric writes them in Russian", "588\u202F" "240,000", D::comma, "588240.000"},
      {"thin spaces", "1\u2009" "000,5", D::comma, "1000.5"},
      {"apostrophes", "2'187'465.125", D::point, "2187465.125"},
      {"typographic apostrophes", "2\u2019" "187\u2019" "465,125", D::comma, "2187465.125"},
      {"commas between thousands beside a decimal point", "2,187,465.125", D::point, "2187465.125"},
      {"the same with a minus sign U+2212", "\u2212" "2,187,465.125", D::point, "-2187465.125"},
      {"the minus sign U+2212 before grouped digits", "\u2212" "5\u202F" "535,5", D::comma, "-5535.5"},
      {"the minus sign U+2212 alone before a fraction", "\u2212,5", D::comma, "-.5"},
      {"a plus and groups", "+1 000,25", D::comma, "1000.25"},
      {"grouped digits and an exponent", "1 000e3", D::point, "1000e3"},
      {"commas between thousands without a decimal point may be a decimal comma", "2,187,465", D::point, nullptr},
      {"one comma without a decimal point", "1,234", D::point, nullptr},
      {"commas between thousands where the decimal mark is the comma", "2,187,465,125", D::comma, nullptr},
      {"a group of two digits", "1 23 456,5", D::comma, nullptr},
      {"a group of four digits", "1 2345,5", D::comma, nullptr},
      {"a first group of four digits", "1234 567,5", D::comma, nullptr},
      {"two kinds of group mark in one number", "1 234\u00A0" "567,5", D::comma, nullptr},
      {"a space and an apostrophe", "1'234 567.5", D::point, nullptr},
      {"a group mark at the end", "1'234'", D::comma, nullptr},
      {"a group mark after the decimal mark", "1,234 567", D::comma, nullptr},
      {"a group mark before the first digit", "\u00A0" "234", D::comma, "234"},  // trimmed as a space
      {"a tab between thousands", "1\t234", D::comma, nullptr},
      {"three fields of a comma table seen under a tab: only the count of numbers tells them apart",
       "100,200,300.5", D::point, "100200300.5"},
      {"the same with a group too long to be one", "100,2000,300.5", D::point, nullptr},
      {"the minus sign twice", "\u2212\u2212" "5", D::comma, nullptr},
      {"a minus and the minus sign", "-\u2212" "5", D::comma, nullptr},
      {"the minus sign after the digits", "5\u2212", D::comma, nullptr},
      {"an en dash before the number is no minus", "\u2013" "5,5", D::comma, nullptr},
      {"a hyphen and a number: a range", "5-6", D::comma, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::string out = "x";
    // Trimmed first, as fields are: a no-break space before "234" is then gone and cannot be taken
    // for a group mark.
    const table::NumberCheck check = table::table_number(table::trim(c.field), c.mark, true, out);
    if (c.written == nullptr) {
      EXPECT_EQ(check, table::NumberCheck::not_number);
      EXPECT_EQ(out, "x");
    } else {
      EXPECT_EQ(check, table::NumberCheck::ok);
      EXPECT_EQ(out, std::string("x") + c.written);
    }
  }
}

// Fields split by spaces are read without grouping: a group mark there is no number's.
TEST(TableFields, WithoutGroupingNoGroupMarkReads) {
  // Each of these would be a number if grouping were allowed, so only the false passed below can
  // refuse them.
  for (const std::string field : {"2\u00A0" "254,5", "2\u202F" "254,5", "2'254,5", "1 000,5"}) {
    std::string out;
    EXPECT_EQ(table::table_number(field, D::comma, false, out), table::NumberCheck::not_number) << field;
  }
  std::string out;
  EXPECT_EQ(table::table_number("2,187.5", D::point, false, out), table::NumberCheck::not_number);
  EXPECT_EQ(table::table_number("\u2212" "2.5", D::point, false, out), table::NumberCheck::ok) << "a sign is no group";
  // The refused "2,187.5" left nothing behind in the same string, and U+2212 is written as a plain
  // minus.
  EXPECT_EQ(out, "-2.5");
}

// Where a table's field and a point list's word can be the same text (digits, a point, signs, an
// exponent, under the decimal point), the two readings agree: the same words are numbers, and
// what the table writes reads in the point list as the value the point list reads from the word.
TEST(TableFields, ANumberReadsAsThePointListReadsItWhereTheFormsMeet) {
  // Has no group mark in it, so both values of grouped must give the same answer for each word.
  const std::string_view alphabet = "019.+-eE";
  std::string word;
  // The assertions in here leave only the lambda, so the loop that calls it has to look for a
  // failure itself.
  const auto compare = [&](const std::string& w) {
    double list_value = 0;
    const NumberParse list = parse_number(w, list_value);
    for (const bool grouped : {false, true}) {
      std::string written;
      const table::NumberCheck check = table::table_number(w, D::point, grouped, written);
      // Checked in both directions: a word that either side alone takes for a number fails the
      // test.
      ASSERT_EQ(check == table::NumberCheck::ok, list == NumberParse::ok) << "«" << w << "»";
      ASSERT_EQ(check == table::NumberCheck::out_of_range, list == NumberParse::overflow) << "«" << w << "»";
      if (check != table::NumberCheck::ok) continue;
      double table_value = 0;
      // The written text may differ from the word, for instance by a dropped plus, so it is parsed
      // again and compared by value.
      ASSERT_EQ(parse_number(written, table_value), NumberParse::ok) << "«" << w << "» written as «" << written << "»";
      // Needed beside the comparison of values, because -0.0 == 0.0 holds and a lost minus on a
      // zero would pass unseen.
      ASSERT_EQ(std::signbit(table_value), std::signbit(list_value)) << "«" << w << "»";
      ASSERT_EQ(table_value, list_value) << "«" << w << "»";
    }
  };
  // Every word of up to six of these bytes.
  std::vector<std::size_t> digits_of_word;
  // With 8 characters this makes 8 + 64 + 512 + 4096 + 32768 + 262144 = 299592 words.
  for (std::size_t length = 1; length <= 6; ++length) {
    // The word is held as indexes into the alphabet, starting with all zeros, which is "0"
    // repeated.
    digits_of_word.assign(length, 0);
    for (;;) {
      word.clear();
      for (const std::size_t d : digits_of_word) word += alphabet[d];
      compare(word);
      // Stops at the first word that differs; otherwise one mistake could be reported for many
      // thousands of words.
      if (::testing::Test::HasFatalFailure()) return;
      // Counts up like an odometer whose first place turns fastest: a place that reaches 8 goes
      // back to 0 and carries into the next. After "E" comes the end for length 1; for length 2,
      // "E0" is followed by "01". When the carry runs past the last place, all words of this
      // length are done.
      std::size_t i = 0;
      while (i < length && ++digits_of_word[i] == alphabet.size()) digits_of_word[i++] = 0;
      if (i == length) break;
    }
  }
  // And the words at the edges of a double's range.
  for (const std::string w : {"1e308", "1.8e308", "-1e309", "1e-400", "-0", "-0.0e5", "4.9e-324"}) compare(w);
}

// The bytes of a file, the encoding that must be guessed from them and the UTF-8 text they decode
// to.
struct DecodeCase {
  const char* why;
  std::string bytes;
  TextEncoding guessed;
  std::string text;
};

TEST(TextEncoding, EachEncodingIsGuessedAndDecoded) {
  // Texts with zero bytes are built with their length, as a plain literal would end at the first
  // zero. In the 7-byte case 00 D8 is half of a surrogate pair, 41 00 is A, and the last byte is
  // half a unit, so the text is U+FFFD, A, U+FFFD. The 70000 letters put the bad byte beyond the
  // part that the guess looks at.
  const DecodeCase cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBFЁж", E::utf8, "Ёж"},
      {"UTF-8 without", "Ёж", E::utf8, "Ёж"},
      {"UTF-16 LE with its mark, a pair of surrogates", utf16(u"Я\U0001F600", true), E::utf16le, "Я\U0001F600"},
      {"UTF-16 BE with its mark", utf16(u"Я1", false), E::utf16be, "Я1"},
      {"UTF-16 LE without a mark", std::string("p\0;\0" "1\0" "2\0", 8), E::utf16le, "p;12"},
      {"UTF-16 with a lone surrogate and half a unit", std::string("\xFF\xFE" "\x00\xD8" "A\x00" "B", 7), E::utf16le,
       "\uFFFDA\uFFFD"},
      {"Windows-1251: letters, Ё, №, the no-break space; 0x98 is unassigned",
       "\xC0\xDF\xE0\xFF\xA8\xB8\xB9\xA0\x98", E::windows1251, "АЯаяЁё№\u00A0\uFFFD"},
      {"UTF-8 that a later byte breaks is guessed from its start",
       std::string(70000, 'a') + "\xFF", E::utf8, std::string(70000, 'a') + "\uFFFD"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(encoding_name(guess_encoding(c.bytes)), encoding_name(c.guessed));
    // Decodes with the expected encoding and not the guessed one, so a wrong guess does not hide
    // what the decoder does.
    EXPECT_EQ(decode_text(c.bytes, c.guessed), c.text);
  }
  // One bad byte becomes one U+FFFD and decoding goes on with the "b" after it.
  EXPECT_EQ(decode_text("a\xFF" "b", E::utf8), "a\uFFFDb") << "UTF-8 chosen for bytes that are not";
}

}  // namespace
}  // namespace korvani
