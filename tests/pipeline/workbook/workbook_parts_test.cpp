// The XML of the formats read alone: the rules of cells, rows, values and text that the
// fixtures made by a spreadsheet do not all show.

#include <gtest/gtest.h>

#include <string>

#include "pipeline/workbook/workbook.h"

namespace korvani {
namespace {

using namespace workbook_parts;

// The XML is captured by value, so the source outlives the string it was made from and may be
// called again, starting from the beginning. Pieces of 7 bytes also fall inside tags, entities and
// letters of several bytes.
PartSource text_part(const std::string& xml) {
  return [xml](const std::function<void(std::string_view)>& sink) {
    // In small pieces, as inflating hands them on: no rule may hang on a whole element in one.
    for (std::size_t i = 0; i < xml.size(); i += 7) sink(std::string_view(xml).substr(i, 7));
  };
}

// Wraps the rows in the least XML a sheet needs and returns its text. Refusals pass through to the
// caller, with "S" as the sheet's name in them. Without a second argument there are no shared
// strings and no date styles.
std::string xlsx_sheet(const std::string& rows, const XlsxShared& shared = {}) {
  const std::string xml = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                          rows + "</sheetData></worksheet>";
  return read_xlsx_sheet("S", "xl/worksheets/sheet1.xml", text_part(xml), shared).text;
}

// The .ods counterpart: here the sheet's name comes from the XML itself, as one content part holds
// the whole workbook.
std::string ods_sheet(const std::string& rows) {
  const std::string xml =
      "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
      "<office:body><office:spreadsheet><table:table table:name=\"S\">" +
      rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
  const std::vector<WorkbookSheet> sheets = read_ods_content(text_part(xml));
  // A wrong number of sheets comes back as a text no row expects, so it shows as an ordinary
  // mismatch instead of reading past the end of the vector.
  return sheets.size() == 1 ? sheets[0].text : "no single sheet";
}

// In the text, tabs part the cells and a line end closes each row. B2 and D2 alone give
// "\n\t1.5\t\tRp 1\n": an empty line for row 1, then empty fields for A and C. Rows are padded to
// the widest, so a row of two cells beside one that reaches C ends in a tab.
TEST(XlsxSheet, ReadsCellsByTheirReferencesAndTypes) {
  XlsxShared shared;
  // Cells of type s hold an index into this list. The same digits 0012 come out whole from here
  // but as 12 when stored as a number.
  shared.strings = {"Rp 1", "0012"};
  // Indexed by a cell's s attribute: style 0 is a plain number and style 1 a date, so 45000.5
  // stays as it is under the first and becomes noon of 2023-03-15 under the second.
  shared.date_styles = {false, true};
  const struct {
    const char* why;
    std::string rows;
    // Empty rows are written only when a later row has a value: a styled but empty A1 gives a
    // blank line before row 2, while an empty A9 gives none. A quoted field doubles its quotes,
    // and a line end within it becomes a space, so that a row stays on one line.
    std::string text;
  } rows[] = {
      {"gaps between cells and rows by reference", R"(<row r="2"><c r="B2"><v>1.5</v></c><c r="D2" t="s"><v>0</v></c></row>)",
       "\n\t1.5\t\tRp 1\n"},
      {"rows and cells without references follow the last; the narrower row is padded",
       R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c r="C2"><v>3</v></c></row>)", "1\t2\t\n\t\t3\n"},
      {"the shortest text of the stored double", R"(<row r="1"><c><v>6535026.3899999997</v></c><c><v>1E-3</v></c><c><v>-0</v></c><c><v>147.00500000000000000004</v></c></row>)",
       "6535026.39\t0.001\t0\t147.005\n"},
      {"a name stored as text keeps its zeros", R"(<row r="1"><c t="s"><v>1</v></c><c><v>0012</v></c></row>)", "0012\t12\n"},
      {"inline text, a formula's text, an error, a boolean, an ISO date",
       R"(<row r="1"><c t="inlineStr"><is><r><t>Rp</t></r><r><t xml:space="preserve"> 7</t></r></is></c><c t="str"><f>A1</f><v>x</v></c><c t="e"><v>#N/A</v></c><c t="b"><v>0</v></c><c t="d"><v>2024-01-31T00:00:00</v></c></row>)",
       "Rp 7\tx\t#N/A\tЛОЖЬ\t2024-01-31T00:00:00\n"},
      {"a number in a date style is a date", R"(<row r="1"><c s="1"><v>45000.5</v></c><c s="0"><v>45000.5</v></c></row>)",
       "2023-03-15T12:00:00\t45000.5\n"},
      {"a cell with no value is empty; a row of them gives no line",
       R"(<row r="1"><c r="A1" s="1"/></row><row r="2"><c r="A2"><v>1</v></c><c r="B2"/></row><row r="9"><c r="A9"/></row>)", "\n1\n"},
      {"text that holds a tab, a quote or a line end is quoted",
       R"(<row r="1"><c t="inlineStr"><is><t>a	b</t></is></c><c t="inlineStr"><is><t>say "x"</t></is></c><c t="inlineStr"><is><t>two
lines</t></is></c></row>)",
       "\"a\tb\"\t\"say \"\"x\"\"\"\t\"two lines\"\n"},
      {"entities a spreadsheet writes are read", R"(<row r="1"><c t="inlineStr"><is><t>&lt;A&amp;B&gt; &#1071;</t></is></c></row>)",
       "<A&B> Я\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(xlsx_sheet(row.rows, shared), row.text);
  }
}

// The text is laid out left to right and top to bottom, so a reference that goes back is refused
// and not sorted into place. The edges are the format's own: XFD is column 16384, so XFE is the
// first one outside, and row 1048577 is one past the last.
TEST(XlsxSheet, RefusesCellsOutOfOrderOrUnknown) {
  const struct {
    const char* why;
    std::string rows;
    std::string message;
  } rows[] = {
      {"a cell left of the one before", R"(<row r="1"><c r="C1"><v>1</v></c><c r="B1"><v>2</v></c></row>)",
       "лист «S»: ячейка B1 стоит после ячейки C1"},
      {"a row above the one before", R"(<row r="5"><c><v>1</v></c></row><row r="3"><c><v>2</v></c></row>)",
       "лист «S»: строка 3 стоит после строки 5"},
      {"a cell's reference in another row", R"(<row r="2"><c r="A3"><v>1</v></c></row>)", "ячейка A3 стоит в строке 2"},
      {"a shared string that is not there", R"(<row r="1"><c r="A1" t="s"><v>4</v></c></row>)",
       "ячейка A1 ссылается на строку 4, которой нет в книге"},
      {"a cell beyond the last column", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
       "лист «S»: ячейка XFE1 за пределами 16384 столбцов"},
      {"a row beyond the last", R"(<row r="1048577"><c><v>1</v></c></row>)", "лист «S»: строк больше 1048576"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    try {
      // No shared strings are passed, so the cell that refers to string 4 has nothing to find.
      xlsx_sheet(row.rows);
      // Reached only when the rows were accepted. It records the failure without leaving the loop,
      // so the remaining rows are still tried.
      ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.what(), row.message);
    }
  }
}

// An item's runs are joined, Rp and 7 into Rp7, and the text under rPh is skipped. The empty item
// must still take a place in the list: cells refer to strings by index, and dropping it would
// shift those after it.
TEST(XlsxParts, SharedStringsJoinRunsAndLeaveOutPhoneticReadings) {
  XlsxShared shared;
  read_shared_strings(text_part(R"(<sst><si><t>A</t></si><si><r><t>Rp</t></r><r><rPr/><t>7</t></r><rPh><t>ignored</t></rPh></si><si/></sst>)"),
                      shared);
  EXPECT_EQ(shared.strings, (std::vector<std::string>{"A", "Rp7", ""}));
}

// A cell's style counts through cellXfs alone. Were the xf under cellStyleXfs taken in, the list
// would gain an extra true at its front and each later style would be off by one. In a custom
// format the d of [Red] and a quoted "d" do not make a date, yet [h] does, though it too stands in
// brackets.
TEST(XlsxParts, StylesTellDatesFromNumbers) {
  XlsxShared shared;
  read_styles(text_part(R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="0.000"/><numFmt numFmtId="165" formatCode="dd\.mm\.yyyy"/><numFmt numFmtId="166" formatCode="[Red]0.00;&quot;d&quot;0"/><numFmt numFmtId="167" formatCode="[h]:mm"/></numFmts>)"
                        R"(<cellStyleXfs><xf numFmtId="14"/></cellStyleXfs><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="4"/></cellXfs></styleSheet>)"),
              shared);
  // General, a built-in date, three decimals, a custom date, a colour with a quoted "d", elapsed
  // hours, a built-in number.
  EXPECT_EQ(shared.date_styles, (std::vector<bool>{false, true, false, true, false, true, false}));
}

// In the 1900 system serial 60 belongs to a 29 February that did not exist, so 59 is 28 February
// and 61 is 1 March, and the days after it are shifted by one. The fraction is a part of the day:
// .25 gives 06:00:00, and a whole number gives the date with no time.
TEST(SerialDate, CountsAsSpreadsheetsDo) {
  const struct {
    double serial;
    // Picks the other starting point, where 0 and not 1 is the first day.
    bool date1904;
    const char* text;
    const char* why;
  } rows[] = {
      {1, false, "1900-01-01", "the first day"},
      {59, false, "1900-02-28", "the day before the leap day that never was"},
      {61, false, "1900-03-01", "the day after it"},
      {45000, false, "2023-03-15", "a day of our time"},
      {0, true, "1904-01-01", "the 1904 system starts at 0"},
      {45000.25, false, "2023-03-15T06:00:00", "a time of day"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(serial_date_text(row.serial, row.date1904), row.text);
  }
}

// A spreadsheet fills the sheet out with repeated empties: 2 + 2 + 1 + 16379 cells make 16384
// columns, and 2 + 2 + 1 + 1048571 rows make 1048576. Those at the end are dropped, but empties
// between values are kept, as in "7\n7\n\n\n8\n". In a text cell, paragraphs and line breaks each
// become one space, and text:s gives as many as its count.
TEST(OdsContent, ReadsRepeatedAndCoveredCellsAndTheStoredValues) {
  const struct {
    const char* why;
    std::string rows;
    std::string text;
  } rows[] = {
      {"a number's stored value, not the text shown",
       R"(<table:table-row><table:table-cell office:value-type="float" office:value="147.005"><text:p>147.01</text:p></table:table-cell><table:table-cell office:value-type="percentage" office:value="0.5"><text:p>50%</text:p></table:table-cell></table:table-row>)",
       "147.005\t0.5\n"},
      {"a text cell's paragraphs, spaces, tabs and breaks; no comment",
       R"(<table:table-row><table:table-cell office:value-type="string"><office:annotation><text:p>note</text:p></office:annotation><text:p>A<text:s text:c="2"/>B</text:p><text:p>C<text:line-break/>D</text:p></table:table-cell></table:table-row>)",
       "A  B C D\n"},
      {"columns repeated with a value, covered cells empty, trailing empties dropped",
       R"(<table:table-row><table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="1"/><table:covered-table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell><table:table-cell table:number-columns-repeated="16379"/></table:table-row>)",
       "1\t1\t\t\tx\n"},
      {"rows repeated with cells, and the empty rows a spreadsheet writes to the sheet's end",
       R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="float" office:value="7"/></table:table-row><table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="1024"/></table:table-row><table:table-row><table:table-cell office:value-type="float" office:value="8"/></table:table-row><table:table-row table:number-rows-repeated="1048571"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)",
       "7\n7\n\n\n8\n"},
      {"a boolean, a date, a time, an error as a formula stores it",
       R"(<table:table-row><table:table-cell office:value-type="boolean" office:boolean-value="true"/><table:table-cell office:value-type="date" office:date-value="2023-03-15"/><table:table-cell office:value-type="time" office:time-value="PT10H00M00S"/><table:table-cell table:formula="of:=1/0" office:value-type="string" office:string-value="#DIV/0!"><text:p>#DIV/0!</text:p></table:table-cell></table:table-row>)",
       "ИСТИНА\t2023-03-15\tPT10H00M00S\t#DIV/0!\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(ods_sheet(row.rows), row.text);
  }
}

// A few bytes of XML can ask for a great deal through repetition. A million rows of 16000 cells,
// at two bytes for each value and its tab or line end, come to 32 GB, so the limit on text has to
// hold even where rows and columns are within theirs. A repeated cell that runs too far is named
// by where it starts, A1.
TEST(OdsContent, BoundsWhatRepeatedCellsAndRowsMayGive) {
  const struct {
    const char* why;
    std::string rows;
    std::string message;
  } rows[] = {
      {"a value repeated past the last column",
       R"(<table:table-row><table:table-cell table:number-columns-repeated="16385" office:value-type="float" office:value="1"/></table:table-row>)",
       "лист «S»: ячейка A1 за пределами 16384 столбцов"},
      {"a row of values repeated past the last row",
       R"(<table:table-row table:number-rows-repeated="1048577"><table:table-cell office:value-type="float" office:value="1"/></table:table-row>)",
       "лист «S»: строк больше 1048576"},
      {"a long row repeated to gigabytes",
       R"(<table:table-row table:number-rows-repeated="1000000"><table:table-cell table:number-columns-repeated="16000" office:value-type="float" office:value="1"/></table:table-row>)",
       "лист «S»: текста больше 128 МБ, а список точек столько не занимает"},
  };
  // The same row in many sheets: each within the bound, all together not.
  std::string tables;
  // One row is four values with their tabs and line end, 8 bytes, so 400000 of them make 3.2 MB a
  // sheet and 50 sheets make 160 MB. This passes only if the text is added up over the whole
  // workbook.
  for (int i = 0; i < 50; ++i) {
    tables += R"(<table:table table:name="T"><table:table-row table:number-rows-repeated="400000"><table:table-cell table:number-columns-repeated="4" office:value-type="float" office:value="1"/></table:table-row></table:table>)";
  }
  // The prefixes are bound here to the short URIs o and t, so the tables are found by their
  // prefixed names and not by the namespace behind them. The XML is built in full because
  // ods_sheet wraps its rows in a single table.
  const std::string xml =
      "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\"><office:body><office:spreadsheet>" + tables +
      "</office:spreadsheet></office:body></office:document-content>";
  try {
    read_ods_content(text_part(xml));
    ADD_FAILURE() << "read";
  } catch (const WorkbookError& e) {
    // Made a std::string so that the texts are compared; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(std::string(e.what()), "лист «T»: текста больше 128 МБ, а список точек столько не занимает");
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    try {
      ods_sheet(row.rows);
      ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.what(), row.message);
    }
  }
}

// Three shapes of the declaration are tried: entities nested in one another, an outside DTD, and a
// bare DOCTYPE that declares nothing. They get the same refusal, so it rests on the DOCTYPE itself
// and not on what an entity would expand to.
TEST(WorkbookXml, ADoctypeIsRefusedBeforeAnyEntityIsRead) {
  const char* rows[] = {
      R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;&a;&a;">]><sst><si><t>&b;</t></si></sst>)",
      R"(<?xml version="1.0"?><!DOCTYPE sst SYSTEM "http://example.invalid/x.dtd"><sst/>)",
      R"(<!DOCTYPE sst><sst/>)",
  };
  for (const char* xml : rows) {
    SCOPED_TRACE(xml);
    XlsxShared shared;
    try {
      read_shared_strings(text_part(xml), shared);
      ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(std::string(e.what()), "часть xl/sharedStrings.xml объявляет DOCTYPE или сущности XML, которых в книге не бывает");
    }
    // The refusal comes before the first string is stored, so the caller is not left with part of
    // a list.
    EXPECT_TRUE(shared.strings.empty());
  }
  // Without a DOCTYPE, an entity that XML does not define by itself is a plain syntax error, and
  // the message says so with its line instead of speaking of a declaration.
  XlsxShared shared;
  try {
    read_shared_strings(text_part("<sst><si><t>&undeclared;</t></si></sst>"), shared);
    ADD_FAILURE() << "read";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(std::string(e.what()), "часть xl/sharedStrings.xml — не XML: undefined entity в строке 1");
  }
}

// The shortest digits that give the same double back: 6535026.3899999997 and 6535026.39 are one
// value, while 0.1 + 0.2 is not 0.3 and needs its 17 digits. The text stays in plain decimals, so
// 1e-7 is written out, and minus zero loses its sign.
TEST(NumberText, IsTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {147.005, "147.005"}, {6535026.3899999997, "6535026.39"}, {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "0"},          {1e-7, "0.0000001"},               {2254100, "2254100"},
      {-12.5, "-12.5"},
  };
  for (const auto& row : rows) EXPECT_EQ(number_text(row.value), row.text);
}

// Columns count from 0 and rows from 1, so column 0 and row 1 make A1. The letters have no zero
// digit: Z is 25 and AA follows as 26. XFD is 24 * 676 + 6 * 26 + 4 = 16384th, which is column
// 16383.
TEST(CellReference, NamesColumnsAsSpreadsheetsDo) {
  const struct {
    std::uint32_t column;
    std::uint32_t row;
    const char* reference;
  } rows[] = {{0, 1, "A1"}, {2, 7, "C7"}, {25, 3, "Z3"}, {26, 3, "AA3"}, {16383, 1048576, "XFD1048576"}};
  for (const auto& row : rows) {
    EXPECT_EQ(cell_reference(row.column, row.row), row.reference);
    std::uint32_t column = 0;
    std::uint32_t number = 0;
    // The reference is read back to the same pair, so writing and reading cannot drift apart. The
    // values are compared only after the read has succeeded.
    ASSERT_TRUE(read_cell_reference(row.reference, column, number)) << row.reference;
    EXPECT_EQ(column, row.column);
    EXPECT_EQ(number, row.row);
  }
  std::uint32_t column = 0;
  std::uint32_t number = 0;
  // A reference needs letters and then a row of at least 1, with nothing after it. Five letters
  // are too many for a column, and a sign before the row is not taken as part of the number.
  for (const char* wrong : {"", "A", "1", "A0", "A1B", "AAAAA1", "A-1"}) {
    EXPECT_FALSE(read_cell_reference(wrong, column, number)) << wrong;
  }
}

}  // namespace
}  // namespace korvani
