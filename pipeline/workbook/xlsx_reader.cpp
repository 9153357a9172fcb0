// The sheets of an Office Open XML workbook: xl/workbook.xml names them in order, its
// relationships say which part holds each, the shared strings and the styles (which tell a date
// from a number) are read first.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <map>

#include "pipeline/workbook/workbook.h"

namespace korvani::workbook_parts {

namespace {

// Indexed by a bool, so the word for false must stand first.
constexpr const char* boolean_texts[] = {"ЛОЖЬ", "ИСТИНА"};

// Text of <t> elements, those of a phonetic reading (<rPh>) left out: the text a cell shows.
class TextRuns {
 public:
  void start(std::string_view name) {
    if (name == "rPh") ++phonetic_;
    if (name == "t" && phonetic_ == 0) in_t_ = true;
  }
  void end(std::string_view name) {
    if (name == "rPh") --phonetic_;
    if (name == "t") in_t_ = false;
  }
  void text(std::string_view piece, std::size_t limit) {
    if (!in_t_) return;
    // Tested for each piece as it arrives, so a string is refused before it outgrows the limit in
    // memory.
    if (text_.size() + piece.size() > limit) throw WorkbookError("строка текста длиннее " + std::to_string(limit >> 20) + " МБ");
    text_.append(piece);
  }
  std::string take() {
    std::string t = std::move(text_);
    text_.clear();
    return t;
  }

 private:
  int phonetic_ = 0;
  bool in_t_ = false;
  std::string text_;
};

class SharedStrings : public XmlHandler {
 public:
  explicit SharedStrings(XlsxShared& shared) : shared_(shared) {}
  void start(std::string_view name, const char**) override {
    if (name == "si") in_si_ = true;
    if (in_si_) runs_.start(name);
  }
  void end(std::string_view name) override {
    if (!in_si_) return;
    runs_.end(name);
    if (name == "si") {
      // Each <si> adds one entry, an empty one too: cells refer to strings by position, and a
      // skipped entry would shift all that follow.
      shared_.strings.push_back(runs_.take());
      in_si_ = false;
    }
  }
  void text(std::string_view piece) override { runs_.text(piece, SheetLimits{}.cell); }

 private:
  XlsxShared& shared_;
  TextRuns runs_;
  bool in_si_ = false;
};

// True only when the whole text is a number that fits. On false the value may still have changed
// ("12x" leaves 12), so callers must not use it then.
bool parse_uint(const char* text, std::uint32_t& value) {
  if (text == nullptr) return false;
  const std::string_view t(text);
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  return error == std::errc{} && end == t.data() + t.size();
}

// Whether a number format shows a date or a time: its codes outside quotes, escapes and
// brackets hold d, m, y, h or s (a colour such as [Red] is no date; elapsed time [h] is time).
bool is_date_format(std::string_view code) {
  bool quoted = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      // The character after these three is shown, or sets a width or a fill, and is no code: in
      // "0\d" the d is skipped.
      ++i;
    } else if (c == '[') {
      const std::size_t close = code.find(']', i);
      if (close == std::string_view::npos) return false;
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 'M' ||
                              inside[0] == 's' || inside[0] == 'S')) {
        return true;
      }
      i = close;
    } else if (c == ';') {
      break;  // the first section decides
    } else {
      switch (c) {
        case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y': case 'h': case 'H': case 's': case 'S':
          return true;
        default:
          break;
      }
    }
  }
  return false;
}

// Built-in formats are used by number alone, usually with no numFmt entry, so there is no code to
// examine: 14 is a date, 2 is not.
bool is_builtin_date(std::uint32_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

class Styles : public XmlHandler {
 public:
  explicit Styles(XlsxShared& shared) : shared_(shared) {}
  void start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      std::uint32_t id = 0;
      const char* code = attribute(attributes, "formatCode");
      // The formats must be known before the <xf> entries that use them; the format's schema puts
      // them first in the part.
      if (parse_uint(attribute(attributes, "numFmtId"), id) && code != nullptr) custom_[id] = is_date_format(code);
    } else if (name == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (name == "xf" && in_cell_xfs_) {
      // The styles part has <xf> entries in other lists as well, but a cell's style number counts
      // those of cellXfs alone. Each of them adds one flag, false when its format is missing or
      // unreadable, so that the positions hold.
      std::uint32_t id = 0;
      bool date = false;
      if (parse_uint(attribute(attributes, "numFmtId"), id)) {
        const auto found = custom_.find(id);
        // A format the workbook defines itself goes before the built-in meaning of the same
        // number.
        date = found != custom_.end() ? found->second : is_builtin_date(id);
      }
      shared_.date_styles.push_back(date);
    }
  }
  void end(std::string_view name) override {
    if (name == "cellXfs") in_cell_xfs_ = false;
  }

 private:
  XlsxShared& shared_;
  std::map<std::uint32_t, bool> custom_;
  bool in_cell_xfs_ = false;
};

// Follows one sheet's tags within sheetData and hands each cell to the builder at its end. Row and
// column come from the references when given and are otherwise counted on. It keeps a reference to
// shared, which must outlive it.
class SheetReader : public XmlHandler {
 public:
  SheetReader(const std::string& name, const XlsxShared& shared, SheetLimits limits)
      : shared_(shared), limits_(limits), builder_(name, limits) {}

  void start(std::string_view name, const char** attributes) override {
    if (name == "sheetData") {
      in_data_ = true;
    } else if (!in_data_) {
      return;
    } else if (name == "row") {
      std::uint32_t r = 0;
      // A row without a number follows the one before it: after row 4 comes 5.
      row_ = parse_uint(attribute(attributes, "r"), r) ? r : row_ + 1;
      // Row 0 is what the builder takes for "between rows", so it must not get that far.
      if (row_ == 0) throw WorkbookError("строка 0 в листе");
      column_ = 0;
    } else if (name == "c") {
      std::uint32_t c = 0;
      std::uint32_t r = 0;
      const char* reference = attribute(attributes, "r");
      // Without a readable reference the cell stays in column_, one past the previous cell or 0 at
      // the start of a row.
      if (reference != nullptr && read_cell_reference(reference, c, r)) {
        column_ = c;
        if (r != row_) throw WorkbookError("ячейка " + std::string(reference) + " стоит в строке " + std::to_string(row_));
      }
      const char* type = attribute(attributes, "t");
      type_ = type != nullptr ? type : "n";
      std::uint32_t style = 0;
      // A missing style, or one past the end of the list, leaves the cell a plain number.
      date_ = parse_uint(attribute(attributes, "s"), style) && style < shared_.date_styles.size() &&
              shared_.date_styles[style];
      value_.clear();
      in_cell_ = true;
    } else if (in_cell_ && name == "v") {
      in_v_ = true;
    } else if (in_cell_ && name == "is") {
      in_inline_ = true;
    } else if (in_inline_) {
      runs_.start(name);
    }
  }

  void end(std::string_view name) override {
    if (!in_data_) return;
    if (name == "sheetData") {
      in_data_ = false;
    } else if (name == "row") {
      builder_.end_row(row_);
    } else if (name == "c" && in_cell_) {
      // A cell without a value goes to the builder as well; its empty text moves the next column
      // on.
      builder_.cell(row_, column_, cell_text());
      ++column_;
      in_cell_ = false;
    } else if (name == "v") {
      in_v_ = false;
    } else if (name == "is") {
      in_inline_ = false;
      // An inline string ends up in value_ like the content of <v>, so cell_text needs no case for
      // it.
      value_ = runs_.take();
    } else if (in_inline_) {
      runs_.end(name);
    }
  }

  void text(std::string_view piece) override {
    if (in_v_) {
      if (value_.size() + piece.size() > limits_.cell) throw WorkbookError("значение ячейки длиннее 1 МБ");
      value_.append(piece);
    } else if (in_inline_) {
      runs_.text(piece, limits_.cell);
    }
  }

  WorkbookSheet finish(std::string name) {
    WorkbookSheet sheet;
    sheet.name = std::move(name);
    sheet.rows = builder_.rows();
    sheet.text = builder_.take_text();
    return sheet;
  }

 private:
  std::string cell_text() const {
    if (type_ == "s") {
      std::uint32_t index = 0;
      if (value_.empty()) return {};
      // A bad index stops the reading: a wrong or empty text in the list would go unnoticed, an
      // error names its cell.
      if (!parse_uint(value_.c_str(), index) || index >= shared_.strings.size()) {
        throw WorkbookError("ячейка " + cell_reference(column_, row_) + " ссылается на строку " + value_ +
                            ", которой нет в книге");
      }
      return shared_.strings[index];
    }
    // "1" and "true" give the second word, any other value but an empty one the first.
    if (type_ == "b") return value_.empty() ? std::string{} : boolean_texts[value_ == "1" || value_ == "true"];
    if (type_ != "n") return value_;  // inlineStr, str (a formula's text), e (an error), d (an ISO date)
    if (value_.empty()) return {};
    double number = 0;
    const char* first = value_.data();
    const char* last = first + value_.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last || !std::isfinite(number)) return value_;  // as the sheet stores it
    // The style matters for numeric cells alone: 45000 gives 2023-03-15 under a date style and
    // 45000 under another.
    return date_ ? serial_date_text(number, shared_.date1904) : number_text(number);
  }

  const XlsxShared& shared_;
  SheetLimits limits_;
  SheetTextBuilder builder_;
  TextRuns runs_;
  bool in_data_ = false;
  bool in_cell_ = false;
  bool in_v_ = false;
  bool in_inline_ = false;
  bool date_ = false;
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  std::string type_;
  std::string value_;
};

}  // namespace

// Appends to shared, so it should be called once per workbook with the strings still empty;
// read_styles works the same way.
void read_shared_strings(const PartSource& part, XlsxShared& shared) {
  SharedStrings handler(shared);
  parse_xml("xl/sharedStrings.xml", part, handler);
}

void read_styles(const PartSource& part, XlsxShared& shared) {
  Styles handler(shared);
  parse_xml("xl/styles.xml", part, handler);
}

WorkbookSheet read_xlsx_sheet(const std::string& name, const std::string& part_name, const PartSource& part,
                              const XlsxShared& shared, SheetLimits limits) {
  SheetReader reader(name, shared, limits);
  parse_xml(part_name, part, reader);
  return reader.finish(name);
}

std::string serial_date_text(double serial, bool date1904) {
  using namespace std::chrono;
  // Written as a negation so that a NaN takes this way too. The bound keeps the cast to long and
  // the calendar's years in range: ten million days are about 27,400 years.
  if (!(serial > -1e7 && serial < 1e7)) return number_text(serial);
  // Floor, not truncation, so the time of day stays positive before day 0: -0.25 is day -1 and 18
  // hours.
  const double whole = std::floor(serial);
  const long count = static_cast<long>(whole);
  // The 1900 system counts a 29 February 1900 that never was: from 1 March 1900 on, day 0 is
  // 30 December 1899.
  sys_days epoch = date1904 ? sys_days(year(1904) / January / 1) : sys_days(year(1899) / December / 30);
  // Up to day 60 the epoch is 31 December 1899, so day 1 is 1900-01-01 and day 59 is 1900-02-28.
  // Day 60, the false 29 February, gives 1900-03-01, the same as day 61 from the other epoch.
  if (!date1904 && count < 61) epoch += days(1);
  const year_month_day date(epoch + days(count));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  std::string result = text;
  const long seconds = std::lround((serial - whole) * 86400.0);
  // 45000.75 leaves 64800 seconds and adds T18:00:00; a whole day number gives the date alone.
  if (seconds > 0 && seconds < 86400) {
    std::snprintf(text, sizeof text, "T%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    result += text;
  }
  return result;
}

}  // namespace korvani::workbook_parts
