#include "tools/convert/convert_file.h"

#include <cctype>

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
  try {
    // Each step goes on only where the window would have enabled the next button, and only
    // after a list was loaded: a refused one is a failed file.
    LoadResult loaded = LoadResult::field_empty;
    const auto load = [&] { loaded = coordinates ? load_coordinate_list(state, host) : load_point_list(state, host); };
    if (!run_command(host, load) || loaded != LoadResult::loaded ||
        !run_command(host, [&] { normalise_source(state, host); }) || !state.enabled.prepare ||
        !warn_of_findings(state, host, options) ||
        !run_command(host, [&] { prepare_idx(state, host); }) || !state.enabled.save ||
        !run_command(host, [&] { save_result(state, host); })) {
      return {};
    }
  } catch (const ConversionStopped&) {
    return {};
  }
  return state.file_name3;
}

}  // namespace korvani
