#include "pipeline/commands/coordinate_list.h"

#include <algorithm>
#include <iterator>

#include "pipeline/commands/cleanup.h"
#include "pipeline/commands/point_columns.h"
#include "pipeline/commands/source_lines.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/working_set.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/blanks.h"
#include "pipeline/text/name_field.h"

namespace korvani {

namespace {

bool all_digits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first group of a number written with its thousands apart: one to three digits, a sign
// allowed, no point.
bool first_group(std::string_view word) {
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
  return word.size() <= 3 && all_digits(word);
}

// A group that follows: three digits, then the decimals or nothing.
bool next_group(std::string_view word) {
  const std::string_view whole = word.substr(0, word.find('.'));
  return whole.size() == 3 && all_digits(whole) && is_number_token(word);
}

// X, Y and the first word after them read like one or two numbers written in groups of three.
bool looks_like_thousands_apart(const std::vector<std::string_view>& words) {
  if (words.size() < 3 || !is_number_token(words[2])) return false;
  return (first_group(words[0]) && next_group(words[1])) || (first_group(words[1]) && next_group(words[2]));
}

// What the reading finds, a vector per kind, so they are handed on in the order of the kinds.
struct ReadingNotes {
  std::vector<Finding> skipped, thousands, words_after, missing;

  std::vector<Finding> in_kind_order() && {
    std::vector<Finding> all = std::move(skipped);
    for (auto* kind : {&thousands, &words_after, &missing}) {
      std::move(kind->begin(), kind->end(), std::back_inserter(all));
    }
    return all;
  }
};

// Skips one of the two lines that stand before the coordinates; a skipped line that reads as
// X and Y is most likely a point the list lost.
void skip_line(TextFile& coordinates, std::string& line, std::uint32_t source_line, ReadingNotes& notes) {
  coordinates.read_line(line);
  coordinates.next_line();
  const std::vector<std::string_view> words = blank_separated_words(line);
  if (words.size() >= 2 && is_number_token(words[0]) && is_number_token(words[1])) {
    notes.skipped.push_back({FindingKind::skipped_coordinates, {}, source_line, std::string(trim_blanks(line))});
  }
}

// What one coordinate line held beyond X and Y, or short of them.
void note_point(std::uint32_t point, const NumberRead& x, const NumberRead& y, bool y_on_another_line,
                std::uint32_t y_line, std::string_view rest, ReadingNotes& notes) {
  if (y_on_another_line) {
    notes.missing.push_back({FindingKind::missing_y, {point}, y_line, {}});
    return;
  }
  const std::string_view after_y = trim_blanks(rest);
  if (after_y.empty()) return;
  std::vector<std::string_view> words = blank_separated_words(after_y);
  if (x.text_size > 0 && y.text_size > 0) {
    words.insert(words.begin(), {x.text(), y.text()});
    if (looks_like_thousands_apart(words)) {
      std::string line(x.text());
      line.append(" ").append(y.text()).append(" ").append(after_y);
      notes.thousands.push_back({FindingKind::thousands_apart, {point}, 0, std::move(line)});
      return;
    }
  }
  notes.words_after.push_back({FindingKind::words_after_y, {point}, 0, std::string(after_y)});
}

// Numbers the coordinate lines of "00.akt" into "00v.txt"; returns the number of points.
// lines gets the loaded file's line of every point (where its X stands); notes what the
// reading skipped or read otherwise than the line looks.
std::int32_t number_points(MainState& state, TextFile& coordinates, TextFile& numbered,
                           std::vector<std::uint32_t>& lines, ReadingNotes& notes) {
  const NumberRead z{};
  coordinates.open_read();
  numbered.open_write();
  const auto view_line = [&](std::uint64_t line) { return state.source_line(line); };
  std::string rest;  // one buffer for every line: no allocation per line
  skip_line(coordinates, rest, view_line(1), notes);
  skip_line(coordinates, rest, view_line(2), notes);
  std::int32_t number = 0;
  while (!coordinates.at_end()) {
    ++number;
    const NumberRead x = read_entry_number(coordinates, state.failed_line, view_line);
    const std::uint64_t x_line = coordinates.line_number();
    lines.push_back(view_line(x_line));
    const NumberRead y = read_entry_number(coordinates, state.failed_line, view_line);
    const std::uint64_t y_line = coordinates.line_number();
    // Y read as 0 where the data ended after a line end: the last line had X alone.
    const bool y_at_end = y.text_size == 0 && y.value == 0 && coordinates.at_end();
    coordinates.read_line(rest);
    coordinates.next_line();
    write_point_columns(numbered, std::to_string(number), x, y, z);
    note_point(static_cast<std::uint32_t>(number - 1), x, y, y_line != x_line, y_at_end ? 0 : view_line(y_line), rest,
               notes);
  }
  numbered.close_file();
  coordinates.close_file();
  return number;
}

// "00.txt": the count, then the numbered lines unchanged.
void write_point_list(TextFile& numbered, TextFile& points, std::int32_t count) {
  numbered.open_read();
  points.open_write();
  points.write_int(count, 5);
  points.end_line();
  std::string line;  // one buffer for every line: no allocation per line
  while (!numbered.at_end()) {
    numbered.read_line(line);
    numbered.next_line();
    points.write_text(line);
    points.end_line();
  }
  numbered.close_file();
  points.close_file();
}

// A conversion that stopped shows the list again (its copy "00.akt" holds it byte for byte), so
// the line it stopped on can be seen and a second press reads the same list, not an empty view;
// and says, where it can, what is wrong there.
void show_list_again(MainState& state) {
  try {
    state.source_view.load_from_file(working_file::coordinate_copy);
  } catch (const std::exception&) {
    return;  // the failure that stopped the conversion is the one reported; the view stays empty
  }
  state.source_lines.clear();
  if (state.failed_line != 0) state.failure_hint = coordinate_failure_hint(state.source_view.whole_text(), state.failed_line);
}

}  // namespace

std::string coordinate_failure_hint(std::string_view list, std::uint32_t line) {
  std::size_t start = 0;
  for (std::uint32_t n = 1; n < line && start != std::string_view::npos; ++n) {
    start = list.find("\r\n", start);
    if (start != std::string_view::npos) start += 2;
  }
  if (start == std::string_view::npos) return {};
  const std::string_view from_line = list.substr(start);
  if (trim_blanks(from_line).empty()) {
    return "после последней строки с координатами стоит пустая строка или пробелы; удалите их: список кончается "
           "строкой с координатами";
  }
  const std::string_view text = from_line.substr(0, from_line.find("\r\n"));
  for (const std::string_view word : blank_separated_words(text)) {
    if (is_number_token(word)) continue;
    std::string with_points(word);
    std::replace(with_points.begin(), with_points.end(), ',', '.');
    if (with_points != word && is_number_token(with_points)) {
      return "в «" + std::string(word) +
             "» десятичная запятая; в списке координат дробную часть отделяют точкой: замените запятые точками";
    }
    return "«" + std::string(word) + "» — не число; в строке списка координат стоят только числа X и Y";
  }
  return {};
}

bool convert_coordinate_list(MainState& state, Host& host) {
  state.source_view.save_to_file(working_file::coordinate_copy);
  if (!file_exists(working_file::coordinate_copy)) {
    host.show_message("В каталоге нет файла 00.akt");
    return false;
  }
  state.source_view.clear();
  state.failed_line = 0;
  state.failure_hint.clear();
  state.reading_findings.clear();
  state.points.clear();
  state.findings = {};
  state.points_complete = false;

  TextFile coordinates(working_file::coordinate_copy);
  TextFile numbered(working_file::intermediate);
  TextFile points(working_file::point_list);
  std::vector<std::uint32_t> lines{1};  // the count line stands for the list's first line
  ReadingNotes notes;
  bool converted = false;
  try {
    run_stage(
        [&] {
          const std::int32_t count = number_points(state, coordinates, numbered, lines, notes);
          write_point_list(numbered, points, count);
          state.source_view.load_from_file(working_file::point_list);
          converted = true;
          state.source_lines = std::move(lines);
          state.reading_findings = std::move(notes).in_kind_order();
          state.source_kind.set(SourceKind::point_list);
          coordinates.erase_file();
        },
        {&coordinates, &numbered, &points});
  } catch (...) {
    if (!converted) show_list_again(state);
    throw;
  }
  return true;
}

}  // namespace korvani
