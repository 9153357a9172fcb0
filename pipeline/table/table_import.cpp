#include "pipeline/table/table_import.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "pipeline/point_list.h"
#include "pipeline/table/table_conversion.h"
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

constexpr std::size_t entries_to_trust = 50;  // entries that read as points make a point list

struct SampleLine {
  std::uint32_t number;
  std::string_view text;
};

// Columns from the header's labels; x and y must both be named. The names are the column a
// label calls a name; without one, a numbering column («№ п/п»), then the first column of words
// the header gives no other role.
std::optional<TableColumns> columns_from_header(const std::vector<std::string>& header,
                                                const std::vector<bool>& numeric) {
  TableColumns columns{TableColumns::row_number, TableColumns::no_column, TableColumns::no_column, TableColumns::none};
  int numbering = TableColumns::no_column;
  std::vector<ColumnRole> roles;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const int column = static_cast<int>(i);
    roles.push_back(role_of_label(header[i]));
    switch (roles.back()) {
      case ColumnRole::name:
        if (columns.name < 0) columns.name = column;
        break;
      case ColumnRole::numbering:
        if (numbering < 0) numbering = column;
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
      case ColumnRole::remark:
      case ColumnRole::other:
        break;
    }
  }
  if (columns.x < 0 || columns.y < 0) return std::nullopt;
  if (columns.name < 0) columns.name = numbering;
  // The first column of words names the points, unless the header gave it a role: a column is
  // chosen once (a coordinate that is no number in the sample is the row's fault, shown then).
  if (columns.name < 0) {
    for (std::size_t i = 0; i < numeric.size(); ++i) {
      const int column = static_cast<int>(i);
      const bool labelled = i < roles.size() && roles[i] != ColumnRole::other;
      if (!numeric[i] && !labelled && column != columns.x && column != columns.y && column != columns.h) {
        columns.name = column;
        break;
      }
    }
  }
  return columns;
}

// The header's labels from the rows above the first point's: the last that holds anything, with
// the one above it, where a column's label may stand in a row of its own.
std::vector<std::string> header_above(std::vector<std::vector<std::string>> rows) {
  const auto blank = [](const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& f) { return f.empty(); });
  };
  rows.erase(std::remove_if(rows.begin(), rows.end(), blank), rows.end());
  if (rows.empty()) return {};
  return table::header_labels(rows.back(), rows.size() > 1 ? rows[rows.size() - 2] : std::vector<std::string>{});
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

// The file's start decoded, and its lines that are not blank.
struct Sample {
  std::string text;
  std::vector<SampleLine> lines;
};

Sample take_sample(std::string_view bytes, TextEncoding encoding) {
  Sample sample{decoded_start(bytes, encoding), {}};
  const std::string& text = sample.text;
  TextLines lines(text);
  std::string_view line;
  std::uint32_t number = 0;
  while (sample.lines.size() < recognised_lines && lines.next(line, number)) {
    if (!trim(line).empty()) sample.lines.push_back({number, line});
  }
  // Where the start is cut, its last line may be only part of one.
  const bool cut = bytes.size() >= recognised_from && !text.empty() && text.back() != '\n' && text.back() != '\r';
  if (cut && sample.lines.size() > 1 &&
      sample.lines.back().text.data() + sample.lines.back().text.size() == text.data() + text.size()) {
    sample.lines.pop_back();
  }
  return sample;
}

// A separator's own byte, which a field of another reading may hold.
char separator_byte(Separator separator) {
  switch (separator) {
    case Separator::tab: return '\t';
    case Separator::semicolon: return ';';
    case Separator::comma: return ',';
    case Separator::spaces: return ' ';
  }
  return ' ';
}

// Whether reading b reads the sample nearly as well as a: nine tenths of its rows and numbers.
bool nearly_as_well(const SampleReading& b, const SampleReading& a) {
  return b.data_rows * 10 >= a.data_rows * 9 && b.numbers * 10 >= a.numbers * 9;
}

// Whether a field of words (no number) in the rows of the reading holds the byte: a field that
// a reading split by that byte would have cut.
bool words_hold(const std::vector<SampleLine>& sample, const SampleReading& reading, char byte) {
  FieldSplitter splitter(reading.separator);
  for (std::size_t r = reading.first_data; r < sample.size(); ++r) {
    const auto& fields = splitter.split(sample[r].text);
    if (static_cast<int>(fields.size()) != reading.fields) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!reading.numeric[i] && fields[i].find(byte) != std::string_view::npos) return true;
    }
  }
  return false;
}

bool given_or(const std::optional<Separator>& given, Separator s) { return !given || *given == s; }
bool given_or(const std::optional<DecimalMark>& given, DecimalMark d) { return !given || *given == d; }

std::string column_label(int column, const std::vector<std::string_view>& header) {
  std::string text = "столбец " + std::to_string(column + 1);
  const auto i = static_cast<std::size_t>(column);
  if (column >= 0 && i < header.size() && !header[i].empty()) text += " (" + std::string(header[i]) + ")";
  return text;
}

// The name, X, Y and H as a message names the role a column is chosen for («выбран для имени»).
constexpr std::string_view role_words[] = {"имени", "X", "Y", "H"};

// What the decoding of the sample puts in place of bytes the encoding cannot read.
constexpr std::string_view unreadable_in_sample = "\xEF\xBF\xBD";

// At most this many rows are named in the doubts of one kind; the rest are counted.
constexpr std::size_t rows_named = 3;

// The doubts of one kind, collected row by row.
class DoubtList {
 public:
  DoubtList(TableChoice choice, std::vector<TableDoubt>& doubts) : choice_(choice), doubts_(doubts) {}
  DoubtList(const DoubtList&) = delete;
  DoubtList& operator=(const DoubtList&) = delete;
  ~DoubtList() {
    if (more_ > 0) doubts_.push_back({choice_, "и ещё строк: " + std::to_string(more_)});
  }
  void add(std::string reason) {
    if (named_ < rows_named) {
      doubts_.push_back({choice_, std::move(reason)});
      ++named_;
    } else {
      ++more_;
    }
  }

 private:
  TableChoice choice_;
  std::vector<TableDoubt>& doubts_;
  std::size_t named_ = 0;
  std::size_t more_ = 0;
};

// The settings a sample reading gives, under the choices given: the lines above its first row
// of points skipped, the columns the header names or those in their places.
struct Reading {
  TableSettings settings;
  std::vector<std::string> header;  // the labels of the last line skipped, when it has words, and above it
  bool named = false;               // the columns are the header's
};

Reading settle(const std::vector<SampleLine>& sample, const SampleReading& best, TextEncoding encoding,
               const TableChoices& given) {
  Reading reading;
  TableSettings& settings = reading.settings;
  settings.encoding = encoding;
  settings.separator = best.separator;
  settings.decimal = best.decimal;
  settings.skip = given.skip ? *given.skip : static_cast<int>(sample[best.first_data].number - 1);
  // The header is the last line skipped when it holds words, with the one above it.
  FieldSplitter splitter(best.separator);
  std::vector<std::vector<std::string>> above;
  bool words_last = false;
  for (const SampleLine& line : sample) {
    if (line.number > static_cast<std::uint32_t>(settings.skip)) break;
    const auto& fields = splitter.split(line.text);
    std::size_t words = 0;
    for (std::string_view f : fields) words += !f.empty() && !reads_as_number(f, best.decimal, true);
    words_last = line.number == static_cast<std::uint32_t>(settings.skip) && words >= 2;
    above.emplace_back(fields.begin(), fields.end());
  }
  if (words_last) reading.header = header_above(std::move(above));
  std::optional<TableColumns> named;
  if (!reading.header.empty()) named = columns_from_header(reading.header, best.numeric);
  reading.named = named.has_value();
  settings.columns = given.columns ? *given.columns : named ? *named : columns_by_place(best.numeric);
  return reading;
}

// The doubts about the columns the header gives: a role it names in more than one column, a
// column taken for a role its label gives another, a header that names neither X nor Y; without
// a header, a column of numbers left over, which may be the one meant.
// numbers_in: for each column, whether a row of points holds a number there under either decimal
// mark.
void doubt_columns(const Reading& reading, const SampleReading& best, const std::vector<bool>& numbers_in,
                   std::vector<TableDoubt>& doubts) {
  const TableColumns& c = reading.settings.columns;
  const std::vector<std::string>& header = reading.header;
  const int chosen[] = {c.name, c.x, c.y, c.h};
  const ColumnRole roles[] = {ColumnRole::name, ColumnRole::x, ColumnRole::y, ColumnRole::h};
  std::vector<std::string_view> labels(header.begin(), header.end());
  if (!header.empty() && !reading.named) {
    doubts.push_back({TableChoice::columns, "заголовок не называет столбцы X и Y, они выбраны по порядку"});
  }
  for (std::size_t role = 0; role < 4 && !header.empty(); ++role) {
    std::vector<int> named_columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (role_of_label(header[i]) == roles[role]) named_columns.push_back(static_cast<int>(i));
    }
    if (named_columns.size() > 1) {
      std::string reason = "заголовок называет столбец " + std::string(role_words[role]) + " несколько раз:";
      for (std::size_t i = 0; i < named_columns.size(); ++i) {
        reason += (i == 0 ? " " : ", ") + column_label(named_columns[i], labels);
      }
      doubts.push_back({TableChoice::columns, reason});
    }
    const int column = chosen[role];
    if (column < 0 || static_cast<std::size_t>(column) >= header.size()) continue;
    const ColumnRole labelled = role_of_label(header[static_cast<std::size_t>(column)]);
    // A running number names the points when no column is called a name.
    const bool numbering_names = roles[role] == ColumnRole::name && labelled == ColumnRole::numbering;
    if (labelled != ColumnRole::other && labelled != roles[role] && !numbering_names) {
      doubts.push_back({TableChoice::columns, column_label(column, labels) + " выбран для " +
                                                  std::string(role_words[role]) + ", а заголовок называет его иначе"});
    }
  }
  if (!header.empty()) return;
  // A column of numbers in some rows only (decimal marks mixed, a number missing) may be the one
  // meant as well.
  for (std::size_t i = 0; i < std::max(best.numeric.size(), numbers_in.size()); ++i) {
    const int column = static_cast<int>(i);
    const bool numbers = (i < best.numeric.size() && best.numeric[i]) || (i < numbers_in.size() && numbers_in[i]);
    if (numbers && std::find(std::begin(chosen), std::end(chosen), column) == std::end(chosen)) {
      doubts.push_back({TableChoice::columns, "столбец " + std::to_string(column + 1) +
                                                  " с числами не выбран, а заголовка, который назвал бы столбцы, нет"});
    }
  }
}

// What keeps the reading from being sure within the lines looked at: rows of other fields than
// the rest, a chosen number column that holds no number, a name with a tab in it (a field the
// separator did not split), and the columns. Rows further on are judged by the conversion.
std::vector<TableDoubt> doubts_of(const std::vector<SampleLine>& sample, const Reading& reading,
                                  const SampleReading& best) {
  // best gives the columns of numbers; the rows are read under the settings, skip and all.
  std::vector<TableDoubt> doubts;
  const TableSettings& s = reading.settings;
  const TableColumns& c = s.columns;
  FieldSplitter splitter(s.separator);
  // The width of the first row of points, as the conversion takes it.
  std::size_t width = 0;
  const DecimalMark other = s.decimal == DecimalMark::point ? DecimalMark::comma : DecimalMark::point;
  const bool grouped = grouping_allowed(s.separator);
  const auto needed = static_cast<std::size_t>(std::max({c.name, c.x, c.y, c.h, -1}) + 1);
  std::vector<bool> numbers_in;  // per column: a number in some row of points
  {
    DoubtList unread(TableChoice::encoding, doubts);
    DoubtList rows(TableChoice::separator, doubts);
    DoubtList numbers(TableChoice::columns, doubts);
    DoubtList marks(TableChoice::decimal, doubts);
    DoubtList names(TableChoice::separator, doubts);
    for (const SampleLine& line : sample) {
      if (line.number <= static_cast<std::uint32_t>(s.skip)) continue;
      const auto& fields = splitter.split(line.text);
      if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) continue;
      const std::string row = "строка " + std::to_string(line.number) + ": ";
      // A byte the encoding has no letter for was decoded as the replacement character: the
      // conversion refuses such a row (a letter U+FFFD written as itself is taken for one too).
      if (line.text.find(unreadable_in_sample) != std::string_view::npos) {
        unread.add(row + "байты, которые не читаются в кодировке " + std::string(encoding_name(s.encoding)));
        continue;
      }
      if (width == 0) width = fields.size();
      if (!table::fits_width(fields, width)) {
        rows.add(row + "полей " + std::to_string(fields.size()) + ", а в строках точек " + std::to_string(width));
        continue;
      }
      // A row too short for the columns chosen is one the conversion cannot read.
      if (fields.size() < needed) {
        numbers.add(row + "полей " + std::to_string(fields.size()) + ", а выбранным столбцам нужно не меньше " +
                    std::to_string(needed));
        continue;
      }
      if (numbers_in.size() < fields.size()) numbers_in.resize(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].empty() && (reads_as_number(fields[i], s.decimal, grouped) || reads_as_number(fields[i], other, grouped))) {
          numbers_in[i] = true;
        }
      }
      const int coordinates[] = {c.x, c.y, c.h};
      for (int role = 1; role <= 3; ++role) {
        const int column = coordinates[role - 1];
        if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) continue;
        const std::string_view field = fields[static_cast<std::size_t>(column)];
        if (reads_as_number(field, s.decimal, grouped)) continue;
        const std::string what = row + "в столбце " + std::to_string(column + 1) + " (" +
                                 std::string(role_words[role]) + ") «" + std::string(field) + "» — не число";
        if (!field.empty() && reads_as_number(field, other, grouped)) {
          marks.add(what + (s.decimal == DecimalMark::point ? " при десятичной точке" : " при десятичной запятой"));
        } else {
          numbers.add(what);
        }
      }
      if (c.name >= 0 && static_cast<std::size_t>(c.name) < fields.size()) {
        const std::string_view name = fields[static_cast<std::size_t>(c.name)];
        if (name.empty()) numbers.add(row + "нет имени точки в столбце " + std::to_string(c.name + 1));
        if (std::any_of(name.begin(), name.end(), [](char b) { return static_cast<unsigned char>(b) < 0x20; })) {
          names.add(row + "в имени «" + std::string(name) + "» табуляция или другой управляющий знак");
        }
      }
    }
  }
  doubt_columns(reading, best, numbers_in, doubts);
  return doubts;
}

// The point list the start of the table gives under the settings, for telling readings apart.
std::string sample_points(const Sample& sample, const TableSettings& settings) {
  if (sample.lines.empty()) return {};
  const std::string_view last = sample.lines.back().text;
  const auto end = static_cast<std::size_t>(last.data() + last.size() - sample.text.data());
  TableSettings decoded = settings;
  decoded.encoding = TextEncoding::utf8;  // the sample is decoded already
  return convert_table(std::string_view(sample.text).substr(0, end), decoded).point_list;
}

std::string reading_words(const TableSettings& other, const TableSettings& taken) {
  if (other.separator != taken.separator) return "разделителе " + std::string(names_of(other.separator).described);
  return other.decimal == DecimalMark::comma ? "десятичной запятой" : "десятичной точке";
}

std::optional<TableRecognition> recognise(std::string_view bytes, const TableChoices& given, bool forced) {
  const TextEncoding encoding = given.encoding ? *given.encoding : guess_encoding(bytes);
  const bool plain_utf8 = encoding == TextEncoding::utf8 && !starts_with_byte_order_mark(bytes);
  const Sample sample = take_sample(bytes, encoding);
  const auto unread = [&](std::string reason) {
    TableRecognition nothing;
    TableSettings defaults;
    defaults.encoding = encoding;
    nothing.settings = given.over(defaults);
    nothing.readings.push_back(nothing.settings);
    nothing.doubts.push_back({TableChoice::separator, std::move(reason)});
    return nothing;
  };
  const std::string none_reads =
      given.separator ? "при разделителе " + std::string(names_of(*given.separator).described) + " строки не читаются как точки"
                      : "ни при каком разделителе строки не читаются как точки";
  if (sample.lines.empty()) return forced ? std::optional(unread("в файле нет строк")) : std::nullopt;
  if (!forced && encoding == TextEncoding::utf8 && reads_as_point_list(sample.lines)) return std::nullopt;

  std::vector<SampleReading> candidates;
  for (const Separator separator : {Separator::tab, Separator::semicolon, Separator::comma, Separator::spaces}) {
    for (const DecimalMark decimal : {DecimalMark::point, DecimalMark::comma}) {
      if (!given_or(given.separator, separator) || !given_or(given.decimal, decimal)) continue;
      SampleReading reading = read_sample(sample.lines, separator, decimal);
      // Decimal commas under "," stand only in quoted numbers; without one the reading is the
      // decimal point's own.
      if (separator == Separator::comma && decimal == DecimalMark::comma && reading.marked == 0) continue;
      if (reading.data_rows == 0 || std::count(reading.numeric.begin(), reading.numeric.end(), true) < 2) continue;
      candidates.push_back(std::move(reading));
    }
  }
  if (candidates.empty()) return forced ? std::optional(unread(none_reads)) : std::nullopt;
  const auto likelier = [](const SampleReading* a, const SampleReading* b) { return reads_more_likely(*a, *b); };
  const SampleReading* top = &candidates.front();
  for (const SampleReading& r : candidates) {
    if (likelier(&r, top)) top = &r;
  }
  // Of the readings that read the start nearly as well as the likeliest, one whose words hold
  // the separator of another cut its fields in the wrong places (spaces aside: a name of several
  // words is no sign of one).
  std::vector<const SampleReading*> near;
  for (const SampleReading& r : candidates) {
    if (nearly_as_well(r, *top)) near.push_back(&r);
  }
  // The separators weighed against those words are those of every reading of nearly as many
  // rows, however few numbers it found: a separator that cuts numbers into pieces finds more of
  // them ("2,187,465.125" under "," is three), so the reading it cut may be none of the near ones.
  std::vector<const SampleReading*> alike;
  for (const SampleReading& r : candidates) {
    if (r.data_rows * 10 >= top->data_rows * 9) alike.push_back(&r);
  }
  const auto cut_wrong = [&](const SampleReading* r) {
    return std::any_of(alike.begin(), alike.end(), [&](const SampleReading* other) {
      return other->separator != r->separator && other->separator != Separator::spaces &&
             words_hold(sample.lines, *r, separator_byte(other->separator));
    });
  };
  std::vector<const SampleReading*> clean;
  for (const SampleReading* r : near) {
    if (!cut_wrong(r)) clean.push_back(r);
  }
  // When every near reading was cut so, the likeliest of the others that was not.
  if (clean.empty()) {
    for (const SampleReading* r : alike) {
      if (!cut_wrong(r)) clean.push_back(r);
    }
  }
  const SampleReading* best = clean.empty() ? top : *std::min_element(clean.begin(), clean.end(), likelier);

  const Reading reading = settle(sample.lines, *best, encoding, given);
  TableRecognition result;
  result.settings = reading.settings;
  result.readings.push_back(reading.settings);
  const TableColumns& columns = result.settings.columns;
  if (columns.x < 0 || columns.y < 0) {
    if (!forced) return std::nullopt;
    result.doubts.push_back({TableChoice::columns, "не найдены столбцы X и Y"});
    return result;
  }
  // Words split by spaces in plain UTF-8 with decimal points and no header are a point list
  // with a fault in it, not a table: it loads as it is, and its fault is found where it stands.
  if (!forced && plain_utf8 && result.settings.separator == Separator::spaces &&
      result.settings.decimal == DecimalMark::point && !reading.named) {
    return std::nullopt;
  }
  result.doubts = doubts_of(sample.lines, reading, *best);
  if (clean.empty()) {
    result.doubts.push_back(
        {TableChoice::separator, "при любом разделителе в словах таблицы остаётся разделитель другого прочтения"});
  }
  // Another reading without such words that reads the start nearly as well and gives other points.
  const std::string points = sample_points(sample, result.settings);
  for (const SampleReading* rival : near) {
    if (rival == best || (!clean.empty() && std::find(clean.begin(), clean.end(), rival) == clean.end())) continue;
    const TableSettings other = settle(sample.lines, *rival, encoding, given).settings;
    if (other.columns.x < 0 || other.columns.y < 0 || sample_points(sample, other) == points) continue;
    const TableChoice choice = other.separator != result.settings.separator ? TableChoice::separator : TableChoice::decimal;
    result.doubts.push_back(
        {choice, "таблица читается почти так же при " + reading_words(other, result.settings) + ", и точки тогда другие"});
    result.readings.push_back(other);
  }
  // A choice given leaves no doubt about itself.
  std::erase_if(result.doubts, [&](const TableDoubt& d) {
    switch (d.choice) {
      case TableChoice::encoding: return given.encoding.has_value();
      case TableChoice::separator: return given.separator.has_value();
      case TableChoice::decimal: return given.decimal.has_value();
      case TableChoice::skip: return given.skip.has_value();
      case TableChoice::columns: return given.columns.has_value();
    }
    return false;
  });
  return result;
}

}  // namespace

TableSettings TableChoices::over(TableSettings settings) const {
  if (encoding) settings.encoding = *encoding;
  if (separator) settings.separator = *separator;
  if (decimal) settings.decimal = *decimal;
  if (columns) settings.columns = *columns;
  if (skip) settings.skip = *skip;
  return settings;
}

bool TableRecognition::doubts_about(TableChoice choice) const {
  return std::any_of(doubts.begin(), doubts.end(), [&](const TableDoubt& d) { return d.choice == choice; });
}

std::optional<TableRecognition> recognise_table(std::string_view bytes) { return recognise(bytes, {}, false); }

TableRecognition recognise_table(std::string_view bytes, const TableChoices& given) {
  return *recognise(bytes, given, true);
}

std::string options_selecting(const TableSettings& s) {
  static constexpr std::string_view separators[] = {"tab", "\";\"", ",", "space"};
  return "--separator " + std::string(separators[static_cast<std::size_t>(s.separator)]) + " --decimal " +
         (s.decimal == DecimalMark::point ? "." : ",") + " " + rows_options_selecting(s);
}

std::string rows_options_selecting(const TableSettings& s) {
  std::string text = "--skip " + std::to_string(s.skip) + " --columns ";
  text += s.columns.name < 0 ? "-" : std::to_string(s.columns.name + 1);
  text += "," + std::to_string(s.columns.x + 1) + "," + std::to_string(s.columns.y + 1) + ",";
  text += s.columns.h < 0 ? "-" : std::to_string(s.columns.h + 1);
  return text;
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
  auto rows = table_rows(bytes, settings, static_cast<std::size_t>(settings.skip));
  if (rows.size() < static_cast<std::size_t>(settings.skip)) return {};
  // As the recognition reads it: no header when the last line skipped is blank.
  if (std::all_of(rows.back().begin(), rows.back().end(), [](const std::string& f) { return f.empty(); })) return {};
  const std::vector<std::string> header = header_above(std::move(rows));
  const bool labels = std::any_of(header.begin(), header.end(),
                                  [](const std::string& f) { return role_of_label(f) != ColumnRole::other; });
  return labels ? header : std::vector<std::string>{};
}

std::vector<std::string> repeated_columns(const TableColumns& columns) {
  const int chosen[] = {columns.name, columns.x, columns.y, columns.h};
  std::vector<std::string> clauses;
  for (std::size_t role = 0; role < 4; ++role) {
    const int column = chosen[role];
    if (column < 0) continue;
    // Each column once, where it is first chosen.
    if (std::find(chosen, chosen + role, column) != chosen + role) continue;
    std::vector<std::string_view> sharing{role_words[role]};
    for (std::size_t r = role + 1; r < 4; ++r) {
      if (chosen[r] == column) sharing.push_back(role_words[r]);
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
  return std::string(encoding_name(s.encoding)) + ", разделитель " + std::string(names_of(s.separator).described) +
         ", десятичная " + std::string(names_of(s.decimal).described) + ", " + describe_table_rows(s);
}

std::string describe_table_rows(const TableSettings& s) {
  std::string text = "пропустить строк: " + std::to_string(s.skip) + ", столбцы: имя ";
  text += s.columns.name == TableColumns::row_number ? "— номер строки" : std::to_string(s.columns.name + 1);
  text += ", X " + std::to_string(s.columns.x + 1) + ", Y " + std::to_string(s.columns.y + 1) + ", H ";
  text += s.columns.h == TableColumns::none ? "— нет" : std::to_string(s.columns.h + 1);
  return text;
}

}  // namespace korvani
