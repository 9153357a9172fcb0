#include "tools/convert/convert_file.h"

#include <cctype>
#include <functional>

#include "pipeline/export.h"
#include "pipeline/finding_texts.h"
#include "pipeline/idx_writer.h"
#include "pipeline/load_source.h"
#include "pipeline/main_state.h"
#include "pipeline/normalise.h"
#include "pipeline/table_import.h"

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

// Writes the warnings of the checks; true when the conversion may go on. The kept entries are
// needed no more: their room (about 50 MB for a million points) goes back before the IDX text
// is built, which is when the memory is at its peak.
bool warn_of_findings(MainState& state, ConsoleHost& host, const ConvertOptions& options) {
  const std::vector<WarningLine> warnings = warning_lines(state.points, state.findings);
  host.warn(warnings);
  state.points = PointList{};
  state.findings = Findings{};
  return !(options.strict && !warnings.empty());
}

// A point list that reads as a table: converted from the table with --table, else loaded as it
// is. True when the load is done.
bool take_table(MainState& state, ConsoleHost& host, const TableOptions& options) {
  const TableSettings settings = options.over(state.pending_table->settings);
  if (!options.table) {
    host.note("похоже на таблицу (" + describe_table(settings) +
              "); файл прочитан как список точек, как есть; чтобы преобразовать таблицу, добавьте --table");
    load_pending_as_it_is(state);
    return true;
  }
  const TableConversion conversion = convert_pending_table(state, settings);
  for (const TableRowError& error : conversion.errors) host.fail_at(error.line, error.reason);
  if (conversion.error_count > conversion.errors.size()) {
    host.note("и ещё строк, которые не прочитаны: " + std::to_string(conversion.error_count - conversion.errors.size()));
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
  host.set_file(file, &state.failed_line);
  const bool coordinates = is_coordinate_list_name(file);
  (coordinates ? state.file_name2 : state.file_name1) = file;
  // A refused list is a failed file, as is any step the window would not have let run.
  const bool converted =
      run_step(host, [&] {
        const LoadResult loaded =
            coordinates ? load_coordinate_list(state, host) : load_point_list(state, host);
        if (loaded == LoadResult::table) return take_table(state, host, options.tables);
        return loaded == LoadResult::loaded;
      }) &&
      run_step(host, [&] {
        normalise_source(state, host);
        return state.enabled.prepare;
      }) &&
      warn_of_findings(state, host, options) &&
      run_step(host, [&] {
        prepare_idx(state, host);
        return state.enabled.save;
      }) &&
      run_step(host, [&] {
        save_result(state, host);
        return true;
      });
  return converted ? state.file_name3 : std::string{};
}

}  // namespace korvani
