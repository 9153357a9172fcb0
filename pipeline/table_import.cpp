#include "pipeline/table_import.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "pipeline/findings.h"
#include "pipeline/large_pages.h"
#include "pipeline/parse_number.h"
#include "pipeline/utf8.h"

namespace korvani {

namespace {

constexpr std::size_t sample_lines = 200;  // non-blank lines looked at to recognise a table
constexpr std::size_t entries_to_trust = 50;  // entries that read as points make a point list

// Spaces a spreadsheet puts around fields and between thousands: the space, the no-break space
// and the narrow no-break space (UTF-8).
std::size_t space_at(std::string_view s, std::size_t i) {
  if (s[i] == ' ' || s[i] == '\t') return 1;
  if (s.substr(i, 2) == "\xC2\xA0") return 2;
  if (s.substr(i, 3) == "\xE2\x80\xAF" || s.substr(i, 3) == "\xE2\x80\x89") return 3;
  return 0;
}

// A byte that may end a space of space_at: nothing else needs a look when trimming.
bool may_end_space(char c) { return c == ' ' || c == '\t' || c == '\xA0' || c == '\xAF' || c == '\x89'; }
bool may_start_space(char c) { return c == ' ' || c == '\t' || c == '\xC2' || c == '\xE2'; }

std::string_view trim(std::string_view s) {
  if (s.empty() || (!may_start_space(s.front()) && !may_end_space(s.back()))) return s;
  std::size_t begin = 0;
  while (begin < s.size()) {
    const std::size_t n = space_at(s, begin);
    if (n == 0) break;
    begin += n;
  }
  std::size_t end = s.size();
  while (end > begin) {
    if (s[end - 1] == ' ' || s[end - 1] == '\t') {
      --end;
    } else if (end - begin >= 2 && s.substr(end - 2, 2) == "\xC2\xA0") {
      end -= 2;
    } else if (end - begin >= 3 && (s.substr(end - 3, 3) == "\xE2\x80\xAF" || s.substr(end - 3, 3) == "\xE2\x80\x89")) {
      end -= 3;
    } else {
      break;
    }
  }
  return s.substr(begin, end - begin);
}

// The lines of a text, each with its number; CR LF, LF and CR all end a line.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& line, std::uint32_t& number) {
    if (at_ >= text_.size()) return false;
    // The next LF, then a CR before it (a line end of its own when not right before the LF).
    const char* begin = text_.data() + at_;
    const std::size_t left = text_.size() - at_;
    const void* lf = std::memchr(begin, '\n', left);
    const std::size_t lf_at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : left;
    const void* cr = std::memchr(begin, '\r', lf_at);
    const std::size_t end = at_ + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : lf_at);
    line = text_.substr(at_, end - at_);
    number = ++number_;
    at_ = end;
    if (at_ < text_.size()) at_ += text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? 2 : 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::uint32_t number_ = 0;
};

// Splits a row into its fields, trimmed. A field may stand in double quotes, with "" for a quote
// and the separator inside; unquoted text is taken as it is. Fields point into the line or into
// the splitter's own buffer, until the next row.
class FieldSplitter {
 public:
  explicit FieldSplitter(Separator separator) : separator_(separator) {}

  const std::vector<std::string_view>& split(std::string_view line) {
    fields_.clear();
    unquoted_.clear();
    unquoted_.reserve(line.size());  // views into it stay valid: it never grows past this
    std::size_t i = 0;
    if (separator_ == Separator::spaces) {
      for (;;) {
        i = skip_spaces(line, i);
        if (i >= line.size()) break;
        i = take_field(line, i);
      }
      return fields_;
    }
    const char mark = separator_ == Separator::tab ? '\t' : separator_ == Separator::semicolon ? ';' : ',';
    for (;;) {
      i = take_field(line, i, mark);
      if (i >= line.size()) break;
      ++i;  // the separator
      if (i == line.size()) {
        fields_.emplace_back();  // a separator at the end leaves an empty last field
        break;
      }
    }
    return fields_;
  }

 private:
  static std::size_t skip_spaces(std::string_view line, std::size_t i) {
    while (i < line.size()) {
      const std::size_t n = space_at(line, i);
      if (n == 0) break;
      i += n;
    }
    return i;
  }

  bool ends_field(std::string_view line, std::size_t i, char mark) const {
    return separator_ == Separator::spaces ? space_at(line, i) != 0 : line[i] == mark;
  }

  // Takes the field that starts at i; returns where it ends (at its separator or the line's end).
  std::size_t take_field(std::string_view line, std::size_t i, char mark = ' ') {
    const std::size_t start = skip_spaces(line, i);
    if (start < line.size() && line[start] == '"') {
      const std::size_t begin = unquoted_.size();
      std::size_t j = start + 1;
      for (; j < line.size(); ++j) {
        if (line[j] != '"') {
          unquoted_ += line[j];
        } else if (j + 1 < line.size() && line[j + 1] == '"') {
          unquoted_ += '"';
          ++j;
        } else {
          ++j;
          break;
        }
      }
      // Whatever follows the closing quote up to the separator belongs to the field too.
      std::size_t end = j;
      while (end < line.size() && !ends_field(line, end, mark)) ++end;
      unquoted_.append(line.substr(j, end - j));
      fields_.push_back(trim(std::string_view(unquoted_).substr(begin)));
      return end;
    }
    std::size_t end = start;
    if (separator_ == Separator::spaces) {
      while (end < line.size() && space_at(line, end) == 0) ++end;
    } else if (start < line.size()) {
      const void* found = std::memchr(line.data() + start, mark, line.size() - start);
      end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - line.data()) : line.size();
    }
    fields_.push_back(trim(line.substr(start, end - start)));
    return end;
  }

  Separator separator_;
  std::vector<std::string_view> fields_;
  std::string unquoted_;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class NumberCheck { ok, not_number, out_of_range };

// The run of digits in s from i: where it ends.
std::size_t digits_end(std::string_view s, std::size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

// Reads a field as a number under the decimal mark: a sign, digits (grouped by threes with spaces
// when grouped is allowed), the mark and digits, an exponent. The number goes onto the end of out
// as the point list writes it: the same digits, a decimal point, no "+" and no grouping. On
// failure out is as it was.
NumberCheck table_number(std::string_view field, DecimalMark mark, bool grouped, std::string& out) {
  // First the form, by places only; then the number goes out in one piece where it can.
  std::size_t i = 0;
  const bool plus = !field.empty() && field[0] == '+';
  if (!field.empty() && (field[0] == '-' || plus)) ++i;
  std::size_t digits = 0;
  bool grouping_seen = false;
  for (;;) {
    const std::size_t end = digits_end(field, i);
    const std::size_t group = end - i;
    digits += group;
    i = end;
    if (grouping_seen && group != 3) return NumberCheck::not_number;
    const std::size_t space = grouped && i < field.size() ? space_at(field, i) : 0;
    if (space == 0) break;
    if (group == 0 || group > 3 || i + space >= field.size() || !is_digit(field[i + space])) break;
    grouping_seen = true;
    i += space;
  }
  const char decimal = mark == DecimalMark::comma ? ',' : '.';
  std::size_t decimal_at = std::string_view::npos;
  if (i < field.size() && field[i] == decimal) {
    decimal_at = i;
    const std::size_t end = digits_end(field, i + 1);
    digits += end - i - 1;
    i = end;
  }
  if (digits == 0) return NumberCheck::not_number;
  bool exponent = false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
    const std::size_t end = digits_end(field, i);
    if (end == i) return NumberCheck::not_number;
    i = end;
  }
  if (i != field.size()) return NumberCheck::not_number;

  const std::size_t start = out.size();
  const std::string_view number = field.substr(plus ? 1 : 0);
  if (!grouping_seen) {
    out.append(number);
    if (decimal_at != std::string_view::npos) out[start + decimal_at - (plus ? 1 : 0)] = '.';
  } else {
    for (std::size_t k = 0; k < number.size(); ++k) {
      const char c = number[k];
      if (is_digit(c) || c == '-' || c == 'e' || c == 'E' || c == '+') {
        out += c;
      } else if (c == decimal) {
        out += '.';
      }  // the spaces between thousands go
    }
  }
  // Only a long number or an exponent can leave the range of a double.
  if (exponent || out.size() - start > 300) {
    double value = 0;
    if (parse_number(std::string_view(out).substr(start), value) != NumberParse::ok) {
      out.resize(start);
      return NumberCheck::out_of_range;
    }
  }
  return NumberCheck::ok;
}

// The same check, for a field that is only looked at.
bool reads_as_number(std::string_view field, DecimalMark mark, bool grouped) {
  thread_local std::string scratch;
  scratch.clear();
  return table_number(field, mark, grouped, scratch) == NumberCheck::ok;
}

bool grouping_allowed(Separator separator) { return separator != Separator::spaces; }

// Lower-case Latin and Russian letters, for matching the header's words.
std::string lowered(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if (c == 0xD0 && i + 1 < s.size()) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0x90 && d <= 0x9F) {  // А…П to а…п
        out += '\xD0';
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р…Я to р…я
        out += '\xD1';
        out += static_cast<char>(d - 0x20);
      } else if (d == 0x81) {  // Ё
        out += "\xD1\x91";
      } else {
        out += '\xD0';
        out += static_cast<char>(d);
      }
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The first word of a header label, lower-cased: "X, м" and "Высота (м)" give "x" and "высота".
std::string label_word(std::string_view label) {
  const std::string low = lowered(trim(label));
  std::size_t end = 0;
  while (end < low.size()) {
    const auto c = static_cast<unsigned char>(low[end]);
    if (c == ' ' || c == ',' || c == '(' || c == '[' || c == ':' || c == '.' || c == '_' || c == '-') break;
    ++end;
  }
  return low.substr(0, end);
}

enum class Role { name, x, y, h, other };

Role role_of_label(std::string_view label) {
  struct Word {
    std::string_view word;
    Role role;
  };
  static constexpr std::array<Word, 34> words = {{
      {"имя", Role::name},      {"название", Role::name},  {"номер", Role::name},   {"точка", Role::name},
      {"пункт", Role::name},    {"name", Role::name},      {"point", Role::name},   {"pt", Role::name},
      {"id", Role::name},       {"no", Role::name},        {"№", Role::name},       {"код", Role::other},
      {"x", Role::x},           {"х", Role::x},            {"n", Role::x},          {"north", Role::x},
      {"northing", Role::x},    {"север", Role::x},        {"y", Role::y},          {"у", Role::y},
      {"e", Role::y},           {"east", Role::y},         {"easting", Role::y},    {"восток", Role::y},
      {"h", Role::h},           {"z", Role::h},            {"н", Role::h},          {"height", Role::h},
      {"elevation", Role::h},   {"высота", Role::h},       {"отметка", Role::h},    {"elev", Role::h},
      {"alt", Role::h},         {"altitude", Role::h},
  }};
  const std::string word = label_word(label);
  for (const Word& w : words) {
    if (w.word == word) return w.role;
  }
  return Role::other;
}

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
      case Role::name:
        if (!name_named) columns.name = column;
        name_named = true;
        break;
      case Role::x:
        if (columns.x < 0) columns.x = column;
        break;
      case Role::y:
        if (columns.y < 0) columns.y = column;
        break;
      case Role::h:
        if (columns.h == TableColumns::none) columns.h = column;
        break;
      case Role::other:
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
  Lines lines(text);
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
  Lines lines(text);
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
  Lines lines(text);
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
                                  [](const std::string& f) { return role_of_label(f) != Role::other; });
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
