/*
 * Breaks the long lines of a UTF-8 text, measuring them in letters, not bytes. break_box_lines
 * cuts the text at its newlines and copies the lines that fit; break_line lays out the others,
 * filling each piece up to the last place from break_points that still fits. Positions are byte
 * offsets throughout, and only lengths go through letters_in.
 */
#include "ui/box_lines.h"

#include <vector>

namespace korvani::ui {

namespace {

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "«а»" is 3 letters in 6
// bytes.
std::size_t letters_in(std::string_view text) {
  std::size_t letters = 0;
  for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return letters;
}

// The spaces of a line where it may break: outside «…» and (…), and not before a bracket.
std::vector<std::size_t> break_points(std::string_view line) {
  // A closing mark without an opening one is ignored, so it cannot push a depth below 0 and forbid
  // the breaks after it. An opening mark that is never closed forbids them to the end of the line.
  std::vector<std::size_t> points;
  int quotes = 0;
  int brackets = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "«") == 0) ++quotes;
    if (line.compare(i, 2, "»") == 0 && quotes > 0) --quotes;
    if (line[i] == '(') ++brackets;
    if (line[i] == ')' && brackets > 0) --brackets;
    if (line[i] == ' ' && quotes == 0 && brackets == 0 && i + 1 < line.size() && line[i + 1] != ' ' &&
        line[i + 1] != '(' && i > 0 && line[i - 1] != ' ') {
      points.push_back(i);
    }
  }
  return points;
}

void break_line(std::string_view line, std::size_t letters, std::string& out) {
  const std::size_t indent = line.find_first_not_of(' ') == std::string_view::npos ? 0 : line.find_first_not_of(' ');
  const std::string continuation = "\n" + std::string(indent + 4, ' ');
  const std::vector<std::size_t> points = break_points(line);
  std::size_t start = 0;           // of the piece being laid out
  std::size_t room = letters;      // on its line
  std::size_t last_fitting = std::string_view::npos;
  for (const std::size_t point : points) {
    if (point <= start) continue;
    if (letters_in(line.substr(start, point - start)) <= room) {
      last_fitting = point;
      continue;
    }
    if (last_fitting == std::string_view::npos) last_fitting = point;  // a word longer than the line
    out.append(line.substr(start, last_fitting - start)).append(continuation);
    start = last_fitting + 1;
    // The first piece holds its own indentation, later ones get it from continuation: with 72
    // letters and an indentation of 2, they have room for 66.
    room = letters - (indent + 4);
    last_fitting =
        point > start && letters_in(line.substr(start, point - start)) <= room ? point : std::string_view::npos;
  }
  // The loop measures only up to break points, so the text after the last one is checked here.
  if (last_fitting != std::string_view::npos && letters_in(line.substr(start)) > room) {
    out.append(line.substr(start, last_fitting - start)).append(continuation);
    start = last_fitting + 1;
  }
  out.append(line.substr(start));
}

}  // namespace

std::string break_box_lines(std::string_view text, std::size_t letters) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t start = 0;
  // The <= lets a text ending in a newline yield its empty last line, so no newline is lost.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (letters_in(line) <= letters) {
      out.append(line);
    } else {
      break_line(line, letters, out);
    }
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

}  // namespace korvani::ui
