#include "pipeline/table/table_import.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "pipeline/point_list.h"
#include "pipeline/table/table_fields.h"
#include "pipeline/table/table_labels.h"

namespace korvani {

namespace {

using table::ColumnRole;
using table::FieldSplitter;
using table::grouping_allowed;
using table::reads_as_number;
using table::role_of_label;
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
  TableColumns columns{TableColumns::row_number, TableColumns::no_column, TableColumns::no_column, TableColumns::none};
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
  // The first column of words names the points, unless the header gave it a coordinate: a column
  // is chosen once (a coordinate that is no number in the sample is the row's fault, shown then).
  if (!name_named) {
    for (std::size_t i = 0; i < numeric.size(); ++i) {
      const int column = static_cast<int>(i);
      if (!numeric[i] && column != columns.x && column != columns.y && column != columns.h) {
        columns.name = column;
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
  TableColumns columns{TableColumns::row_number, TableColumns::no_column, TableColumns::no_column, TableColumns::none};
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
struct SampleReading {
  Separator separator = Separator::tab;
  DecimalMark decimal = DecimalMark::point;
  std::size_t data_rows = 0;   // rows with two numbers or more in the usual number of fields
  std::size_t numbers = 0;     // numbers in those rows
  std::size_t grouped = 0;     // numbers that needed grouping by thousands to read
  std::size_t first_data = 0;  // index in the sample of the first row with two numbers
  std::size_t marked = 0;      // numbers in the sample that hold the decimal mark
  std::vector<bool> numeric;   // per column of the usual rows: a number in each of them
  int fields = 0;
};

SampleReading read_sample(const std::vector<SampleLine>& sample, Separator separator, DecimalMark decimal) {
  SampleReading reading;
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
      // A number behind a dash is a number the row's fault will name, not a word.
      numbers[i] = reads_as_number(fields[i], decimal, false) ||
                   (grouping_allowed(separator) && reads_as_number(fields[i], decimal, true)) ||
                   !table::dash_before_number(fields[i], decimal, grouping_allowed(separator)).empty();
      if (numbers[i] && fields[i].find(decimal == DecimalMark::comma ? ',' : '.') != std::string_view::npos) {
        ++reading.marked;
      }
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

// Whether reading a of the sample is the likelier one: more rows of data, then more numbers in
// them, then fewer numbers that needed grouping to read.
bool reads_more_likely(const SampleReading& a, const SampleReading& b) {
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

// Decodes only so much of the file's start as the first rows need.
std::string decoded_start(std::string_view bytes, TextEncoding encoding) {
  return decode_text(bytes.substr(0, std::min(bytes.size(), recognised_from)), encoding);
}

}  // namespace

std::optional<TableSettings> recognise_table(std::string_view bytes) {
  const TextEncoding encoding = guess_encoding(bytes);
  const bool plain_utf8 = encoding == TextEncoding::utf8 && !starts_with_byte_order_mark(bytes);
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

  std::optional<SampleReading> best;
  for (const Separator separator : {Separator::tab, Separator::semicolon, Separator::comma, Separator::spaces}) {
    for (const DecimalMark decimal : {DecimalMark::point, DecimalMark::comma}) {
      SampleReading reading = read_sample(sample, separator, decimal);
      // Decimal commas under "," stand only in quoted numbers; without one the reading is the
      // decimal point's own.
      if (separator == Separator::comma && decimal == DecimalMark::comma && reading.marked == 0) continue;
      if (reading.data_rows == 0 || std::count(reading.numeric.begin(), reading.numeric.end(), true) < 2) continue;
      if (!best || reads_more_likely(reading, *best)) best = std::move(reading);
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

std::vector<std::string> repeated_columns(const TableColumns& columns) {
  static constexpr std::string_view roles[] = {"имени", "X", "Y", "H"};
  const int chosen[] = {columns.name, columns.x, columns.y, columns.h};
  std::vector<std::string> clauses;
  for (std::size_t role = 0; role < 4; ++role) {
    const int column = chosen[role];
    if (column < 0) continue;
    // Each column once, where it is first chosen.
    if (std::find(chosen, chosen + role, column) != chosen + role) continue;
    std::vector<std::string_view> sharing{roles[role]};
    for (std::size_t r = role + 1; r < 4; ++r) {
      if (chosen[r] == column) sharing.push_back(roles[r]);
    }
    if (sharing.size() == 1) continue;
    std::string clause = "столбец " + std::to_string(column + 1) + " выбран сразу для ";
    for (std::size_t i = 0; i < sharing.size(); ++i) {
      if (i > 0) clause += i + 1 == sharing.size() ? " и " : ", ";
      clause += sharing[i];
    }
    clauses.push_back(std::move(clause));
  }
  return clauses;
}

std::string repeated_columns_reason(const TableColumns& columns) {
  std::string reason;
  for (const std::string& clause : repeated_columns(columns)) reason += clause + ", ";
  if (!reason.empty()) reason += "а " + std::string(each_column_once);
  return reason;
}

std::string describe_table(const TableSettings& s) {
  std::string text = std::string(encoding_name(s.encoding)) + ", разделитель " +
                     std::string(names_of(s.separator).described) + ", десятичная " +
                     std::string(names_of(s.decimal).described) +
                     ", пропустить строк: " + std::to_string(s.skip) + ", столбцы: имя ";
  text += s.columns.name == TableColumns::row_number ? "— номер строки" : std::to_string(s.columns.name + 1);
  text += ", X " + std::to_string(s.columns.x + 1) + ", Y " + std::to_string(s.columns.y + 1) + ", H ";
  text += s.columns.h == TableColumns::none ? "— нет" : std::to_string(s.columns.h + 1);
  return text;
}

}  // namespace korvani
