#include "tools/convert/convert_file.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <functional>
#include <future>
#include <vector>

#include "pipeline/checks/finding_texts.h"
#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/main_state.h"
#include "pipeline/commands/normalise.h"
#include "pipeline/files/working_set.h"
#include "pipeline/table/table_import.h"

namespace korvani {

bool is_coordinate_list_name(const std::string& file) {
  static const std::string suffix = ".akt";
  if (file.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = file[file.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

namespace {

// Runs one of the window's commands as its button would. True when the command ran to its end
// and the window would then have enabled the next step; false when it failed (the error has
// been reported), when it left the next button disabled, or where the program would end.
bool run_step(ConsoleHost& host, const std::function<bool()>& step) {
  try {
    bool next_enabled = false;
    return run_command(host, [&] { next_enabled = step(); }) && next_enabled;
  } catch (const ConversionStopped&) {
    return false;
  }
}

// The warnings of the checks of the list «Упорядочить» made.
std::vector<WarningLine> checked(MainState& state) {
  state.findings = check_normalised_list(state);
  return warning_lines(state.points, state.findings);
}

// Writes the warnings; the kept entries are needed no more and give their room back.
void warn(MainState& state, ConsoleHost& host, const std::vector<WarningLine>& warnings) {
  host.warn(warnings);
  state.points = PointList{};
  state.findings = Findings{};
}

// The checks and «Подготовить», as the window runs them one after the other: the warnings come
// first. Unless they may stop the conversion (--strict), or «Подготовить» would say something
// before its work (a folder without "00.txt", an "01.idx" to replace), both run at once, the
// checks on a second thread: they only read the entries, which «Подготовить» does not touch, and
// their warnings are written when both are done, still before any failure of «Подготовить».
bool check_and_prepare(MainState& state, ConsoleHost& host, const ConvertOptions& options) {
  const auto prepare = [&] {
    prepare_idx(state, host);
    return state.enabled.save;
  };
  if (options.strict || !file_exists(working_file::point_list) || file_exists(working_file::idx)) {
    const std::vector<WarningLine> warnings = checked(state);
    warn(state, host, warnings);
    return !(options.strict && !warnings.empty()) && run_step(host, prepare);
  }
  std::future<std::vector<WarningLine>> checking = std::async(std::launch::async, [&state] { return checked(state); });
  return run_step(host, [&] {
    std::exception_ptr failure;
    bool next_enabled = false;
    try {
      next_enabled = prepare();
    } catch (...) {
      failure = std::current_exception();
    }
    warn(state, host, checking.get());
    if (failure) std::rethrow_exception(failure);
    return next_enabled;
  });
}

// The readings a table left in doubt, each with the options that select it.
// A workbook's sheet is read with no encoding, separator or decimal mark to choose: its readings
// are told by their rows and columns alone.
void refuse_doubtful(ConsoleHost& host, const TableRecognition& recognised, bool workbook) {
  std::string doubts;
  for (const TableDoubt& doubt : recognised.doubts) doubts += (doubts.empty() ? "" : "; ") + doubt.reason;
  host.report_error("таблица прочитана не наверняка (" + doubts + "); файл .idx не записан");
  for (std::size_t i = 0; i < recognised.readings.size(); ++i) {
    const TableSettings& reading = recognised.readings[i];
    host.note("прочтение " + std::to_string(i + 1) + ": " +
              (workbook ? describe_table_rows(reading) + " — " + rows_options_selecting(reading)
                        : describe_table(reading) + " — " + options_selecting(reading)));
  }
  if (workbook) {
    host.note("выберите прочтение параметрами --columns и --skip");
    return;
  }
  host.note("выберите прочтение параметрами --separator, --decimal, --columns и --skip");
  if (recognised.doubts_about(TableChoice::encoding)) host.note("кодировку выберите параметром --encoding");
}

// A point list that reads as a table, or any list with --table: converted from the table when
// the reading is sure (--table), else loaded as it is. True when the load is done.
// The sheet --sheet names: by its name, else by its number from 1; none when there is no such.
std::optional<std::size_t> sheet_named(const std::vector<WorkbookSheet>& sheets, const std::string& wanted) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].name == wanted) return i;
  }
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  if (error == std::errc{} && end == wanted.data() + wanted.size() && number >= 1 && number <= sheets.size()) {
    return number - 1;
  }
  return std::nullopt;
}

std::string sheet_list(const std::vector<WorkbookSheet>& sheets) {
  std::string list;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    list += (i > 0 ? ", " : "") + std::to_string(i + 1) + " «" + sheet_caption(sheets[i]) + "»";
  }
  return list;
}

// A workbook's sheet as the table: the first with data, or the one --sheet names.
bool take_sheet(MainState& state, ConsoleHost& host, const TableOptions& options) {
  const std::vector<WorkbookSheet>& sheets = state.pending_table->sheets;
  if (!options.sheet) return true;
  const std::optional<std::size_t> sheet = sheet_named(sheets, *options.sheet);
  if (!sheet) {
    host.refuse("в книге нет листа «" + *options.sheet + "»; листы: " + sheet_list(sheets));
    return false;
  }
  choose_pending_sheet(state, *sheet, &options);
  return true;
}

bool take_table(MainState& state, ConsoleHost& host, const TableOptions& options) {
  const bool workbook = !state.pending_table->sheets.empty();
  if (workbook && !take_sheet(state, host, options)) return false;
  const TableRecognition& recognised = state.pending_table->recognised;
  const TableSettings settings = recognised.settings;
  if (!options.table && !workbook) {
    host.note("похоже на таблицу (" + describe_table(settings) +
              "); файл прочитан как список точек, как есть; чтобы преобразовать таблицу, добавьте --table");
    load_pending_as_it_is(state);
    return true;
  }
  // What the table is read as, so that a wrong guess shows before the IDX reaches the instrument.
  const std::string sheet =
      workbook ? "лист «" + state.pending_table->sheets[state.pending_table->sheet].name + "», " : std::string{};
  host.note("таблица: " + (workbook ? sheet + describe_table_rows(settings) : describe_table(settings)));
  // A reading in doubt is not taken; its rows that cannot be read are named all the same.
  const TableConversion conversion = recognised.sure() ? convert_pending_table(state, settings)
                                                       : convert_table(state.pending_table->bytes, settings);
  for (const TableRowError& error : conversion.errors) {
    host.fail_at(error.line, workbook ? sheet_row_reason(error) : error.reason);
  }
  if (conversion.error_count > conversion.errors.size()) {
    host.note("и ещё строк, которые не прочитаны: " + std::to_string(conversion.error_count - conversion.errors.size()));
  }
  if (!recognised.sure()) {
    refuse_doubtful(host, recognised, workbook);
    return false;
  }
  return conversion.error_count == 0;
}

}  // namespace

std::string convert_file(const std::string& file, ConsoleHost& host, const ConvertOptions& options) {
  MainState state;  // every file as in a fresh start of the program
  // No window shows the panes: the lines the commands show in them as they work are not kept.
  // The result view's lines, those of "01.idx", are read again when «Сохранить» writes them out.
  state.source_view.stop_keeping_appended_lines();
  state.result_view.stop_keeping_appended_lines();
  state.checked_by_caller = true;
  host.set_file(file, &state.failed_line, &state.failure_hint);
  const bool coordinates = is_coordinate_list_name(file);
  (coordinates ? state.file_name2 : state.file_name1) = file;
  // A refused list is a failed file, as is any step the window would not have let run.
  const bool converted =
      run_step(host, [&] {
        const LoadResult loaded = coordinates            ? load_coordinate_list(state, host)
                                  : options.tables.table ? load_point_list_as_table(state, host, options.tables)
                                                         : load_point_list(state, host);
        if (loaded == LoadResult::table) return take_table(state, host, options.tables);
        if (loaded == LoadResult::loaded && options.tables.table) {
          host.note("список координат читается как есть: --table и настройки таблицы не применены");
        }
        return loaded == LoadResult::loaded;
      }) &&
      run_step(host, [&] {
        normalise_source(state, host);
        return state.enabled.prepare;
      }) &&
      check_and_prepare(state, host, options) &&
      run_step(host, [&] {
        save_result(state, host);
        return true;
      });
  return converted ? state.file_name3 : std::string{};
}

}  // namespace korvani
