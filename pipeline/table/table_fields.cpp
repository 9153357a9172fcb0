#include "pipeline/table/table_fields.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/byte_scan.h"

namespace korvani::table {

namespace {

// Spaces a spreadsheet puts around fields and between thousands: the space, the no-break space
// and the narrow no-break space (UTF-8).
std::size_t space_at(std::string_view s, std::size_t i) {
  if (s[i] == ' ' || s[i] == '\t') return 1;
  if (s.substr(i, 2) == "\xC2\xA0") return 2;
  if (s.substr(i, 3) == "\xE2\x80\xAF" || s.substr(i, 3) == "\xE2\x80\x89") return 3;
  return 0;
}

std::size_t skip_spaces(std::string_view line, std::size_t i) {
  while (i < line.size()) {
    const std::size_t n = space_at(line, i);
    if (n == 0) break;
    i += n;
  }
  return i;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits in s from i: where it ends.
std::size_t digits_end(std::string_view s, std::size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

}  // namespace

std::string_view trim_spaces(std::string_view s) {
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

bool TextLines::next(std::string_view& line, std::uint32_t& number) {
  using namespace byte_scan;
  if (at_ >= text_.size()) return false;
  // The first CR or LF ends the line; on the way, whether the line holds bytes of 0x80 and over.
  const char* const data = text_.data();
  std::size_t end = text_.size();
  std::uint64_t high = 0;
  for (std::size_t looked = at_; looked < text_.size(); looked += 8) {
    const std::uint64_t word = load_word(data + looked, text_.size() - looked);
    const std::uint64_t ends = bytes_equal(word, '\r') | bytes_equal(word, '\n');
    if (ends != 0) {
      const std::size_t place = first_marked(ends);
      end = looked + place;
      high |= word & highs & ((std::uint64_t{1} << (8 * place)) - 1);  // the bytes before it
      break;
    }
    high |= word & highs;
  }
  ascii_ = high == 0;
  line = text_.substr(at_, end - at_);
  number = ++number_;
  at_ = end;
  if (at_ < text_.size()) at_ += text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? 2 : 1;
  return true;
}

const std::vector<std::string_view>& FieldSplitter::split(std::string_view line) {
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
  // Rows without quotes, nearly all: one pass over the row's words, each field running to the
  // next mark. A quote sends the rest of the row the long way.
  for (std::size_t looked = 0; looked < line.size(); looked += 8) {
    using namespace byte_scan;
    const std::uint64_t word = load_word(line.data() + looked, line.size() - looked);
    std::uint64_t marks = bytes_equal(word, static_cast<unsigned char>(mark)) | bytes_equal(word, '"');
    for (; marks != 0; marks &= marks - 1) {
      const std::size_t end = looked + first_marked(marks);
      if (line[end] == '"') return split_quoted(line, i, mark);
      fields_.push_back(trim(line.substr(i, end - i)));
      i = end + 1;
    }
  }
  fields_.push_back(trim(line.substr(i)));
  return fields_;
}

// The rest of a row from i, where a field may stand in quotes.
const std::vector<std::string_view>& FieldSplitter::split_quoted(std::string_view line, std::size_t i, char mark) {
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

bool FieldSplitter::ends_field(std::string_view line, std::size_t i, char mark) const {
  return separator_ == Separator::spaces ? space_at(line, i) != 0 : line[i] == mark;
}

// Takes the field that starts at i; returns where it ends (at its separator or the line's end).
std::size_t FieldSplitter::take_field(std::string_view line, std::size_t i, char mark) {
  // Spaces before an opening quote; the mark itself (a tab) ends an empty field.
  std::size_t start = i;
  while (start < line.size() && line[start] != mark) {
    const std::size_t n = space_at(line, start);
    if (n == 0) break;
    start += n;
  }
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
    // Fields are short: a plain loop beats a call per field.
    while (end < line.size() && line[end] != mark) ++end;
  }
  fields_.push_back(trim(line.substr(start, end - start)));
  return end;
}

NumberCheck write_any_number(std::string_view field, char decimal, bool grouped, char* out, std::size_t room,
                             std::size_t& length) {
  if (field.size() > room) throw std::length_error("a table's number was given less room than its field");
  // First the form, by places only; then the number goes out, at most a byte for each of the
  // field's.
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
    const std::size_t space = grouped && i < field.size() && may_start_space(field[i]) ? space_at(field, i) : 0;
    if (space == 0) break;
    if (group == 0 || group > 3 || i + space >= field.size() || !is_digit(field[i + space])) break;
    grouping_seen = true;
    i += space;
  }
  if (i < field.size() && field[i] == decimal) {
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

  length = 0;
  for (const char c : field.substr(plus ? 1 : 0)) {
    if (is_digit(c) || c == '-' || c == 'e' || c == 'E' || c == '+') {
      out[length++] = c;
    } else if (c == decimal) {
      out[length++] = '.';
    }  // the spaces between thousands go
  }
  // Only a long number or an exponent can leave the range of a double.
  if (exponent || length > 300) {
    double value = 0;
    if (parse_number(std::string_view(out, length), value) != NumberParse::ok) return NumberCheck::out_of_range;
  }
  return NumberCheck::ok;
}

NumberCheck table_number(std::string_view field, DecimalMark mark, bool grouped, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + field.size());
  std::size_t length = 0;
  const NumberCheck check = write_table_number(field, mark, grouped, out.data() + start, field.size(), length);
  out.resize(check == NumberCheck::ok ? start + length : start);
  return check;
}

// The same check, for a field that is only looked at.
bool reads_as_number(std::string_view field, DecimalMark mark, bool grouped) {
  thread_local std::string scratch;
  scratch.clear();
  return table_number(field, mark, grouped, scratch) == NumberCheck::ok;
}

}  // namespace korvani::table
