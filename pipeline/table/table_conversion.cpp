#include "pipeline/table/table_conversion.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "pipeline/files/large_pages.h"
#include "pipeline/text/utf8.h"

namespace korvani {

namespace {

using table::NumberCheck;

std::string_view column_role_name(int role) {
  static constexpr std::string_view names[] = {"имя", "X", "Y", "H"};
  return names[role];
}

// Whether a line with bytes of 0x80 and over needs decoding before it is read: all do but
// valid UTF-8.
bool needs_decoding(std::string_view line, TextEncoding encoding) {
  return encoding != TextEncoding::utf8 || utf8::valid_prefix(line) != line.size();
}

// The count line, the number right-aligned as a surveyor's list has it, in a field wide enough
// for any count the text could hold: it is written once its rows are counted, in the room kept.
std::size_t count_width(std::size_t bytes) { return std::max<std::size_t>(6, std::to_string(bytes).size()); }

// Room for a row number: the digits of the largest.
constexpr std::size_t count_digits = std::numeric_limits<std::size_t>::digits10 + 1;

// Writes a row number into room bytes; returns how many digits it took.
std::size_t write_count(char* out, std::size_t room, std::size_t number) {
  const auto [end, error] = std::to_chars(out, out + room, number);
  if (error != std::errc{}) throw std::length_error("a row number was given less room than its digits");
  return static_cast<std::size_t>(end - out);
}

// The columns as the converter reads them: any column below 0 is the row number for the name
// and «нет» (0) for a coordinate, so no choice can index a field before the first.
TableColumns sentinels_made_plain(TableColumns columns) {
  for (int* column : {&columns.name, &columns.x, &columns.y, &columns.h}) *column = std::max(*column, TableColumns::no_column);
  return columns;
}

// Bytes the encoding cannot read are a row's fault, not a letter to pass on in silence.
constexpr std::string_view unreadable = "\xEF\xBF\xBD";

}  // namespace

TableConverter::TableConverter(const TableSettings& settings, std::size_t expected_bytes)
    : settings_(settings),
      by_line_(is_ascii_based(settings.encoding)),
      grouped_(table::grouping_allowed(settings.separator)),
      columns_(sentinels_made_plain(settings.columns)),
      needed_(static_cast<std::size_t>(std::max({columns_.name, columns_.x, columns_.y, columns_.h}) + 1LL)),
      width_(count_width(expected_bytes)),
      splitter_(settings.separator) {
  std::string& body = result_.point_list;
  reserve_large(body, width_ + 2 + expected_bytes + expected_bytes / 8);
  body.assign(width_ + 2, ' ');
  // Room for a line of the file per short row: pages that are never touched cost nothing.
  reserve_large(result_.source_lines, expected_bytes / 16 + 1);
  result_.source_lines.push_back(0);
}

std::size_t TableConverter::convert(std::string_view text, bool last) {
  std::size_t skipped = 0;
  if (!started_) {
    if (!last && text.size() < 3) return 0;  // a byte order mark may not be whole yet
    started_ = true;
    if (by_line_) {
      const std::string_view rest = without_byte_order_mark(text, settings_.encoding);
      skipped = text.size() - rest.size();
      text = rest;
    }
  }
  if (!last) {
    // A line feed always ends a line; a carriage return at the end may yet have one after it.
    const std::size_t end = text.rfind('\n');
    text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  }
  table::TextLines lines(text, lines_done_);
  std::string_view line;
  std::uint32_t number = 0;
  while (lines.next(line, number)) convert_line(line, lines.ascii(), number);
  lines_done_ = number > lines_done_ ? number : lines_done_;
  return skipped + text.size();
}

void TableConverter::fail(std::uint32_t line, std::string reason, int column) {
  if (result_.errors.size() < TableConversion::errors_kept) result_.errors.push_back({line, std::move(reason), column});
  ++result_.error_count;
}

void TableConverter::convert_line(std::string_view line, bool ascii, std::uint32_t number) {
  if (number <= static_cast<std::uint32_t>(settings_.skip)) return;
  const bool decode = by_line_ && !ascii && needs_decoding(line, settings_.encoding);
  if (decode) {
    decode_text_into(decoded_line_, line, settings_.encoding);
    line = decoded_line_;
  }
  if ((decode || !by_line_) && line.find(unreadable) != std::string_view::npos) {
    fail(number, "в строке байты, которые не читаются в кодировке " + std::string(encoding_name(settings_.encoding)) +
                     ": выберите другую кодировку");
    return;
  }
  const auto& fields = splitter_.split(line);
  if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) return;
  if (fields.size() < needed_) {
    fail(number, "полей в строке: " + std::to_string(fields.size()) + ", а нужно не меньше " + std::to_string(needed_));
    return;
  }
  if (row_fields_ > 0 && !table::fits_width(fields, row_fields_)) {
    fail(number, "полей в строке: " + std::to_string(fields.size()) + ", а в строке " + std::to_string(first_point_line_) +
                     ", первой строке точек, — " + std::to_string(row_fields_) + ": столбцы сдвинулись бы");
    return;
  }
  const TableColumns& c = columns_;
  // The row is written into a buffer of its own and goes onto the list in one piece. Its room is
  // counted from what goes into it, piece by piece: the name or the row number's digits, then
  // for each of X, Y and H a space and its field (a number is never longer than its field) or
  // "0", then CR LF. A column chosen for more than one of them is counted each time.
  std::string_view name;
  std::size_t room = 0;
  if (c.name < 0) {
    room = count_digits;
  } else {
    name = fields[static_cast<std::size_t>(c.name)];
    if (name.empty()) {
      fail(number, "нет имени точки в столбце " + std::to_string(c.name + 1), c.name);
      return;
    }
    room = name.size();
  }
  const int coordinates[] = {c.x, c.y, c.h};
  for (const int column : coordinates) room += 1 + (column < 0 ? 1 : fields[static_cast<std::size_t>(column)].size());
  room += 2;
  if (row_.size() < room) row_.resize(room);
  char* const out = row_.data();
  std::size_t length = 0;
  if (c.name < 0) {
    length = write_count(out, count_digits, result_.points + 1);
  } else {
    std::memcpy(out, name.data(), name.size());
    length = name.size();
  }
  for (int role = 1; role <= 3; ++role) {
    const int column = coordinates[role - 1];
    out[length++] = ' ';
    if (column < 0) {
      out[length++] = '0';
      continue;
    }
    const std::string_view field = fields[static_cast<std::size_t>(column)];
    std::size_t number_length = 0;
    const NumberCheck check =
        table::write_table_number(field, settings_.decimal, grouped_, out + length, room - length, number_length);
    length += number_length;
    if (check == NumberCheck::ok) continue;
    const std::string where = "в столбце " + std::to_string(column + 1) + " (" + std::string(column_role_name(role)) + ")";
    if (check == NumberCheck::out_of_range) {
      fail(number, where + " «" + std::string(field) + "» — число вне пределов", column);
    } else if (field.empty()) {
      fail(number, where + " пусто", column);
    } else {
      const DecimalMark other = settings_.decimal == DecimalMark::point ? DecimalMark::comma : DecimalMark::point;
      std::string reason = where + " «" + std::string(field) + "» — не число";
      if (const std::string_view dash = table::dash_before_number(field, settings_.decimal, grouped_); !dash.empty()) {
        reason += " («" + std::string(dash) + "» — тире, а не минус)";
      } else if (table::reads_as_number(field, other, grouped_)) {
        reason += other == DecimalMark::comma ? " при десятичной точке" : " при десятичной запятой";
      }
      fail(number, std::move(reason), column);
    }
    return;
  }
  out[length++] = '\r';
  out[length++] = '\n';
  result_.point_list.append(out, length);
  if (row_fields_ == 0) {
    row_fields_ = fields.size();
    first_point_line_ = number;
  }
  ++result_.points;
  result_.source_lines.push_back(number);
}

TableConversion TableConverter::finish() {
  std::string& body = result_.point_list;
  const std::string count = std::to_string(result_.points);
  // A text that outgrew what was expected of it may need a wider count.
  if (count.size() > width_) {
    body.insert(0, count.size() - width_, ' ');
    width_ = count.size();
  }
  body.replace(width_ - count.size(), count.size(), count);
  body.replace(width_, 2, "\r\n");
  return std::move(result_);
}

TableConversion convert_table(std::string_view bytes, const TableSettings& settings) {
  if (is_ascii_based(settings.encoding)) {
    TableConverter converter(settings, bytes.size());
    converter.convert(bytes, true);
    return converter.finish();
  }
  // Text of two bytes a character is decoded whole first: its line ends are not single bytes.
  std::string text;
  decode_text_into(text, bytes, settings.encoding);
  TableConverter converter(settings, text.size());
  converter.convert(text, true);
  return converter.finish();
}

}  // namespace korvani
