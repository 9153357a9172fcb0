#pragma once
// Lists as spreadsheets, CAD and GIS write them: a table of fields split by a tab, ";", "," or
// spaces, in any of the encodings of text_encoding.h, with decimal commas or points, numbers
// grouped in thousands, a header row and names in double quotes. The table is recognised and
// turned into the point list the program reads: a count line, then "name X Y H" per point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/table/table_settings.h"
#include "pipeline/text/text_encoding.h"

namespace korvani {

// A column chosen for more than one of the name, X, Y and H is always a mistake. These say so:
// one clause for each such column, in the order of the roles («столбец 2 выбран сразу для X и
// Y»), none when every column is chosen once; the row number and «нет» are no columns.
std::vector<std::string> repeated_columns(const TableColumns& columns);
// The rule the clauses break.
inline constexpr std::string_view each_column_once = "каждый столбец можно выбрать только один раз";
// The clauses and the rule in one reason: «столбец 2 выбран сразу для X и Y, а каждый столбец
// можно выбрать только один раз»; empty when every column is chosen once.
std::string repeated_columns_reason(const TableColumns& columns);

// The choices of a reading that may be in doubt, in the order the window shows them.
enum class TableChoice { encoding, separator, decimal, skip, columns };

// Why a reading is not sure, and the choice that would settle it.
struct TableDoubt {
  TableChoice choice;
  std::string reason;  // «строка 7: полей 5, а в остальных строках 4»
};

// The choices given beforehand (the command line's options): the reading keeps them and finds
// the rest.
struct TableChoices {
  std::optional<TextEncoding> encoding;
  std::optional<Separator> separator;
  std::optional<DecimalMark> decimal;
  std::optional<int> skip;
  std::optional<TableColumns> columns;

  // The settings with these put over them.
  TableSettings over(TableSettings settings) const;
};

// A table's reading: the likeliest settings, and whether the table leaves no doubt about them.
struct TableRecognition {
  TableSettings settings;
  // Empty when the reading is sure: every row reads in its encoding, under its separator every
  // row of points has the same fields,
  // every number column reads as a number in every row, no name holds the separator of another
  // reading of nearly as many rows, and the columns are the ones the header names. Otherwise
  // one for each thing that breaks it.
  std::vector<TableDoubt> doubts;
  // The readings weighed, the likeliest (settings) first, then those that read the start nearly
  // as well or that settle a doubt otherwise: what the surveyor chooses among.
  std::vector<TableSettings> readings;

  bool sure() const { return doubts.empty(); }
  bool doubts_about(TableChoice choice) const;
};

// How the file reads as a table, or nothing when it is not one: a list that reads as a point
// list as it is (its first entries are names and three numbers, in UTF-8), or text in which no
// separator gives rows of the same fields with numbers in them.
// Only the first recognised_from bytes are looked at; a file's start of that size is enough.
// Rows further on that break the reading are the conversion's errors (convert_table).
std::optional<TableRecognition> recognise_table(std::string_view bytes);
inline constexpr std::size_t recognised_from = 256 * 1024;
// Of those, at most this many lines that are not blank.
inline constexpr std::size_t recognised_lines = 200;

// The same for a file that is to be read as a table whatever it looks like, under the choices
// given: the likeliest reading of the rest, sure only when the rows leave no doubt about what was
// not given. When nothing reads, the defaults of TableSettings under the choices, in doubt.
TableRecognition recognise_table(std::string_view bytes, const TableChoices& given);

// A reading in words, with the command line's options that select it: «--separator ";"
// --decimal , --skip 1 --columns 1,2,3,4».
std::string options_selecting(const TableSettings& settings);
// Only the options of the rows taken and their columns, «--skip 1 --columns 1,2,3,4»: all there
// is to choose in a workbook's sheet, whose cells need no separator and no decimal mark.
std::string rows_options_selecting(const TableSettings& settings);

// A line of the file that is neither empty nor a point, and why.
struct TableRowError {
  std::uint32_t line;  // in the file, from 1
  std::string reason;
  int column = -1;  // the field at fault, from 0, when one is (a sheet's messages name its cell)
};

struct TableConversion {
  std::string point_list;  // the count line, then one "name X Y H" line per point, CR LF
  std::uint32_t points = 0;
  // The file's line of each line of point_list (0 for the count line).
  std::vector<std::uint32_t> source_lines;
  // The first rows that cannot be read, in order; error_count counts them all.
  std::vector<TableRowError> errors;
  std::uint64_t error_count = 0;

  static constexpr std::size_t errors_kept = 1000;
};

TableConversion convert_table(std::string_view bytes, const TableSettings& settings);

// The fields of the file's first rows as the settings split them (the rows skipped included),
// for showing the table as it is read.
std::vector<std::vector<std::string>> table_rows(std::string_view bytes, const TableSettings& settings,
                                                 std::size_t rows);

// The labels of the header row (the last line skipped) when it has them; empty otherwise.
std::vector<std::string> table_header(std::string_view bytes, const TableSettings& settings);

// What the settings say, in the words of the command line's messages: «Windows-1251, разделитель
// «;», десятичная запятая, пропустить 1, столбцы: имя 1, X 2, Y 3, H 4».
std::string describe_table(const TableSettings& settings);
// Only the rows skipped and the columns, «пропустить строк: 1, столбцы: имя 1, X 2, Y 3, H 4»:
// what a workbook's sheet is read with besides its name.
std::string describe_table_rows(const TableSettings& settings);

}  // namespace korvani
