#include "tools/convert/convert_file.h"

#include <cctype>
#include <functional>

#include "pipeline/export.h"
#include "pipeline/finding_texts.h"
#include "pipeline/idx_writer.h"
#include "pipeline/load_source.h"
#include "pipeline/main_state.h"
#include "pipeline/normalise.h"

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
  for (const WarningLine& warning : warnings) host.warn(warning.line, warning.text);
  state.points = PointList{};
  state.findings = Findings{};
  return !(options.strict && !warnings.empty());
}

}  // namespace

std::string convert_file(const std::string& file, ConsoleHost& host, const ConvertOptions& options) {
  MainState state;  // every file as in a fresh start of the program
  host.set_file(file, &state.failed_line);
  const bool coordinates = is_coordinate_list_name(file);
  (coordinates ? state.file_name2 : state.file_name1) = file;
  // A refused list is a failed file, as is any step the window would not have let run.
  const bool converted =
      run_step(host, [&] {
        const LoadResult loaded =
            coordinates ? load_coordinate_list(state, host) : load_point_list(state, host);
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
