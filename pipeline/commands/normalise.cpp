#include "pipeline/commands/normalise.h"

#include <bit>
#include <cstring>

#include "pipeline/commands/cleanup.h"
#include "pipeline/commands/coordinate_list.h"
#include "pipeline/commands/point_columns.h"
#include "pipeline/commands/show_file_lines.h"
#include "pipeline/commands/source_lines.h"
#include "pipeline/commands/working_folder.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/large_pages.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/working_set.h"
#include "pipeline/text/byte_scan.h"
#include "pipeline/point_list.h"
#include "pipeline/text/name_field.h"

namespace korvani {

std::string ReverseWords(const std::string& line) {
  std::string result;
  ReverseWords(line, result);
  return result;
}

void ReverseWords(std::string_view line, std::string& result) {
  // Scans from the end; a word is appended when the space in front of it is reached, so
  // whatever stands before the first space is never appended. Any length is handled alike.
  // The result is as long as the line from its first space on, so it is sized once; the spaces
  // are found eight bytes at a time.
  result.clear();
  const std::size_t first_space = line.find(' ');
  if (first_space == std::string_view::npos) return;
  result.resize(line.size() - first_space);
  char* out = result.data();
  const char* const bytes = line.data();
  std::size_t word_end = line.size();
  const auto take_word_after = [&](std::size_t space) {
    const std::size_t word_length = word_end - space - 1;
    byte_scan::copy_short(out, bytes + space + 1, word_length);
    out += word_length;
    *out++ = ' ';
    word_end = space;
  };
  std::size_t unseen = line.size();  // the bytes from first_space up to here are still to be seen
  while (unseen - first_space >= 8) {
    const std::size_t at = unseen - 8;
    for (std::uint64_t spaces = byte_scan::bytes_equal(byte_scan::load_word(bytes + at), ' '); spaces != 0;) {
      const int last = (63 - std::countl_zero(spaces)) / 8;
      take_word_after(at + static_cast<std::size_t>(last));
      spaces &= ~(std::uint64_t{0x80} << (8 * last));
    }
    unseen = at;
  }
  for (std::size_t i = unseen; i-- > first_space;) {
    if (bytes[i] == ' ') take_word_after(i);
  }
}

namespace {

// "00.txt" to "00.bak", one space before every line; the source view shows the lines.
// Returns the number of lines. An end mark before lines of text is noted in the state.
std::size_t copy_stage(MainState& state, PaneText& view, TextFile& points, TextFile& backup) {
  points.open_read();
  backup.open_write();
  view.clear();
  std::string line;  // one buffer for every line: no allocation per line
  std::size_t lines = 0;
  while (!points.at_end()) {
    points.read_line(line);
    points.next_line();
    view.append_line(line);
    backup.write_char(' ');
    backup.write_text(line);
    backup.end_line();
    ++lines;
  }
  const std::uint64_t mark_line = points.line_number();
  if (const std::uint64_t left_out = points.lines_after_end_mark(); left_out > 0) {
    state.end_mark_line = state.source_line(mark_line);
    state.lines_after_end_mark = left_out;
  }
  points.close_file();
  backup.close_file();
  return lines;
}

// "00.bak" to "00v.txt": the header line kept, blank lines dropped, every entry reversed.
// Returns the number of point entries; entry_lines gets the loaded file's line of each.
std::int32_t reversal_stage(MainState& state, PaneText& view, TextFile& backup,
                            TextFile& reversed, std::vector<std::uint32_t>& entry_lines, std::string& header) {
  backup.open_read();
  reversed.open_write();
  view.clear();
  header = backup.read_line();
  backup.next_line();
  reversed.write_text("     ");
  reversed.write_text(header);
  reversed.end_line();
  view.append_line(header);
  std::int32_t count = 0;
  std::string line, reversed_line;  // reused for every line: no allocation per line
  while (!backup.at_end()) {
    // "00.bak" has the lines of the source view, one for one.
    std::uint64_t line_number = backup.line_number();
    backup.read_line(line);
    backup.next_line();
    bool only_blank_lines_left = false;
    while (line == " ") {
      if (backup.at_end()) {
        only_blank_lines_left = true;
        break;
      }
      line_number = backup.line_number();
      backup.read_line(line);
      backup.next_line();
    }
    if (only_blank_lines_left) break;
    // Words are split at spaces only: a tab among the numbers moves them (one in the name does not).
    if (has_control_byte(line) && has_control_byte(number_words(line))) {
      state.entry_notes.push_back({FindingKind::tab_between_fields, state.source_line(line_number),
                                   static_cast<std::uint32_t>(count)});
    }
    ReverseWords(line, reversed_line);
    view.append_line(reversed_line);
    reversed.write_text(reversed_line);
    reversed.end_line();
    entry_lines.push_back(state.source_line(line_number));
    ++count;
  }
  backup.close_file();
  reversed.close_file();
  return count;
}

// Opens the files of the layout stage and clears the source view. A failure here ends the
// command at once: the view keeps the reversed lines and "00v.txt" stays.
void open_layout(PaneText& view, TextFile& reversed, TextFile& points) {
  reversed.open_read();
  points.open_write();
  view.clear();
}

// "00v.txt" to the normalised "00.txt": the count, then one fixed-column line per entry,
// each kept in state.points with its line in the loaded file.
void layout_stage(MainState& state, TextFile& reversed, TextFile& points, std::int32_t count,
                  const std::vector<std::uint32_t>& entry_lines) {
  // Line 1 of "00v.txt" is the header; line k + 1 is entry k (or past the last, when an entry
  // lacks numbers and the reading runs on to the end).
  const auto entry_line = [&](std::uint64_t line) -> std::uint32_t {
    if (entry_lines.empty()) return 0;
    const std::uint64_t entry = line >= 2 ? line - 2 : 0;
    return entry_lines[entry < entry_lines.size() ? entry : entry_lines.size() - 1];
  };
  // Every entry counted is laid out unless one fails; names are mostly a few bytes.
  state.points.reserve(static_cast<std::size_t>(count), static_cast<std::size_t>(count) * 8);
  reversed.read_line();
  reversed.next_line();
  points.write_text("     ");
  points.write_int(count, 0);
  points.end_line();
  std::string rest;  // reused for every line: no allocation per line
  while (!reversed.at_end()) {
    const std::uint64_t entry_start = reversed.line_number();
    const NumberRead z = read_entry_number(reversed, state.failed_line, entry_line);
    const bool number_on_line = reversed.line_number() == entry_start;
    const NumberRead y = read_entry_number(reversed, state.failed_line, entry_line);
    const NumberRead x = read_entry_number(reversed, state.failed_line, entry_line);
    // An entry of one or two numbers takes the rest from the next line (or 0 at the end); a
    // line of spaces holds none, and the next line's entry is read whole.
    if (number_on_line && reversed.line_number() != entry_start) {
      state.entry_notes.push_back({FindingKind::too_few_numbers, entry_line(entry_start),
                                   static_cast<std::uint32_t>(state.points.size())});
    }
    reversed.read_line(rest);
    const std::string_view name = trim_blanks(rest);
    state.points.add(name, x.value, y.value, z.value, entry_line(reversed.line_number()));
    reversed.next_line();
    write_point_columns(points, name_field(name), x, y, z);
  }
}

// Closes the layout files, erases "00v.txt" and shows "00.txt" in the source view, whose
// lines are now the header and the entries laid out.
void show_result(MainState& state, TextFile& reversed, TextFile& points) {
  if (reversed.is_open()) reversed.close_file();
  if (points.is_open()) points.close_file();
  reversed.erase_file();
  std::vector<std::uint32_t> lines;
  reserve_large(lines, state.points.size() + 1);
  lines.push_back(state.source_line(1));
  for (const ListedPoint& point : state.points.points()) lines.push_back(point.line);
  state.source_lines = std::move(lines);
  show_file_lines(state.source_view, points);
}

}  // namespace

void normalise_point_list(MainState& state, Host& host) {
  if (!state.source_kind.is(SourceKind::point_list)) return;
  state.source_view.save_to_file(working_file::point_list);
  if (!file_exists(working_file::point_list)) {
    host.show_message(working_file::point_list_missing);
    host.end_program();
  }

  PaneText& view = state.source_view;
  TextFile points(working_file::point_list);
  TextFile backup(working_file::backup);
  TextFile reversed(working_file::intermediate);
  state.points.clear();
  state.findings = {};
  state.points_complete = false;
  state.failed_line = 0;
  state.failure_hint.clear();
  state.entry_notes.clear();
  state.end_mark_line = 0;
  state.lines_after_end_mark = 0;
  std::vector<std::uint32_t> entry_lines;
  std::string header;  // " " and the count line, as "00.bak" has it
  const std::uint32_t header_line = state.source_line(1);
  run_stage(
      [&] {
        // Every line but the count line may be an entry: room for their lines made once.
        reserve_large(entry_lines, copy_stage(state, view, points, backup));
        const std::int32_t count = reversal_stage(state, view, backup, reversed, entry_lines, header);
        open_layout(view, reversed, points);
        // The result is shown even when the layout stopped, so the user sees how far it got.
        run_stage([&] { layout_stage(state, reversed, points, count, entry_lines); },
                  [&] { show_result(state, reversed, points); }, {&reversed, &points});
      },
      {&points, &backup, &reversed});
  state.count_line = std::string_view(header).substr(header.empty() ? 0 : 1);
  state.count_line_number = header_line;
  state.points_complete = true;
  // An IDX of no points is only its header and trailer: nothing to upload.
  if (state.points.empty()) {
    host.refuse(no_points_refusal);
    return;
  }
  if (!state.checked_by_caller) state.findings = check_normalised_list(state);
  state.enabled.normalised();
}

Findings check_normalised_list(const MainState& state) {
  return check_point_list(state.points, {state.count_line, state.count_line_number, state.replaced_lines,
                                         state.reading_findings, state.entry_notes, state.end_mark_line,
                                         state.lines_after_end_mark});
}

void normalise_source(MainState& state, Host& host) {
  if (!hold_working_folder(state, host)) return;
  try {
    if (state.source_kind.is(SourceKind::coordinate_list) && !convert_coordinate_list(state, host)) {
      return;
    }
    normalise_point_list(state, host);
  } catch (const FileError& failure) {
    // A list that stopped on a line it could not read: the plan says where, and shows what the
    // command got to. A failing file says all there is to say in its report.
    const bool unreadable = failure.code() == code::invalid_input || failure.code() == code::float_overflow;
    if (unreadable && state.failed_line != 0) state.enabled.normalise_stopped();
    throw;
  }
}

}  // namespace korvani
