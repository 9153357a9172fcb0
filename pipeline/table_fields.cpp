#include "pipeline/table_fields.h"

#include <cstring>

#include "pipeline/parse_number.h"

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

// A byte that may end a space of space_at: nothing else needs a look when trimming.
bool may_end_space(char c) { return c == ' ' || c == '\t' || c == '\xA0' || c == '\xAF' || c == '\x89'; }
bool may_start_space(char c) { return c == ' ' || c == '\t' || c == '\xC2' || c == '\xE2'; }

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

bool TextLines::next(std::string_view& line, std::uint32_t& number) {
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
    // Fields are short: a plain loop beats a call per field.
    while (end < line.size() && line[end] != mark) ++end;
  }
  fields_.push_back(trim(line.substr(start, end - start)));
  return end;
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
    const std::size_t space = grouped && i < field.size() && may_start_space(field[i]) ? space_at(field, i) : 0;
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

}  // namespace korvani::table
