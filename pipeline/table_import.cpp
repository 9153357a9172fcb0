#include "pipeline/table_import.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "pipeline/findings.h"
#include "pipeline/large_pages.h"
#include "pipeline/table_fields.h"
#include "pipeline/table_labels.h"
#include "pipeline/utf8.h"

namespace korvani {

namespace {

using table::ColumnRole;
using table::FieldSplitter;
using table::grouping_allowed;
using table::NumberCheck;
using table::reads_as_number;
using table::role_of_label;
using table::table_number;
using table::TextLines;
using table::trim;

constexpr std::size_t sample_lines = 200;  // non-blank lines looked at to recognise a table
constexpr std::size_t entries_to_trust = 50;  // entries that read as points make a point list

struct SampleLine {
  std::uint32_t number;
  std::string_view text;
};

// Columns from the header's words; x and y must both be named.
std::optional<TableColumns> columns_from_header(const std::vector<std::string_view>& header,
                                                const std::vector<bool>& numeric) {
  TableColumns columns{TableColumns::row_number, -1, -1, TableColumns::none};
  bool name_named = false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const int column = static_cast<int>(i);
    switch (role_of_label(header[i])) {
      case ColumnRole::name:
        if (!name_named) columns.name = column;
        name_named = true;
        break;
      case ColumnRole::x:
        if (columns.x < 0) columns.x = column;
        break;
      case ColumnRole::y:
        if (columns.y < 0) columns.y = column;
        break;
      case ColumnRole::h:
        if (columns.h == TableColumns::none) columns.h = column;
        break;
      case ColumnRole::other:
        break;
    }
  }
  if (columns.x < 0 || columns.y < 0) return std::nullopt;
  if (!name_named) {
    for (std::size_t i = 0; i < numeric.size(); ++i) {
      if (!numeric[i]) {
        columns.name = static_cast<int>(i);
        break;
      }
    }
  }
  return columns;
}

// Without a header: the first column is the name unless every column is a number and there
// are only three; then X, Y and H in the columns of numbers that follow.
TableColumns columns_by_place(const std::vector<bool>& numeric) {
  const int count = static_cast<int>(numeric.size());
  TableColumns columns{TableColumns::row_number, -1, -1, TableColumns::none};
  int first_number = 0;
  if (!numeric.empty() && (!numeric[0] || count >= 4)) {
    columns.name = 0;
    first_number = 1;
  }
  std::vector<int> numbers;
  for (int i = first_number; i < count; ++i) {
    if (numeric[static_cast<std::size_t>(i)]) numbers.push_back(i);
  }
  if (numbers.size() >= 1) columns.x = numbers[0];
  if (numbers.size() >= 2) columns.y = numbers[1];
  if (numbers.size() >= 3) columns.h = numbers[2];
  return columns;
}

// How well one separator and decimal mark read the sample.
struct Reading {
  Separator separator = Separator::tab;
  DecimalMark decimal = DecimalMark::point;
  std::size_t data_rows = 0;   // rows with two numbers or more in the usual number of fields
  std::size_t numbers = 0;     // numbers in those rows
  std::size_t grouped = 0;     // numbers that needed grouping by thousands to read
  std::size_t first_data = 0;  // index in the sample of the first row with two numbers
  std::vector<bool> numeric;   // per column of the usual rows: a number in each of them
  int fields = 0;
};

Reading read_sample(const std::vector<SampleLine>& sample, Separator separator, DecimalMark decimal) {
  Reading reading;
  reading.separator = separator;
  reading.decimal = decimal;
  FieldSplitter splitter(separator);
  // The usual number of fields among the rows that hold two numbers.
  std::vector<int> counts;
  std::vector<std::vector<bool>> row_numbers;
  for (const SampleLine& line : sample) {
    const auto& fields = splitter.split(line.text);
    std::vector<bool> numbers(fields.size());
    int found = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      numbers[i] = reads_as_number(fields[i], decimal, false) ||
                   (grouping_allowed(separator) && reads_as_number(fields[i], decimal, true));
      found += numbers[i];
    }
    counts.push_back(found >= 2 ? static_cast<int>(fields.size()) : 0);
    row_numbers.push_back(std::move(numbers));
  }
  int usual = 0;
  std::size_t usual_rows = 0;
  for (int c : counts) {
    if (c < 2) continue;
    const auto rows = static_cast<std::size_t>(std::count(counts.begin(), counts.end(), c));
    if (rows > usual_rows || (rows == usual_rows && c > usual)) {
      usual = c;
      usual_rows = rows;
    }
  }
  if (usual == 0) return reading;
  reading.fields = usual;
  reading.numeric.assign(static_cast<std::size_t>(usual), true);
  bool first = true;
  for (std::size_t r = 0; r < sample.size(); ++r) {
    if (counts[r] == 0) continue;
    if (first) reading.first_data = r;
    first = false;
    if (counts[r] != usual) continue;
    ++reading.data_rows;
    const auto& fields = splitter.split(sample[r].text);
    for (std::size_t i = 0; i < static_cast<std::size_t>(usual); ++i) {
      if (!row_numbers[r][i]) reading.numeric[i] = false;
      reading.numbers += row_numbers[r][i];
      if (row_numbers[r][i] && !reads_as_number(fields[i], decimal, false)) ++reading.grouped;
    }
  }
  return reading;
}

bool better(const Reading& a, const Reading& b) {
  if (a.data_rows != b.data_rows) return a.data_rows > b.data_rows;
  if (a.numbers != b.numbers) return a.numbers > b.numbers;
  return a.grouped < b.grouped;
}

bool reads_as_point_list(const std::vector<SampleLine>& sample) {
  std::size_t entries = 0;
  for (const SampleLine& line : sample) {
    if (line.number == 1) continue;  // the count line
    if (entries == entries_to_trust) break;
    if (!reads_as_point_entry(line.text)) return false;
    ++entries;
  }
  return entries > 0;
}

bool has_byte_order_mark(std::string_view bytes) {
  return bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

std::string_view column_role_name(int role) {
  static constexpr std::string_view names[] = {"имя", "X", "Y", "H"};
  return names[role];
}

// Decodes only so much of the file's start as the first rows need.
std::string decoded_start(std::string_view bytes, TextEncoding encoding) {
  return decode_text(bytes.substr(0, std::min(bytes.size(), recognised_from)), encoding);
}

// Whether the line needs decoding before it is read: bytes of 0x80 and over that UTF-8 may
// not take as they are.
bool needs_decoding(std::string_view line, TextEncoding encoding) {
  // Eight bytes at a time: nearly every line of a table is plain ASCII.
  constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
  std::size_t i = 0;
  bool high = false;
  for (; i + 8 <= line.size() && !high; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, line.data() + i, 8);
    high = (word & high_bits) != 0;
  }
  for (; i < line.size() && !high; ++i) high = static_cast<unsigned char>(line[i]) >= 0x80;
  if (!high) return false;
  return encoding != TextEncoding::utf8 || utf8::valid_prefix(line) != line.size();
}

// The count line, the number right-aligned as a surveyor's list has it, in a field wide enough
// for any count the text could hold: it is written once its rows are counted, in the room kept.
std::size_t count_width(std::size_t bytes) { return std::max<std::size_t>(6, std::to_string(bytes).size()); }

}  // namespace

std::optional<TableSettings> recognise_table(std::string_view bytes) {
  const TextEncoding encoding = guess_encoding(bytes);
  const bool plain_utf8 = encoding == TextEncoding::utf8 && !has_byte_order_mark(bytes);
  const std::string text = decoded_start(bytes, encoding);
  std::vector<SampleLine> sample;
  TextLines lines(text);
  std::string_view line;
  std::uint32_t number = 0;
  while (sample.size() < sample_lines && lines.next(line, number)) {
    if (!trim(line).empty()) sample.push_back({number, line});
  }
  // Where the start is cut, its last line may be only part of one.
  const bool cut = bytes.size() >= recognised_from && !text.empty() && text.back() != '\n' && text.back() != '\r';
  if (cut && sample.size() > 1 && sample.back().text.data() + sample.back().text.size() == text.data() + text.size()) {
    sample.pop_back();
  }
  if (sample.empty()) return std::nullopt;
  if (encoding == TextEncoding::utf8 && reads_as_point_list(sample)) return std::nullopt;

  std::optional<Reading> best;
  for (const Separator separator : {Separator::tab, Separator::semicolon, Separator::comma, Separator::spaces}) {
    for (const DecimalMark decimal : {DecimalMark::point, DecimalMark::comma}) {
      if (separator == Separator::comma && decimal == DecimalMark::comma) continue;
      Reading reading = read_sample(sample, separator, decimal);
      if (reading.data_rows == 0 || std::count(reading.numeric.begin(), reading.numeric.end(), true) < 2) continue;
      if (!best || better(reading, *best)) best = std::move(reading);
    }
  }
  if (!best) return std::nullopt;

  TableSettings settings;
  settings.encoding = encoding;
  settings.separator = best->separator;
  settings.decimal = best->decimal;
  const std::uint32_t first_data_line = sample[best->first_data].number;
  settings.skip = static_cast<int>(first_data_line - 1);
  std::optional<TableColumns> named;
  if (best->first_data > 0) {
    FieldSplitter splitter(best->separator);
    named = columns_from_header(splitter.split(sample[best->first_data - 1].text), best->numeric);
  }
  settings.columns = named ? *named : columns_by_place(best->numeric);
  if (settings.columns.x < 0 || settings.columns.y < 0) return std::nullopt;
  // Words split by spaces in plain UTF-8 with decimal points and no header are a point list
  // with a fault in it, not a table: it loads as it is, and its fault is found where it stands.
  if (plain_utf8 && settings.separator == Separator::spaces && settings.decimal == DecimalMark::point && !named) {
    return std::nullopt;
  }
  return settings;
}

TableConversion convert_table(std::string_view bytes, const TableSettings& settings) {
  TableConversion result;
  // Text whose line ends are ASCII is split into lines first, and only a line with other bytes is
  // decoded, into a buffer of its own: no copy of the whole file.
  std::string decoded_whole;
  std::string_view text = without_byte_order_mark(bytes, settings.encoding);
  const bool by_line = is_ascii_based(settings.encoding);
  if (!by_line) {
    decode_text_into(decoded_whole, bytes, settings.encoding);
    text = decoded_whole;
  }
  std::string decoded_line;
  const std::size_t width = count_width(text.size());
  std::string& body = result.point_list;
  reserve_large(body, width + 2 + text.size() + text.size() / 8);
  body.assign(width + 2, ' ');
  result.source_lines.push_back(0);
  const TableColumns& c = settings.columns;
  const int needed = std::max({c.name, c.x, c.y, c.h}) + 1;
  const bool grouped = grouping_allowed(settings.separator);
  FieldSplitter splitter(settings.separator);
  const auto fail = [&](std::uint32_t line, std::string reason) {
    if (result.errors.size() < TableConversion::errors_kept) result.errors.push_back({line, std::move(reason)});
    ++result.error_count;
  };
  // Bytes the encoding cannot read are a row's fault, not a letter to pass on in silence.
  constexpr std::string_view unreadable = "\xEF\xBF\xBD";
  TextLines lines(text);
  std::string_view line;
  std::uint32_t line_number = 0;
  while (lines.next(line, line_number)) {
    if (line_number <= static_cast<std::uint32_t>(settings.skip)) continue;
    const bool decode = by_line && needs_decoding(line, settings.encoding);
    if (decode) {
      decode_text_into(decoded_line, line, settings.encoding);
      line = decoded_line;
    }
    if ((decode || !by_line) && line.find(unreadable) != std::string_view::npos) {
      fail(line_number, "в строке байты, которые не читаются в кодировке " +
                            std::string(encoding_name(settings.encoding)) + ": выберите другую кодировку");
      continue;
    }
    const auto& fields = splitter.split(line);
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) continue;
    if (static_cast<int>(fields.size()) < needed) {
      fail(line_number, "полей в строке: " + std::to_string(fields.size()) + ", а нужно не меньше " +
                            std::to_string(needed));
      continue;
    }
    const std::size_t line_start = body.size();
    if (c.name == TableColumns::row_number) {
      body += std::to_string(result.points + 1);
    } else if (fields[static_cast<std::size_t>(c.name)].empty()) {
      fail(line_number, "нет имени точки в столбце " + std::to_string(c.name + 1));
      continue;
    } else {
      body += fields[static_cast<std::size_t>(c.name)];
    }
    bool read = true;
    const int coordinates[] = {c.x, c.y, c.h};
    for (int role = 1; role <= 3 && read; ++role) {
      const int column = coordinates[role - 1];
      body += ' ';
      if (column == TableColumns::none) {
        body += '0';
        continue;
      }
      const std::string_view field = fields[static_cast<std::size_t>(column)];
      const NumberCheck check = table_number(field, settings.decimal, grouped, body);
      if (check == NumberCheck::ok) continue;
      read = false;
      std::string reason = "в столбце " + std::to_string(column + 1) + " (" + std::string(column_role_name(role)) +
                           ") «" + std::string(field) + "» — ";
      if (check == NumberCheck::out_of_range) {
        reason += "число вне пределов";
      } else if (field.empty()) {
        reason = "в столбце " + std::to_string(column + 1) + " (" + std::string(column_role_name(role)) + ") пусто";
      } else {
        const DecimalMark other = settings.decimal == DecimalMark::point ? DecimalMark::comma : DecimalMark::point;
        reason += "не число";
        if (reads_as_number(field, other, grouped)) {
          reason += other == DecimalMark::comma ? " при десятичной точке" : " при десятичной запятой";
        }
      }
      fail(line_number, std::move(reason));
    }
    if (!read) {
      body.resize(line_start);
      continue;
    }
    body += "\r\n";
    ++result.points;
    result.source_lines.push_back(line_number);
  }
  const std::string count = std::to_string(result.points);
  body.replace(width - count.size(), count.size(), count);
  body.replace(width, 2, "\r\n");
  return result;
}

std::vector<std::vector<std::string>> table_rows(std::string_view bytes, const TableSettings& settings,
                                                 std::size_t rows) {
  std::vector<std::vector<std::string>> result;
  const std::string text = decoded_start(bytes, settings.encoding);
  FieldSplitter splitter(settings.separator);
  TextLines lines(text);
  std::string_view line;
  std::uint32_t number = 0;
  while (result.size() < rows && lines.next(line, number)) {
    const auto& fields = splitter.split(line);
    result.emplace_back(fields.begin(), fields.end());
  }
  return result;
}

std::vector<std::string> table_header(std::string_view bytes, const TableSettings& settings) {
  if (settings.skip <= 0) return {};
  const auto rows = table_rows(bytes, settings, static_cast<std::size_t>(settings.skip));
  if (rows.size() < static_cast<std::size_t>(settings.skip)) return {};
  const auto& header = rows.back();
  const bool labels = std::any_of(header.begin(), header.end(),
                                  [](const std::string& f) { return role_of_label(f) != ColumnRole::other; });
  return labels ? header : std::vector<std::string>{};
}

std::string describe_table(const TableSettings& s) {
  static constexpr std::string_view separators[] = {"табуляция", "«;»", "«,»", "пробелы"};
  std::string text = std::string(encoding_name(s.encoding)) + ", разделитель " +
                     std::string(separators[static_cast<int>(s.separator)]) + ", десятичная " +
                     (s.decimal == DecimalMark::comma ? "запятая" : "точка") +
                     ", пропустить строк: " + std::to_string(s.skip) + ", столбцы: имя ";
  text += s.columns.name == TableColumns::row_number ? "— номер строки" : std::to_string(s.columns.name + 1);
  text += ", X " + std::to_string(s.columns.x + 1) + ", Y " + std::to_string(s.columns.y + 1) + ", H ";
  text += s.columns.h == TableColumns::none ? "— нет" : std::to_string(s.columns.h + 1);
  return text;
}

}  // namespace korvani
