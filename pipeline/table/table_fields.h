#pragma once
// Reading the rows of a table: its lines, the fields of a row (quoted or not, trimmed of the
// spaces a spreadsheet puts around them) and a field as a number under a decimal mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/table/table_settings.h"

namespace korvani::table {

// Bytes with which the spaces of trim may start or end: nothing else needs a closer look.
inline bool may_start_space(char c) { return c == ' ' || c == '\t' || c == '\xC2' || c == '\xE2'; }
inline bool may_end_space(char c) { return c == ' ' || c == '\t' || c == '\xA0' || c == '\xAF' || c == '\x89'; }

// The field without the spaces around it: the space, the tab, the no-break and narrow no-break
// spaces (UTF-8).
std::string_view trim_spaces(std::string_view field);
inline std::string_view trim(std::string_view field) {
  // Nearly every field starts and ends with a byte that needs no closer look.
  if (field.empty() || (!may_start_space(field.front()) && !may_end_space(field.back()))) return field;
  return trim_spaces(field);
}

// The lines of a text, each with its number; CR LF, LF and CR all end a line.
class TextLines {
 public:
  // Lines are numbered from numbered_after + 1: the lines of a text before this one.
  explicit TextLines(std::string_view text, std::uint32_t numbered_after = 0) : text_(text), number_(numbered_after) {}
  bool next(std::string_view& line, std::uint32_t& number);
  // Whether the line next gave holds only bytes under 0x80: no decoding can change it.
  bool ascii() const { return ascii_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::uint32_t number_ = 0;
  bool ascii_ = true;
};

// Splits a row into its fields, trimmed. A field may stand in double quotes, with "" for a quote
// and the separator inside; unquoted text is taken as it is. Fields point into the line or into
// the splitter's own buffer, until the next row.
class FieldSplitter {
 public:
  explicit FieldSplitter(Separator separator) : separator_(separator) {}
  const std::vector<std::string_view>& split(std::string_view line);

 private:
  const std::vector<std::string_view>& split_quoted(std::string_view line, std::size_t i, char mark);
  bool ends_field(std::string_view line, std::size_t i, char mark) const;
  // Takes the field that starts at i; returns where it ends (at its separator or the line's end).
  std::size_t take_field(std::string_view line, std::size_t i, char mark = ' ');

  Separator separator_;
  std::vector<std::string_view> fields_;
  std::string unquoted_;
};

enum class NumberCheck { ok, not_number, out_of_range };

// Reads a field as a number under the decimal mark: a sign ("-", "+" or the minus sign U+2212),
// digits, the mark and digits, an exponent. Where grouped is allowed, the digits before the mark
// may stand in groups of thousands: one to three digits, then groups of exactly three, all after
// the same mark (a space, a no-break, narrow no-break or thin space, an apostrophe ' or ’, and,
// with a decimal point, a comma: "2,187,465.125"). The number is written to out as the point list
// writes it: the same digits, a decimal point, "-" for a minus, no "+" and no grouping; length
// says how long it is. out has room for room bytes. The number is never longer than its field:
// each byte written stands for a byte of the field before it, digits included that are written
// before the field is found to be no number; so a field longer than room is refused before
// anything is written (std::length_error: the caller counts its room from the fields it writes).
NumberCheck write_any_number(std::string_view field, char decimal, bool grouped, char* out, std::size_t room,
                             std::size_t& length);

// The common number, one pass: an optional minus, digits and at most one decimal mark. Writes it
// with a decimal point (byte i of the field to byte i of out, so never past the field's length)
// and returns its length, or 0 for any other form and for a field longer than room. Here, so that
// a row's numbers are read without a call each.
inline std::size_t write_plain_number(std::string_view field, char decimal, char* out, std::size_t room) {
  if (field.size() > room) return 0;
  std::size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
  if (i == 1) out[0] = '-';
  bool mark_seen = false;
  std::size_t digits = 0;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      out[i] = c;
      ++digits;
    } else if (c == decimal && !mark_seen) {
      out[i] = '.';
      mark_seen = true;
    } else {
      return 0;
    }
  }
  return digits > 0 ? field.size() : 0;
}

// Either of the two under the decimal mark, into room bytes at out.
inline NumberCheck write_table_number(std::string_view field, DecimalMark mark, bool grouped, char* out,
                                      std::size_t room, std::size_t& length) {
  const char decimal = mark == DecimalMark::comma ? ',' : '.';
  // Fields of up to 300 bytes hold no number out of a double's range without an exponent.
  if (field.size() <= 300 && (length = write_plain_number(field, decimal, out, room)) > 0) return NumberCheck::ok;
  return write_any_number(field, decimal, grouped, out, room, length);
}

// The same onto the end of out; on failure out is as it was.
NumberCheck table_number(std::string_view field, DecimalMark mark, bool grouped, std::string& out);

// The same check, for a field that is only looked at.
bool reads_as_number(std::string_view field, DecimalMark mark, bool grouped);

// The dash (en «–» or em «—») in front of a field that would be a number with a minus there, or
// nothing: exports to Windows-1251 write the minus sign as a dash. It is not read as a minus; the
// row's fault names it.
std::string_view dash_before_number(std::string_view field, DecimalMark mark, bool grouped);

// Whether a row of fields has the table's width: as many fields, or more that are all empty (a
// spreadsheet's row that ends in empty cells). A field more or fewer would move the columns.
inline bool fits_width(const std::vector<std::string_view>& fields, std::size_t width) {
  if (fields.size() == width) return true;
  if (fields.size() < width) return false;
  for (std::size_t i = width; i < fields.size(); ++i) {
    if (!fields[i].empty()) return false;
  }
  return true;
}

// Whether numbers may be grouped by thousands under this separator.
inline bool grouping_allowed(Separator separator) { return separator != Separator::spaces; }

}  // namespace korvani::table
