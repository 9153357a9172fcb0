#pragma once

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

enum class LoadResult { loaded, field_empty, working_file, refused, table };

// The output of a list: its name as given, with ".idx" after it.
inline std::string output_name(const std::string& source) { return source + ".idx"; }

// Why a list cannot be converted in the current directory, empty when it can: it is one of the
// working files (working_set.h), or its output would be one, which a save would delete.
std::string source_refusal(const std::string& name);

// Loads the point list named by file_name1 into the source view (Читать из файла LeicaIdx.txt).
// field_empty: the message was shown and the caller moves the focus to the field.
// working_file: source_refusal refuses the name; the refusal was shown and nothing else changed.
// refused: the file is an archive or a workbook Korvani does not read (workbook_kind.h); the
// refusal was shown and nothing else changed.
// table: the file is a table (table_import.h), or a workbook whose first sheet with data is one
// (workbook.h); state.pending_table holds it and nothing else has changed. The load ends with take_pending_conversion, convert_pending_table,
// load_pending_as_it_is or cancel_pending_table.
LoadResult load_point_list(MainState& state, Host& host);

// The same for a list that is to be read as a table whatever it looks like, under the choices
// given (the command line's --table): the load always ends as table, the recognition in doubt
// where the rows leave the choices not given in doubt.
LoadResult load_point_list_as_table(MainState& state, Host& host, const TableChoices& given);

// A table whose reading is in doubt is taken only once the surveyor has settled it: the import
// window settles it with «Всё верно» or by a choice in each doubtful one.
void settle_pending_table(MainState& state);

// Puts the point list of a conversion of the pending table, every row of which reads, into the
// source view, and the load goes on as for a point list; the view's lines lead back to the
// table's. Throws std::logic_error for a conversion with rows that cannot be read, and for a
// table whose reading is in doubt and was not settled.
void take_pending_conversion(MainState& state, TableConversion conversion);

// Converts the table under the settings. When every row reads, the conversion is taken as
// take_pending_conversion takes it, and what is returned holds only its count of points. When a
// row cannot be read, nothing changes and the conversion returned says which. Throws
// std::logic_error, changing nothing, for a table whose reading is in doubt and was not settled.
TableConversion convert_pending_table(MainState& state, const TableSettings& settings);

// Loads the table's file as a point list after all, its bytes as they are: what the command line
// does without --table.
void load_pending_as_it_is(MainState& state);

// Takes the sheet (from 0) of the pending workbook as its table, read under sheet_choices over
// the choices given, when any. Throws std::logic_error when no workbook is pending.
void choose_pending_sheet(MainState& state, std::size_t sheet, const TableChoices* given = nullptr);

// Leaves everything as it was before the load.
inline void cancel_pending_table(MainState& state) { state.pending_table.reset(); }

// The same for the coordinate list named by file_name2; a workbook or an archive is refused there.
LoadResult load_coordinate_list(MainState& state, Host& host);

}  // namespace korvani
