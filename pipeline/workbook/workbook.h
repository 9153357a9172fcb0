#pragma once
// A workbook's sheets read as text for the table import (sheet_text.h): an .xlsx (Office Open
// XML) or an .ods (OpenDocument), from the values the cells store.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/table/table_import.h"
#include "pipeline/workbook/sheet_text.h"
#include "pipeline/workbook/workbook_kind.h"
#include "pipeline/workbook/xml_stream.h"
#include "pipeline/workbook/zip_archive.h"

namespace korvani {

struct WorkbookSheet {
  std::string name;
  std::string text;   // one line per row of the sheet (sheet_text.h)
  std::uint32_t rows = 0;  // lines in text: the last row with a cell
};

// The sheets in their order. Throws WorkbookError when the workbook cannot be read or passes the
// bounds of zip_archive.h or sheet_text.h.
std::vector<WorkbookSheet> read_workbook(std::string_view bytes, WorkbookKind kind, InflateLimits inflate = {},
                                         SheetLimits sheet = {});

// The first sheet with a cell in it; 0 when none has one.
std::size_t first_sheet_with_data(const std::vector<WorkbookSheet>& sheets);

// The choices a sheet's text is read under, UTF-8, tabs and a decimal point, over those given
// (the skip and the columns are kept).
TableChoices sheet_choices(TableChoices given = {});

// A row error of a sheet in its words, the cell at fault first when there is one:
// «ячейка C7: в столбце 3 (Y) «ИСТИНА» — не число».
std::string sheet_row_reason(const TableRowError& error);

// The sheet's name in a choice or a message, an empty one said to be so: «Лист1 (пустой)».
std::string sheet_caption(const WorkbookSheet& sheet);

// The parts of the formats, for the reader and for fuzzing the XML alone.
namespace workbook_parts {

// What an .xlsx's sheets share: the shared strings, and for each cell style whether it shows
// a date, and the date system.
struct XlsxShared {
  std::vector<std::string> strings;
  std::vector<bool> date_styles;
  bool date1904 = false;
};

void read_shared_strings(const PartSource& part, XlsxShared& shared);
void read_styles(const PartSource& part, XlsxShared& shared);
WorkbookSheet read_xlsx_sheet(const std::string& name, const std::string& part_name, const PartSource& part,
                              const XlsxShared& shared, SheetLimits limits = {});
std::vector<WorkbookSheet> read_ods_content(const PartSource& part, SheetLimits limits = {});

// The date of a spreadsheet's day number as ISO text: 45000 is «2023-03-15».
std::string serial_date_text(double serial, bool date1904);

}  // namespace workbook_parts

}  // namespace korvani
