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

// Fields split by spaces are split at the space and the tab alone, as a point list's words are:
// a no-break space holds a number's thousands together.
bool splits_fields(char c) { return c == ' ' || c == '\t'; }

std::size_t skip_spaces(std::string_view line, std::size_t i) {
  while (i < line.size() && splits_fields(line[i])) ++i;
  return i;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
  return separator_ == Separator::spaces ? splits_fields(line[i]) : line[i] == mark;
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
    while (end < line.size() && !splits_fields(line[end])) ++end;
  } else if (start < line.size()) {
    // Fields are short: a plain loop beats a call per field.
    while (end < line.size() && line[end] != mark) ++end;
  }
  fields_.push_back(trim(line.substr(start, end - start)));
  return end;
}

namespace {

// A mark between groups of thousands at i, and its length (0 for none): a space, a no-break or
// narrow no-break or thin space, an apostrophe (' or ’); a comma where the decimal mark is a
// point.
std::size_t group_mark_at(std::string_view s, std::size_t i, char decimal) {
  switch (s[i]) {
    case ' ':
    case '\'':
      return 1;
    case ',':
      return decimal == '.' ? 1 : 0;
    case '\xC2':
      return s.substr(i, 2) == "\xC2\xA0" ? 2 : 0;
    case '\xE2': {
      const std::string_view mark = s.substr(i, 3);
      return mark == "\xE2\x80\xAF" || mark == "\xE2\x80\x89" || mark == "\xE2\x80\x99" ? 3 : 0;
    }
    default:
      return 0;
  }
}

// The minus sign U+2212, which spreadsheets write for negative numbers in Unicode text.
constexpr std::string_view minus_sign = "\xE2\x88\x92";

}  // namespace

NumberCheck write_any_number(std::string_view field, char decimal, bool grouped, char* out, std::size_t room,
                             std::size_t& length) {
  if (field.size() > room) throw std::length_error("a table's number was given less room than its field");
  // One pass: each byte written stands for one byte of the field or more (a sign of three bytes
  // becomes "-", the group marks go), so nothing is written past the field's length.
  std::size_t n = 0;
  std::size_t i = 0;
  if (field.starts_with('-')) {
    out[n++] = '-';
    i = 1;
  } else if (field.starts_with('+')) {
    i = 1;
  } else if (field.starts_with(minus_sign)) {
    out[n++] = '-';
    i = minus_sign.size();
  }
  const auto copy_digits = [&](std::size_t from) {
    for (; from < field.size() && is_digit(field[from]); ++from) out[n++] = field[from];
    return from;
  };
  std::size_t end = copy_digits(i);
  std::size_t digits = end - i;
  // Groups of thousands: a first group of one to three digits, then groups of exactly three,
  // each after the same mark. Anything looser would read a wrong separator as numbers.
  std::string_view group_mark;
  if (grouped && digits >= 1 && digits <= 3) {
    while (end < field.size()) {
      const std::size_t mark = group_mark_at(field, end, decimal);
      if (mark == 0 || (!group_mark.empty() && field.substr(end, mark) != group_mark)) break;
      group_mark = field.substr(end, mark);
      const std::size_t group_end = copy_digits(end + mark);
      if (group_end - (end + mark) != 3) return NumberCheck::not_number;
      digits += 3;
      end = group_end;
    }
  }
  i = end;
  bool decimal_seen = false;
  if (i < field.size() && field[i] == decimal) {
    out[n++] = '.';
    decimal_seen = true;
    end = copy_digits(i + 1);
    digits += end - i - 1;
    i = end;
  }
  if (digits == 0) return NumberCheck::not_number;
  // Commas between thousands only beside a decimal point: "1,234" alone may be a decimal comma.
  if (group_mark == "," && !decimal_seen) return NumberCheck::not_number;
  bool exponent = false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    exponent = true;
    out[n++] = field[i++];
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
      out[n++] = field[i++];
    } else if (field.substr(i).starts_with(minus_sign)) {  // as a spreadsheet writes 1E−07
      out[n++] = '-';
      i += minus_sign.size();
    }
    end = copy_digits(i);
    if (end == i) return NumberCheck::not_number;
    i = end;
  }
  if (i != field.size()) return NumberCheck::not_number;
  length = n;
  // Only a long number or an exponent can leave the range of a double.
  if (exponent || length > 300) {
    double value = 0;
    if (parse_number(std::string_view(out, length), value) != NumberParse::ok) return NumberCheck::out_of_range;
  }
  return NumberCheck::ok;
}

std::string_view dash_before_number(std::string_view field, DecimalMark mark, bool grouped) {
  for (const std::string_view dash : {std::string_view("\xE2\x80\x93"), std::string_view("\xE2\x80\x94")}) {
    if (field.starts_with(dash) && field.size() > dash.size() && field[dash.size()] != '-' &&
        field[dash.size()] != '+' && reads_as_number(field.substr(dash.size()), mark, grouped)) {
      return dash;
    }
  }
  return {};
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
